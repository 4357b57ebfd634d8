#include "engine/platform/DebugPanelToggle.hpp"

#include <algorithm>

namespace clawline::engine {

bool DebugPanelToggle::Update(const DebugPanelSignals& frame) {
    const bool tapped = TouchEnded(frame);
    return frame.f1 || frame.backquote || tapped;
}

// A touch lasts from the frame the first finger is seen to the frame no finger is left; its length counts
// the frames after the first.
bool DebugPanelToggle::TouchEnded(const DebugPanelSignals& frame) {
    if (frame.fingersTouching > 0) {
        if (!_touching) {
            _touching = true;
            _mostFingers = 0;
            _touchSeconds = 0.f;
        } else {
            _touchSeconds += frame.seconds;
        }
        _mostFingers = std::max(_mostFingers, frame.fingersTouching);
        return false;
    }
    if (!_touching) {
        return false;
    }
    _touching = false;
    _touchSeconds += frame.seconds;
    return _mostFingers == TapFingers && _touchSeconds <= MaxTapSeconds;
}

} // namespace clawline::engine
