/*
 * Presents a feature in a popup that unfolds part by part, cycles its pictures in a routine and
 * folds up again when claimed. DoBeforeOpening turns the parameters into _imagesToShow and
 * _isSingleImage, which the effects and the picture routine then read. The opening and closing
 * sequences share one handle, so each stops the other. Tweens and waits run on unscaled time, so
 * the popup keeps moving while game time stands still.
 */
#include "game/screens/NewFeaturePopup.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/services/SoundConfiguration.hpp"
#include "game/services/SoundManager.hpp"

#include <cctype>

namespace clawline::game {
namespace {

// A transform that is gone is skipped, so callers need no check of their own.
void SetScale(const engine::Ref<engine::Transform>& transform, glm::vec3 scale) {
    if (engine::Transform* alive = transform.Get()) {
        alive->SetLocalScale(scale);
    }
}

void SetShown(const engine::Ref<engine::Transform>& transform, bool shown) {
    if (engine::Transform* alive = transform.Get()) {
        alive->gameObject().SetActive(shown);
    }
}

} // namespace

NewFeaturePopup::NewFeaturePopup(const Authored& authored)
    : _backgroundImage(authored.backgroundImage), _banner(authored.banner), _shineImage(authored.shineImage),
      _frame(authored.frame), _featureImage(authored.featureImage), _headerText(authored.headerText),
      _explanationText(authored.explanationText), _claimButton(authored.claimButton) {}

// The first number is the time per picture, the second the pause after the last. Four pictures
// under Default take 4 * 0.035 = 0.14 s and then rest for 1 s; UninterruptedLoop starts over
// without a rest.
NewFeaturePopup::ImageTiming NewFeaturePopup::TimingOf(NewFeaturePopupDisplayType displayType) {
    switch (displayType) {
    case NewFeaturePopupDisplayType::Default:
        return {0.035f, 1.f};
    case NewFeaturePopupDisplayType::UninterruptedLoop:
        return {0.035f, 0.f};
    }
    // Display types without a case above land here: 0.2 s per picture and 0.2 s after the last.
    return {0.2f, 0.2f};
}

std::string NewFeaturePopup::HeaderOf(FeatureType featureType) {
    std::string name = EnumName(featureType);
    for (char& letter : name) {
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values.
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    }
    return "NEW " + name;
}

void NewFeaturePopup::Initialize() {
    TarqPopupBase::Initialize();
    if (engine::Button* button = _claimButton.Get()) {
        _claimClicked = button->Clicked.Subscribe([this] { OnClaimButtonClicked(); });
    }
}

void NewFeaturePopup::ResetFrame() {
    TarqPopupBase::ResetFrame();
    // The ribbon is flat in x and the card in y, matching the single axis each one's tween opens.
    SetScale(_banner, {0.f, 1.f, 1.f});
    SetScale(_backgroundImage, {1.f, 0.f, 1.f});
    if (engine::Button* button = _claimButton.Get()) {
        button->transform().SetLocalScale(glm::vec3(0.f));
    }
    if (FeaturePicture* image = _featureImage.Get()) {
        image->transform().SetLocalScale(glm::vec3(0.f));
    }
    SetExplanationShown(false);
}

void NewFeaturePopup::DoBeforeOpening() {
    TarqPopupBase::DoBeforeOpening();
    // Missing parameters or ones of another type give null. The popup then opens with no pictures
    // and leaves its texts as they were.
    _params = std::dynamic_pointer_cast<NewFeaturePopupParameters>(Parameters());
    _imagesToShow = _params ? _params->FeatureSpecification.FeatureImages : std::vector<std::string>{};
    // An empty list counts as not single, so it gets the frame and no shine, just as several
    // pictures do.
    _isSingleImage = _imagesToShow.size() == 1;
    if (_params) {
        if (engine::Text* header = _headerText.Get()) {
            header->SetText(HeaderOf(_params->FeatureSpecification.FeatureType));
        }
        if (engine::Text* explanation = _explanationText.Get()) {
            explanation->SetText(_params->FeatureSpecification.ExplanationText);
        }
    }
    HandleEffects();
    SetButtonInteractable(false);
    PlayOpeningAnimation();
    if (FeaturePicture* image = _featureImage.Get()) {
        // The picture routine starts only after the pop-in, so the first picture is set here to be
        // visible while it grows. An empty list clears the sprite name.
        image->SetSprite(_imagesToShow.empty() ? std::string() : _imagesToShow.front());
    }
}

void NewFeaturePopup::HandleEffects() {
    SetShown(_shineImage, _isSingleImage);
    SetShown(_frame, !_isSingleImage);
    // The turn loops without end, so one left from an earlier opening has to go before another
    // starts or the shine is hidden.
    _shineTween.Kill();
    _shineTween = {};
    if (engine::Transform* shine = _shineImage.Get(); shine && _isSingleImage) {
        // A turn of -360 degrees ends at the rotation it began with. FastBeyond360 makes the tween
        // travel the whole circle instead of taking the shortest way, which would be no movement.
        _shineTween = engine::Tween::LocalRotate(*shine, {0.f, 0.f, -360.f}, ShineTurnSeconds,
                                                 engine::RotateMode::FastBeyond360)
                          .SetRelative()
                          .SetEase(engine::Ease::Linear)
                          .SetLoops(-1, engine::LoopType::Restart)
                          .SetUpdate(true)
                          .Link(gameObject());
    }
}

void NewFeaturePopup::PlayOpeningAnimation() {
    _togglingAnimationSequence.Kill();
    engine::Transform* banner = _banner.Get();
    engine::Transform* background = _backgroundImage.Get();
    FeaturePicture* image = _featureImage.Get();
    engine::Transform* shine = _shineImage.Get();
    engine::Button* button = _claimButton.Get();
    if (!banner || !background || !image || !shine || !button) {
        return;
    }
    engine::Sequence sequence = engine::Tweens::Sequence().SetUpdate(true).Link(gameObject());
    // The callback runs later than this method, so it holds checked references rather than the raw
    // pointers tested above.
    sequence.OnStart([image = engine::Ref<FeaturePicture>(image), shine = _shineImage] {
        if (FeaturePicture* alive = image.Get()) {
            alive->transform().SetLocalScale(glm::vec3(0.f));
        }
        SetScale(shine, glm::vec3(0.f));
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlaySoundEffectOnce(GameConfiguration::Instance()->SoundConfiguration().NewFeatureSound());
        }
    });
    // The ribbon unfolds first, then the card, then picture and shine together, and after a pause
    // the button. The explanation and the picture routine wait for the picture to reach full size,
    // and the button takes presses only when its own pop has ended.
    sequence.Append(engine::Tween::ScaleX(*banner, 1.f, BannerUnfoldSeconds))
        .Append(
            engine::Tween::ScaleY(*background, 1.f, BackgroundUnfoldSeconds).SetEase(engine::Ease::OutBack))
        .Append(engine::Tween::Scale(image->transform(), 1.f, ImagePopSeconds)
                    .SetEase(engine::Ease::OutBack)
                    .OnComplete([this] {
                        SetExplanationShown(true);
                        PlayImagesToShow();
                    }))
        .Join(engine::Tween::Scale(*shine, 1.f, ImagePopSeconds).SetEase(engine::Ease::OutBack))
        .AppendInterval(ButtonPauseSeconds)
        .Append(engine::Tween::Scale(button->transform(), 1.f, ButtonPopSeconds)
                    .SetEase(engine::Ease::OutBack)
                    .OnComplete([this] { SetButtonInteractable(true); }));
    _togglingAnimationSequence = sequence;
}

