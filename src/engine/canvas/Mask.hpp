#pragma once
// Clips the children of its object to its rect: they are drawn, and can be hit, only inside it.
#include "engine/scene/Component.hpp"

namespace clawline::engine {

class Mask final : public Component {
public:
    // Whether the masking object's own graphic is drawn too.
    bool ShowMaskGraphic() const noexcept { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool show) noexcept { _showMaskGraphic = show; }

private:
    bool _showMaskGraphic = true;
};

} // namespace clawline::engine
