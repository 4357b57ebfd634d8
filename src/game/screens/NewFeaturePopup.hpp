#pragma once
// The popup that presents a newly unlocked feature while the game is paused: a banner and a background
// unfold, the feature's picture pops in (one image with a turning shine behind it, or a looping series of
// images in a frame), the header names the kind of novelty, the explanation shows, and the claim button folds
// it all away again. Everything runs on unscaled time, since the game's time scale is 0 meanwhile.
#include "engine/canvas/Button.hpp"
#include "engine/canvas/Text.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "game/features/NewFeaturePopupDisplayType.hpp"
#include "game/features/NewFeaturePopupParameters.hpp"
#include "game/screens/FeaturePicture.hpp"
#include "game/ui/TarqUIFrameBase.hpp"

#include <memory>
#include <string>
#include <vector>

namespace clawline::game {

class NewFeaturePopup final : public TarqPopupBase {
public:
    static constexpr float BannerUnfoldSeconds = 0.5f;
    static constexpr float BackgroundUnfoldSeconds = 0.5f;
    static constexpr float ImagePopSeconds = 0.3f;
    static constexpr float ButtonPauseSeconds = 0.25f;
    static constexpr float ButtonPopSeconds = 0.1f;
    static constexpr float ImageFoldSeconds = 0.3f;
    static constexpr float BackgroundFoldSeconds = 0.3f;
    static constexpr float BannerFoldSeconds = 0.2f;
    static constexpr float ShineTurnSeconds = 2.f;

    // How long each image of a series shows, and the pause after the last, for a display type.
    struct ImageTiming {
        float perImage;
        float pauseAfterLast;
    };
    static ImageTiming TimingOf(NewFeaturePopupDisplayType displayType);
    // "NEW " and the kind's name in capitals ("NEW TOY").
    static std::string HeaderOf(FeatureType featureType);

    // What the template authors.
    struct Authored {
        engine::Transform* backgroundImage = nullptr;
        engine::Transform* banner = nullptr;
        engine::Transform* shineImage = nullptr;
        engine::Transform* frame = nullptr;
        FeaturePicture* featureImage = nullptr;
        engine::Text* headerText = nullptr;
        engine::Text* explanationText = nullptr;
        engine::Button* claimButton = nullptr;
    };

    explicit NewFeaturePopup(const Authored& authored);

    // "NewFeaturePopup".
    std::string ContextKey() const override { return "NewFeaturePopup"; }
    // Listens to the claim button.
    void Initialize() override;

    // Shows the shine for one image and the frame for a series; the shine turns endlessly.
    void HandleEffects();
    // Unfolds the banner and background, pops the picture in, then the claim button.
    void PlayOpeningAnimation();
    // The claim button: fold the popup away.
    void OnClaimButtonClicked();
    // Cycles the feature's images on real time, endlessly.
    void PlayImagesToShow();
    // Folds the picture, background and banner away, then closes the frame.
    void PlayClosingAnimation();

    // True when the feature of this opening has exactly one image.
    bool IsSingleImage() const noexcept { return _isSingleImage; }

protected:
    void DoBeforeOpening() override;
    void DoAfterClosing() override;
    void ResetFrame() override;
    void OnDestroy() override;

private:
    engine::Routine DisplayImages(ImageTiming timing);
    void SetButtonInteractable(bool interactable) const;
    void SetExplanationShown(bool shown) const;

    engine::Ref<engine::Transform> _backgroundImage;
    engine::Ref<engine::Transform> _banner;
    engine::Ref<engine::Transform> _shineImage;
    engine::Ref<engine::Transform> _frame;
    engine::Ref<FeaturePicture> _featureImage;
    engine::Ref<engine::Text> _headerText;
    engine::Ref<engine::Text> _explanationText;
    engine::Ref<engine::Button> _claimButton;
    engine::Subscription _claimClicked;

    std::shared_ptr<NewFeaturePopupParameters> _params;
    std::vector<std::string> _imagesToShow;
    engine::Sequence _togglingAnimationSequence;
    engine::Tween _shineTween;
    engine::RoutineHandle _displayImagesToShowRoutine;
    bool _isSingleImage = false;
};

} // namespace clawline::game