void NewFeaturePopup::OnClaimButtonClicked() {
    PlayClosingAnimation();
}

void NewFeaturePopup::PlayImagesToShow() {
    // The old routine is stopped first, as two at once would both keep changing the picture.
    StopRoutine(_displayImagesToShowRoutine);
    _displayImagesToShowRoutine =
        StartRoutine(DisplayImages(TimingOf(_params ? _params->FeatureSpecification.NewFeaturePopupDisplayType
                                                    : NewFeaturePopupDisplayType::Default)));
}

engine::Routine NewFeaturePopup::DisplayImages(ImageTiming timing) {
    // The loop has no exit of its own; it goes on until the routine is stopped from outside.
    while (true) {
        for (const std::string& sprite : _imagesToShow) {
            if (FeaturePicture* image = _featureImage.Get()) {
                image->SetSprite(sprite);
            }
            co_await engine::WaitRealSeconds(timing.perImage);
        }
        // With no pictures this is the one wait in each round.
        co_await engine::WaitRealSeconds(timing.pauseAfterLast);
    }
}

void NewFeaturePopup::PlayClosingAnimation() {
    _togglingAnimationSequence.Kill();
    engine::Transform* banner = _banner.Get();
    engine::Transform* background = _backgroundImage.Get();
    FeaturePicture* image = _featureImage.Get();
    engine::Transform* shine = _shineImage.Get();
    if (!banner || !background || !image || !shine) {
        // If a part is gone the folding is skipped, but the popup still closes.
        Close();
        return;
    }
    engine::Sequence sequence = engine::Tweens::Sequence().SetUpdate(true).Link(gameObject());
    sequence.OnStart([this] {
        SetExplanationShown(false);
        if (engine::Button* button = _claimButton.Get()) {
            // The button vanishes at once instead of folding. The rest then goes in the reverse
            // order of the opening: picture and shine, card, ribbon.
            button->transform().SetLocalScale(glm::vec3(0.f));
        }
    });
    sequence
        .Append(engine::Tween::Scale(image->transform(), 0.f, ImageFoldSeconds).SetEase(engine::Ease::InBack))
        .Join(engine::Tween::Scale(*shine, 0.f, ImageFoldSeconds).SetEase(engine::Ease::InBack))
        .Append(engine::Tween::ScaleY(*background, 0.f, BackgroundFoldSeconds).SetEase(engine::Ease::OutBack))
        .Append(engine::Tween::ScaleX(*banner, 0.f, BannerFoldSeconds))
        .OnComplete([this] { Close(); });
    _togglingAnimationSequence = sequence;
}

void NewFeaturePopup::DoAfterClosing() {
    TarqPopupBase::DoAfterClosing();
    // The callback is optional and runs after the base class has done its own closing work.
    if (_params && _params->DoAfterClose) {
        _params->DoAfterClose();
    }
}

void NewFeaturePopup::OnDestroy() {
    // The callbacks of the sequence capture this popup, so the sequence must not outlive it.
    _togglingAnimationSequence.Kill();
    _shineTween.Kill();
}

void NewFeaturePopup::SetButtonInteractable(bool interactable) const {
    if (engine::Button* button = _claimButton.Get()) {
        button->SetInteractable(interactable);
    }
}

void NewFeaturePopup::SetExplanationShown(bool shown) const {
    if (engine::Text* explanation = _explanationText.Get()) {
        explanation->gameObject().SetActive(shown);
    }
}

} // namespace clawline::game
