#pragma once
// When the debug panel opens or closes: F1 or the back-quote key on a keyboard, or a tap of three fingers
// together on a touch screen (all three down, then every finger lifted within half a second of the first
// landing). A pure rule fed once per frame, so it is the same in the window and in tests.
namespace clawline::engine {

// What one frame brought.
struct DebugPanelSignals {
    bool f1 = false;         // F1 went down
    bool backquote = false;  // the back-quote key went down
    int fingersTouching = 0; // the most fingers on the screen together this frame
    float seconds = 0.f;     // real time of the frame
};

class DebugPanelToggle {
public:
    static constexpr int TapFingers = 3;
    static constexpr float MaxTapSeconds = 0.5f;

    // Feeds one frame; true when the panel should open or close now.
    bool Update(const DebugPanelSignals& frame);

private:
    bool TouchEnded(const DebugPanelSignals& frame);

    bool _touching = false;
    int _mostFingers = 0;
    float _touchSeconds = 0.f;
};

} // namespace clawline::engine
