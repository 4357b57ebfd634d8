/*
 * Animates the size of the hole rect between nothing and a full size measured from the canvas, and
 * tells listeners when a run reaches its end. Both directions go through PlayTransitionAnimation,
 * which measures, numbers the run, kills the one before and builds a new sequence. The run number,
 * shared by both directions, decides which listeners hear a completion.
 */
#include "game/ui/TransitionManager.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/tween/Tween.hpp"

#include <algorithm>

namespace clawline::game {
namespace {

// On a 1080 x 1920 canvas the full hole measures 1920 * 1.25 = 2400 on each side.
constexpr float MaxSizeOverScreen = 1.25f;
constexpr float HoleTurn = 180.f;

} // namespace

TransitionManager::TransitionManager(const Authored& authored)
    : _rotation(authored.rotation), _blackness(authored.blackness), _parentMask(authored.parentMask),
      _transitionCanvas(authored.transitionCanvas) {}

engine::Subscription TransitionManager::SubscribeTransitionInCompleted(std::function<void()> listener) {
    return Subscribe(_transitionInCompleted, std::move(listener));
}

engine::Subscription TransitionManager::SubscribeTransitionOutCompleted(std::function<void()> listener) {
    return Subscribe(_transitionOutCompleted, std::move(listener));
}

engine::Subscription TransitionManager::Subscribe(engine::Event<std::uint64_t>& completed,
                                                  std::function<void()> listener) {
    // The count is captured at subscription. A listener added after two starts holds 2: the end of
    // run 2 fails 2 > 2 and is ignored, the end of run 3 is heard.
    return completed.Subscribe(
        [subscribedAt = _transitionsStarted, listener = std::move(listener)](std::uint64_t transition) {
            if (transition > subscribedAt) {
                listener();
            }
        });
}

void TransitionManager::SetupMaxSize() {
    // Without a canvas the last measured width and height are kept, 0 at first.
    if (const engine::RectTransform* canvas = _transitionCanvas.Get()) {
        const glm::vec2 size = canvas->Size();
        screenWidth = size.x;
        screenHeight = size.y;
    }
    if (engine::RectTransform* blackness = _blackness.Get()) {
        blackness->SetSizeDelta({screenWidth, screenHeight});
    }
    // Kept in the world so that the static MaxSize can answer without an instance; the last
    // manager to measure sets it for the others.
    gameObject().GetWorld().Context<HoleOfWorld>().maxSize =
        std::max(screenWidth, screenHeight) * MaxSizeOverScreen;
}

float TransitionManager::MaxSize() {
    return engine::World::Current().Context<HoleOfWorld>().maxSize;
}

void TransitionManager::PlayTransitionIn(float transitionInTime) {
    PlayTransitionAnimation(_transitionInCompleted, transitionInTime, true);
}

void TransitionManager::PlayTransitionOut(float transitionOutTime) {
    PlayTransitionAnimation(_transitionOutCompleted, transitionOutTime, false);
}

void TransitionManager::PlayTransitionAnimation(const engine::Event<std::uint64_t>& completed,
                                                float animationTime, bool isTransitionIn) {
    // The UI manager fits its scaler to the screen after the frames have initialised, and a window can
    // change shape; the canvas is measured again for every transition.
    SetupMaxSize();
    const std::uint64_t transition = ++_transitionsStarted;
    // Killed without callbacks, so the run cut short never raises its completion.
    _transitionSequence.Kill(false);
    engine::RectTransform* hole = _parentMask.Get();
    if (!hole) {
        return;
    }
    const float maxSize = gameObject().GetWorld().Context<HoleOfWorld>().maxSize;
    // Each run starts from the full or the empty hole, whatever size an interrupted run left
    // behind.
    hole->SetSizeDelta(isTransitionIn ? glm::vec2(maxSize) : glm::vec2(0.f));
    const glm::vec2 end = isTransitionIn ? glm::vec2(0.f) : glm::vec2(maxSize);
    const engine::Sequence sequence = engine::Tweens::Sequence().Link(gameObject());
    sequence.Append(engine::Tween::Size(*hole, end, animationTime)
                        .SetEase(engine::Ease::Linear)
                        .OnComplete([&completed, transition] { completed.Raise(transition); }));
    // Joined to the size tween, so the turn runs alongside it over the same time.
    if (_rotation) {
        sequence.Join(engine::Tween::Rotate(hole->transform(), {0.f, 0.f, HoleTurn}, animationTime,
                                            engine::RotateMode::FastBeyond360)
                          .SetEase(engine::Ease::Linear));
    }
    _transitionSequence = sequence;
}

void TransitionManager::OnDestroy() {
    // The completion callback refers to an event held by this component, so the sequence must not
    // outlive it.
    _transitionSequence.Kill(false);
}

} // namespace clawline::game
