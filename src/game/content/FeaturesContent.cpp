/*
 * Builds the new-feature popup and registers what the feature unlocks need. BuildNewFeaturePopup
 * creates the layers from back to front: card, shine, frame, picture, banner, text and button. It
 * gathers pointers to these parts in an Authored struct, which is passed to the popup component
 * once it is filled in. RegisterFeaturesContent is independent of the popup and puts the
 * configuration's factory and the manager's template into the resource store.
 */
#include "game/content/FeaturesContent.hpp"

#include "engine/resources/AssetNode.hpp"
#include "game/content/FeatureArt.hpp"
#include "game/content/ScreensContent.hpp"
#include "game/content/SystemTemplate.hpp"
#include "game/content/UiWidgets.hpp"
#include "game/features/FeaturesConfiguration.hpp"
#include "game/features/FeaturesManager.hpp"
#include "game/screens/NewFeaturePopup.hpp"

#include <array>

namespace clawline::game::content {
namespace {

// Shared by the shine, the frame and the picture, so the three stay concentric when it changes.
constexpr glm::vec2 PictureCentre{0.f, 150.f};
constexpr float PictureSize = 460.f;
constexpr glm::vec4 BannerTail{0.12f, 0.3f, 0.66f, 1.f};
constexpr glm::vec4 Ray{1.f, 0.84f, 0.3f, 0.42f};
constexpr glm::vec4 Glow{1.f, 0.9f, 0.5f, 0.4f};
constexpr glm::vec4 FrameInside{0.88f, 0.95f, 1.f, 1.f};

// The rounded card the popup stands on.
engine::RectTransform& BuildBackground(engine::RectTransform& root) {
    engine::RectTransform& background =
        Place("Background", root, anchor::Center, {0.f, -40.f}, {880.f, 1160.f});
    engine::RectTransform& shadow = Stretch("Shadow", background);
    // Equal offsets on both corners move the shadow down by 18 without resizing it.
    shadow.SetOffsets({0.f, -18.f}, {0.f, -18.f});
    AddShape(shadow, palette::Shadow, 70.f);
    AddShape(Stretch("Card", background), palette::Card, 70.f, engine::ImageShape::RoundedRectangle, true);
    return background;
}

// The ribbon across the top of the card, with its folded tails and the header.
engine::RectTransform& BuildBanner(engine::RectTransform& root, engine::Text*& header) {
    engine::RectTransform& banner = Place("Banner", root, anchor::Center, {0.f, 540.f}, {940.f, 180.f});
    for (const float side : {-1.f, 1.f}) {
        // Made before the ribbon, which covers most of each tail. A tail reaches 505 from the
        // middle against the ribbon's 470, and ends 20 below it.
        engine::RectTransform& tail =
            Place("Tail", banner, anchor::Center, {side * 450.f, -50.f}, {110.f, 120.f});
        AddShape(tail, BannerTail, 24.f);
    }
    engine::RectTransform& shadow = Stretch("Shadow", banner);
    shadow.SetOffsets({0.f, -12.f}, {0.f, -12.f});
    AddShape(shadow, palette::Shadow, 44.f);
    AddShape(Stretch("Ribbon", banner), palette::DeepSky, 44.f);
    AddShape(Place("Gloss", banner, anchor::Top, {0.f, -26.f}, {860.f, 22.f}), {1.f, 1.f, 1.f, 0.18f}, 11.f);
    // Returned through the reference parameter, since the popup needs the text as well as the
    // banner.
    header = &AddLabel(Stretch("Header", banner, 10.f), "NEW FEATURE", 96.f, palette::White);
    return banner;
}

// Rays turning behind a single picture.
engine::RectTransform& BuildShine(engine::RectTransform& root) {
    engine::RectTransform& shine = Place("Shine", root, anchor::Center, PictureCentre, {660.f, 660.f});
    AddShape(Place("Glow", shine, anchor::Center, {0.f, 0.f}, {440.f, 440.f}), Glow, 0.f,
             engine::ImageShape::Circle);
    // Each beam passes through the centre and shows on both sides, so six beams at steps of 30
    // degrees give twelve rays.
    for (int ray = 0; ray < 6; ++ray) {
        engine::RectTransform& beam = Place("Ray", shine, anchor::Center, {0.f, 0.f}, {660.f, 84.f});
        beam.transform().SetLocalEulerAngles({0.f, 0.f, 30.f * static_cast<float>(ray)});
        AddShape(beam, Ray, 42.f);
    }
    return shine;
}

// The border around a series of pictures.
engine::RectTransform& BuildFrame(engine::RectTransform& root) {
    engine::RectTransform& frame = Place("Frame", root, anchor::Center, PictureCentre, {540.f, 540.f});
    AddShape(frame, palette::Gold, 64.f);
    // An inset of 18 leaves 504 of the 540, enough to hold the 460 picture with 22 to spare on
    // each side.
    AddShape(Stretch("Inside", frame, 18.f), FrameInside, 48.f);
    return frame;
}

} // namespace

void BuildNewFeaturePopup(engine::RectTransform& popups) {
    engine::RectTransform& root = Stretch("NewFeaturePopup", popups);
    NewFeaturePopup::Authored authored;
    authored.backgroundImage = &BuildBackground(root).transform();
    authored.shineImage = &BuildShine(root).transform();
    authored.frame = &BuildFrame(root).transform();

    engine::RectTransform& picture =
        Place("FeatureImage", root, anchor::Center, PictureCentre, glm::vec2(PictureSize));
    FeaturePicture& featureImage = picture.gameObject().AddComponent<FeaturePicture>();
    // The pictures are drawn into the same rect that carries the component, and are added to it by
    // name.
    DrawFeaturePictures(featureImage, picture);
    authored.featureImage = &featureImage;

    authored.banner = &BuildBanner(root, authored.headerText).transform();
    // The text spans -375 to -125, between the frame's lower edge at -120 and the button's upper
    // edge at -395. Making one of them taller means moving the others.
    authored.explanationText =
        &Label("Explanation", root, anchor::Center, {0.f, -250.f}, {760.f, 250.f}, "", 56.f, palette::Ink);
    PressButton claim = MakeButton("ClaimButton", root, anchor::Center, {0.f, -480.f}, {520.f, 170.f},
                                   palette::Green, "CLAIM", 72.f);
    authored.claimButton = &claim.button;

    root.gameObject().AddComponent<engine::CanvasGroup>();
    NewFeaturePopup& popup = root.gameObject().AddComponent<NewFeaturePopup>(authored);
    // Only the claim button closes it, after its animation.
    popup.SetUseBackgroundClose(false);
}

void RegisterFeaturesContent(engine::ResourceStore& resources) {
    // The file is read when the store calls this factory, not while registering.
    resources.Register<FeaturesConfiguration>("FeaturesConfiguration", [] {
        return std::make_unique<FeaturesConfiguration>(
            FeaturesConfiguration::Load(engine::AssetNode::ReadFile("FeaturesConfiguration.json")));
    });
    RegisterSystem<FeaturesManager>(resources, "FeaturesManager");
}

} // namespace clawline::game::content
