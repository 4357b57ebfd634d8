#pragma once
// Feeds the pointers of each frame to the UI: a pointer that goes down on a button presses it, and lifting
// it releases the button and clicks it when it lifts over the same one. Only the top graphic under a pointer
// counts (a panel over a button takes the press), and its nearest enabled button above it gets the events.
// It also answers whether a pointer is over the UI, so the game can leave taps on the UI to the UI.
// An engine module: the app adds one, and it runs after the components' Update each frame.
#include "engine/canvas/UiRaycaster.hpp"
#include "engine/core/EngineModule.hpp"
#include "engine/core/Ref.hpp"
#include "engine/input/Input.hpp"

#include <vector>

namespace clawline::engine {

class Button;

class EventSystem final : public EngineModule {
public:
    // The event system of the running engine, or null when it has none.
    static EventSystem* Find();

    // Sends this frame's pointer downs and ups to the buttons.
    void Update() override;

    // The UI graphics under a screen point, top first.
    std::vector<UiHit> UiRaycastAll(glm::vec2 screenPoint);
    // The same into a reused list.
    void UiRaycastAll(glm::vec2 screenPoint, std::vector<UiHit>& out);
    // For each screen point, whether some UI graphic is under it (`covered` is resized to match): one walk
    // of the UI for every 64 points instead of one each.
    void UiCovered(std::span<const glm::vec2> screenPoints, std::vector<bool>& covered);
    // True when the pointer exists this frame and some UI graphic is under it.
    bool IsPointerOverUi(int pointerId);
    // The button a held pointer pressed, or null.
    Button* PressedButton(int pointerId) const;
    // The button a pointer going down at the point would press: the nearest enabled button at or above the
    // top graphic there, or null.
    Button* TopButtonAt(glm::vec2 screenPoint);

private:
    struct Press {
        int pointerId;
        Ref<Button> button;
    };
    void PointerWentDown(const Pointer& pointer);
    void PointerWentUp(const Pointer& pointer);

    UiRaycaster _raycaster;
    std::vector<UiHit> _hits;
    std::vector<Press> _presses;
};

} // namespace clawline::engine
