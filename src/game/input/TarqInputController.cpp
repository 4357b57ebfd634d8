/*
 * Reads the engine's pointers once per frame and passes each watched finger through a start, a
 * continue and an end step, which raise the events. The events live in the world's context, not in
 * the controller, so listeners can subscribe without holding an instance. The first finger drives
 * taps, swipes and positions; the second only feeds the pinch check. The steps share the
 * per-finger touch data and one stopwatch, and the end step clears both for the next press.
 */
#include "game/input/TarqInputController.hpp"

#include "engine/canvas/EventSystem.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"

namespace clawline::game {

// The events of the running world's touch controller; each world has its own.
namespace {
struct TarqInputControllerEvents {
    engine::Event<glm::vec2, bool> OnTouchStarted;
    engine::Event<glm::vec2, bool> OnTouchingContinues;
    engine::Event<glm::vec2, bool, bool> OnTouchingCompleted;
    engine::Event<bool> Tapped;
    engine::Event<glm::vec2> Swiped;
    engine::Event<bool> Pinching;
    engine::Event<glm::vec2> PositionRelativeToPressStartPos;
    engine::Event<glm::vec2> PositionRelativeToScreenCenter;
};
} // namespace

engine::Event<glm::vec2, bool>& TarqInputController::OnTouchStarted() {
    return engine::World::Current().Context<TarqInputControllerEvents>().OnTouchStarted;
}
engine::Event<glm::vec2, bool>& TarqInputController::OnTouchingContinues() {
    return engine::World::Current().Context<TarqInputControllerEvents>().OnTouchingContinues;
}
engine::Event<glm::vec2, bool, bool>& TarqInputController::OnTouchingCompleted() {
    return engine::World::Current().Context<TarqInputControllerEvents>().OnTouchingCompleted;
}
engine::Event<bool>& TarqInputController::Tapped() {
    return engine::World::Current().Context<TarqInputControllerEvents>().Tapped;
}
engine::Event<glm::vec2>& TarqInputController::Swiped() {
    return engine::World::Current().Context<TarqInputControllerEvents>().Swiped;
}
engine::Event<bool>& TarqInputController::Pinching() {
    return engine::World::Current().Context<TarqInputControllerEvents>().Pinching;
}
engine::Event<glm::vec2>& TarqInputController::PositionRelativeToPressStartPos() {
    return engine::World::Current().Context<TarqInputControllerEvents>().PositionRelativeToPressStartPos;
}
engine::Event<glm::vec2>& TarqInputController::PositionRelativeToScreenCenter() {
    return engine::World::Current().Context<TarqInputControllerEvents>().PositionRelativeToScreenCenter;
}
namespace {

constexpr float DirectionEpsilon = 0.00001f;

const engine::Input& EngineInput() {
    return engine::Engine::Current().GetInput();
}

} // namespace

void TarqInputController::Stopwatch::Start() {
    // Starting a running stopwatch keeps its first start time.
    if (!running) {
        running = true;
        startedAt = engine::Time::RealTime();
    }
}

void TarqInputController::Stopwatch::Stop() {
    if (running) {
        // Time is added to what was there, so EndStep has to reset the stopwatch or the next press
        // would include this one.
        elapsedSeconds += engine::Time::RealTime() - startedAt;
        running = false;
    }
}

bool TarqInputController::AtLeastOneTouchExists() {
    for (const engine::Pointer& pointer : EngineInput().Pointers()) {
        if (pointer.held) {
            return true;
        }
    }
    return false;
}

void TarqInputController::Awake() {
    _isActive = true;
    _viewportScreenCenter = {0.5f, 0.5f, 0.f};
    _eventSystem = engine::EventSystem::Find();
    // The engine always reports every finger; watching one or two is decided here.
    _allowedTouchCounts = _isMultiTouchEnabled ? 2 : 1;
    // One slot per watched finger; Update never goes past this count, so the steps can index
    // without a check.
    _touchDataCollection.assign(static_cast<std::size_t>(_allowedTouchCounts), TouchData{});
}

void TarqInputController::Update() {
    if (!_isActive) {
        return;
    }
    const std::vector<engine::Pointer>& pointers = EngineInput().Pointers();
    for (int k = 0; k < _allowedTouchCounts && static_cast<std::size_t>(k) < pointers.size(); ++k) {
        const engine::Pointer pointer = pointers[static_cast<std::size_t>(k)];
        // The three tests are independent: a finger with several flags set in one frame runs its
        // steps in the order start, continue, end.
        if (pointer.wentDown) {
            StartStep(k, pointer);
        }
        if (pointer.held) {
            ContinueStep(k, pointer);
        }
        if (pointer.wentUp) {
            EndStep(k, pointer);
        }
    }
}

void TarqInputController::StartStep(int index, const engine::Pointer& pointer) {
    TouchData& touch = _touchDataCollection[static_cast<std::size_t>(index)];
    touch.IsValid = true;
    touch.StartViewportPosition = ToViewport(pointer.position);
    if (index != 0) {
        return;
    }
    _stopwatch.Start();
    _tapStartedOnUI = IsPointerOnUi(pointer);
    OnTouchStarted().Raise(glm::vec2(touch.StartViewportPosition), _tapStartedOnUI);
    // The previous-frame position is not written for this press until its first ContinueStep ends,
    // so that step must not measure a swipe from it.
    _isFirstFrameOnTap = true;
}

void TarqInputController::ContinueStep(int index, const engine::Pointer& pointer) {
    TouchData& touch = _touchDataCollection[static_cast<std::size_t>(index)];
    touch.CurrentViewportPosition = ToViewport(pointer.position);
    if (index == 0) {
        if (!_isFirstFrameOnTap && touch.IsValid) {
            RaiseSwipe(touch);
        }
        _isFirstFrameOnTap = false;
        // The UI test is a raycast, so it is skipped when nobody listens; UIObjectOnPointer then
        // keeps the result of the last test.
        if (OnTouchingContinues().ListenerCount() > 0) {
            OnTouchingContinues().Raise(glm::vec2(touch.CurrentViewportPosition), IsPointerOnUi(pointer));
        }
        PositionRelativeToPressStartPos().Raise(
            glm::vec2(touch.CurrentViewportPosition - touch.StartViewportPosition));
        PositionRelativeToScreenCenter().Raise(
            glm::vec2(touch.CurrentViewportPosition - _viewportScreenCenter));
    }
    // Runs after each finger's own update, when the other finger's current and previous positions
    // are equal. Each check therefore measures one finger's movement, and Pinching can be raised
    // twice in a frame when both move.
    CheckPinch();
    // Saved last, because the swipe and the pinch above both compare against the old value.
    touch.PreviousFrameViewportPosition = touch.CurrentViewportPosition;
}

void TarqInputController::RaiseSwipe(const TouchData& touch) {
    const glm::vec3 delta = touch.CurrentViewportPosition - touch.PreviousFrameViewportPosition;
    const float length = glm::length(delta);
    if (length == 0.f) {
        return; // a finger that rests adds nothing to the swipe speed
    }
    // Recorded even without listeners, so one that subscribes later gets an average with history;
    // it also keeps the division below from meeting an empty buffer.
    _swipeMagnitudes.PushFront(length);
    if (Swiped().ListenerCount() == 0) {
        return;
    }
    float sum = 0.f;
    for (float magnitude : _swipeMagnitudes) {
        sum += magnitude;
    }
    const float average = sum / static_cast<float>(_swipeMagnitudes.Size());
    const glm::vec3 direction = length > DirectionEpsilon ? delta / length : glm::vec3(0.f);
    // With lengths 0.05 and 0.03 in the buffer and a movement of (0.03, 0.04), the average 0.04
    // times the direction (0.6, 0.8) gives (0.024, 0.032). A movement too small for a stable
    // direction raises a zero vector.
    Swiped().Raise(average * glm::vec2(direction));
}

void TarqInputController::CheckPinch() {
    // The count is tested first because the second slot exists only with multi-touch.
    if (_allowedTouchCounts < 2 || !_touchDataCollection[0].IsValid || !_touchDataCollection[1].IsValid) {
        return;
    }
    const TouchData& first = _touchDataCollection[0];
    const TouchData& second = _touchDataCollection[1];
    const float current = glm::distance(first.CurrentViewportPosition, second.CurrentViewportPosition);
    const float previous =
        glm::distance(first.PreviousFrameViewportPosition, second.PreviousFrameViewportPosition);
    // A distance going from 0.400 to 0.398 changes by 0.002 and raises true; one going to 0.3995
    // stays under the threshold and raises nothing.
    if (std::abs(current - previous) > PinchThreshold) {
        Pinching().Raise(current < previous);
    }
}

void TarqInputController::EndStep(int index, const engine::Pointer& pointer) {
    _touchDataCollection[static_cast<std::size_t>(index)].Invalidate();
    if (index != 0) {
        return;
    }
    const bool releasedOnUi = IsPointerOnUi(pointer);
    _stopwatch.Stop();
    // A press of 0.12 s gives 120 and is a tap; 0.2 s gives 200 and is not. Tapped goes out before
    // OnTouchingCompleted.
    const bool wasTap = _stopwatch.elapsedSeconds * 1000.0 < TapMaxMilliseconds;
    if (wasTap) {
        Tapped().Raise(_tapStartedOnUI);
    }
    _stopwatch.Reset();
    _isFirstFrameOnTap = false;
    OnTouchingCompleted().Raise(glm::vec2(ToViewport(pointer.position)), releasedOnUi, wasTap);
    // Lifting the first finger ends the whole gesture: a second finger still down counts for a
    // pinch again only after a new press.
    for (TouchData& touch : _touchDataCollection) {
        touch.Invalidate();
    }
}

bool TarqInputController::IsPointerOnUi(const engine::Pointer& pointer) {
    // Cleared first, so a test that finds nothing leaves no object from an earlier one.
    UIObjectOnPointer.Reset();
    if (!_eventSystem) {
        return false;
    }
    _eventSystem->UiRaycastAll(pointer.position, _raycastResults);
    for (const engine::UiHit& hit : _raycastResults) {
        // Hits on other layers are passed over; the first one on the UI layer decides.
        if (hit.gameObject->Layer() == engine::Layers::UI) {
            UIObjectOnPointer = hit.gameObject;
            return true;
        }
    }
    return false;
}

glm::vec3 TarqInputController::ToViewport(glm::vec2 screen) const {
    if (const engine::Camera* camera = _camera.Get()) {
        return camera->ScreenToViewportPoint(glm::vec3(screen, 0.f));
    }
    // Without a camera, pixels are divided by the screen size: (540, 960) on a 1080 by 1920 screen
    // becomes (0.5, 0.5).
    return glm::vec3(screen / glm::vec2(EngineInput().ScreenSize()), 0.f);
}

} // namespace clawline::game
