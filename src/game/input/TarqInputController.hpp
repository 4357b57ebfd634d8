#pragma once
// Turns the engine's pointers into touch events the game can listen to: a touch starts, continues and
// completes, a short press is a tap, a moving finger swipes and two fingers pinch. Every position is in the
// viewport of the controller's camera ((0, 0) bottom left, (1, 1) top right). Listeners subscribe to the
// events of its world; the controller only has to sit in the scene.
#include "engine/canvas/UiRaycaster.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "game/input/TouchData.hpp"
#include "game/runtime/SingletonComponent.hpp"
#include "game/utils/CircularBuffer.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace clawline::engine {
class EventSystem;
}

namespace clawline::game {

class TarqInputController final : public SingletonComponent<TarqInputController> {
public:
    // A press shorter than this many milliseconds is a tap, however far the finger moved.
    static constexpr double TapMaxMilliseconds = 150.0;
    static constexpr int SwipeMagnitudeCount = 8;
    static constexpr float PinchThreshold = 0.001f;

    // A finger went down: its position and whether it went down on the UI.
    static engine::Event<glm::vec2, bool>& OnTouchStarted();
    // The first finger is still down: its position and whether it is over the UI now.
    static engine::Event<glm::vec2, bool>& OnTouchingContinues();
    // The first finger lifted: where, whether over the UI there, and whether the press was a tap.
    static engine::Event<glm::vec2, bool, bool>& OnTouchingCompleted();
    // A tap; the flag tells whether the press started on the UI.
    static engine::Event<bool>& Tapped();
    // This frame's direction of movement times the recent average movement per frame.
    static engine::Event<glm::vec2>& Swiped();
    // Two fingers moved; true when they moved closer together.
    static engine::Event<bool>& Pinching();
    // The first finger's position minus where it went down.
    static engine::Event<glm::vec2>& PositionRelativeToPressStartPos();
    // The first finger's position minus the centre of the view.
    static engine::Event<glm::vec2>& PositionRelativeToScreenCenter();

    // `camera` converts screen pixels to the viewport (the screen itself when it is gone); with multi-touch
    // a second finger is watched for pinches.
    explicit TarqInputController(engine::Ref<engine::Camera> camera = {}, bool isMultiTouchEnabled = false)
        : _camera(camera), _isMultiTouchEnabled(isMultiTouchEnabled) {}

    // True while the engine reports at least one finger down.
    static bool AtLeastOneTouchExists();
    // The UI object the last on-UI test found under the finger, or none.
    engine::Ref<engine::GameObject> UIObjectOnPointer;

protected:
    void Awake() override;
    void Update() override;

private:
    // Times the first finger's press on the engine's real-time clock, so the game's time scale never
    // changes what counts as a tap.
    struct Stopwatch {
        bool running = false;
        double startedAt = 0.0;
        double elapsedSeconds = 0.0;

        void Start();
        void Stop();
        void Reset() { *this = Stopwatch{}; }
    };

    void StartStep(int index, const engine::Pointer& pointer);
    void ContinueStep(int index, const engine::Pointer& pointer);
    void EndStep(int index, const engine::Pointer& pointer);
    void RaiseSwipe(const TouchData& touch);
    void CheckPinch();
    bool IsPointerOnUi(const engine::Pointer& pointer);
    glm::vec3 ToViewport(glm::vec2 screen) const;

    bool _isActive = false;

    engine::Ref<engine::Camera> _camera;
    bool _isMultiTouchEnabled;
    int _allowedTouchCounts = 1;
    std::vector<TouchData> _touchDataCollection;
    glm::vec3 _viewportScreenCenter{0.5f, 0.5f, 0.f};
    engine::EventSystem* _eventSystem = nullptr; // an engine module: it lives as long as the engine
    std::vector<engine::UiHit> _raycastResults;
    bool _tapStartedOnUI = false;
    bool _isFirstFrameOnTap = false;
    Stopwatch _stopwatch;
    CircularBuffer<float> _swipeMagnitudes{SwipeMagnitudeCount};
};

} // namespace clawline::game
