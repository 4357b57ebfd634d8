#pragma once
// The short announcement at the start of a bonus level: a ribbon with its header swings in, holds for a
// second and swings out, and the popup closes itself three seconds after it started opening. A click on the
// background closes it earlier.
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "game/ui/TarqUIFrameBase.hpp"

#include <string>

namespace clawline::game {

class BonusLevelPopup final : public TarqPopupBase {
public:
    static constexpr const char* Key = "BonusLevelPopup";

    // What the template authors.
    struct Authored {
        engine::RectTransform* banner = nullptr;
        engine::RectTransform* headerText = nullptr;
    };

    explicit BonusLevelPopup(const Authored& authored);

    std::string ContextKey() const override { return Key; }

protected:
    void ResetFrame() override;
    void DoBeforeOpening() override;

private:
    void PlayOpeningAnimation();
    void HideContent();

    engine::Ref<engine::RectTransform> _banner;
    engine::Ref<engine::RectTransform> _headerText;
    engine::TweenHandle _togglingAnimationSequence;
};

} // namespace clawline::game
