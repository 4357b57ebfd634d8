/*
 * Draws the tutorial's pointing hand out of rounded shapes, builds the overlay that holds the hand
 * and a message card, and registers the tutorial's configuration and element template. The hand is
 * laid out entirely from its fingertip: parts are placed relative to that point, and the same
 * point is the image's pivot. The overlay is built children first, because its component takes
 * pointers to the finished hand, card and text in one struct.
 */
#include "game/content/TutorialContent.hpp"

#include "engine/resources/AssetNode.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/content/ScreensContent.hpp"
#include "game/content/UiWidgets.hpp"
#include "game/screens/TutorialHand.hpp"
#include "game/screens/TutorialOverlay.hpp"
#include "game/tutorial/GrabAndReleaseToysTutorialElement.hpp"
#include "game/tutorial/TutorialConfiguration.hpp"

namespace clawline::game::content {
namespace {

constexpr float OutlineWidth = 9.f;
constexpr glm::vec4 Glove{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 Cuff{0.19f, 0.45f, 0.86f, 1.f};
// Where the fingertip sits in the hand's rect, as a fraction of it.
constexpr glm::vec2 Fingertip{0.32f, 1.f};
constexpr glm::vec2 HandSize{220.f, 300.f};
constexpr float HandTiltDegrees = 18.f;

// One part of the glove: centre from the fingertip, size, corner radius and turn.
struct GlovePart {
    const char* name;
    glm::vec2 centre;
    glm::vec2 size;
    float radius;
    float degrees;
};

// Offsets use y upwards, so negative values lie below the fingertip. The index finger is centred
// at -78 and 160 tall, so its top ends at 2, about on the fingertip itself. Each finger's radius
// is half its width, which gives it round ends.
constexpr GlovePart GloveParts[] = {
    {"Thumb", {-38.f, -176.f}, {50.f, 112.f}, 25.f, 48.f},
    {"Palm", {44.f, -196.f}, {150.f, 128.f}, 50.f, 0.f},
    {"RingFinger", {114.f, -152.f}, {44.f, 74.f}, 22.f, 0.f},
    {"MiddleFinger", {74.f, -140.f}, {46.f, 84.f}, 23.f, 0.f},
    {"IndexFinger", {0.f, -78.f}, {60.f, 160.f}, 30.f, 0.f},
};

// Grows a part by `grow` on each side while keeping its centre, hence the doubled amount in the
// size. The index finger's 60 x 160 becomes 78 x 178 with a grow of 9.
engine::RectTransform& PlacePart(const std::string& name, engine::RectTransform& hand, const GlovePart& part,
                                 float grow) {
    engine::RectTransform& rect =
        Place(name, hand, Fingertip, part.centre, part.size + glm::vec2(2.f * grow));
    rect.transform().SetLocalEulerAngles({0.f, 0.f, part.degrees});
    return rect;
}

// The glove's outline first (every part a little larger, in ink), then its white fill on top, so that the
// parts read as one hand.
void DrawGlove(engine::RectTransform& hand) {
    for (const GlovePart& part : GloveParts) {
        // The radius grows with the shape so the ink border keeps an even width round the corners:
        // 30 becomes 39, still half of the grown finger's 78.
        AddShape(PlacePart(std::string(part.name) + "Outline", hand, part, OutlineWidth), palette::Ink,
                 part.radius + OutlineWidth);
    }
    // Belongs before the white fills: the palm reaches down to -260 and this outline up to -238,
    // so the palm covers the ink where they overlap and the blue cuff meets the glove directly.
    engine::RectTransform& cuffOutline =
        Place("CuffOutline", hand, Fingertip, {46.f, -276.f}, glm::vec2(168.f, 58.f) + 2.f * OutlineWidth);
    AddShape(cuffOutline, palette::Ink, 22.f + OutlineWidth);
    for (const GlovePart& part : GloveParts) {
        AddShape(PlacePart(part.name, hand, part, 0.f), Glove, part.radius);
    }
    AddShape(Place("Cuff", hand, Fingertip, {46.f, -276.f}, {168.f, 58.f}), Cuff, 22.f);
    // Two stitches on the back of the glove.
    for (const float x : {30.f, 72.f}) {
        AddShape(Place("Stitch", hand, Fingertip, {x, -214.f}, {10.f, 44.f}), {0.82f, 0.85f, 0.92f, 1.f},
                 5.f);
    }
}

} // namespace

engine::RectTransform& BuildTutorialHandImage(engine::RectTransform& parent) {
    engine::RectTransform& hand = engine::RectTransform::Create("HandImage", &parent);
    hand.SetAnchors(anchor::Center, anchor::Center);
    // With the pivot on the fingertip, the tilt turns the hand about the point it indicates, and
    // moving the rect moves that point.
    hand.SetPivot(Fingertip);
    hand.SetSizeDelta(HandSize);
    hand.transform().SetLocalEulerAngles({0.f, 0.f, HandTiltDegrees});
    DrawGlove(hand);
    return hand;
}

void RegisterTutorialContent(engine::ResourceStore& resources) {
    resources.Register<TutorialConfiguration>("TutorialConfiguration", [] {
        // The JSON file is read when the store runs this factory.
        return std::make_unique<TutorialConfiguration>(
            TutorialConfiguration::Load(engine::AssetNode::ReadFile("TutorialConfiguration.json")));
    });
    resources.RegisterTemplate(
        GrabAndReleaseToysTemplatePath, [](engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& object = engine::GameObject::Create("GrabAndReleaseToysTutorial", parent);
            object.AddComponent<GrabAndReleaseToysTutorialElement>();
            return object;
        });
}

void BuildTutorialOverlay(engine::RectTransform& overlays) {
    TutorialOverlay::Authored authored;
    // AddFrame does not fit here: it adds the frame component at once, while this one needs
    // `authored` filled from children of the root first.
    engine::RectTransform& root = Stretch("TutorialOverlay", overlays);

    engine::RectTransform& handHolder = Stretch("TutorialHand", root);
    engine::RectTransform& handImage = BuildTutorialHandImage(handHolder);
    // The component sits on the full-size holder and is handed the image's transform, so the
    // holder can be switched off as a whole.
    TutorialHand& hand = handHolder.gameObject().AddComponent<TutorialHand>(handImage.transform());
    handHolder.gameObject().SetActive(false);
    authored.tutorialHand = &hand;

    // The message rides as low as the screen allows, a compact card under the front of the belt, clear of
    // the top bar and the box, and above a tall phone's home bar.
    engine::RectTransform& message =
        Place("TutorialMessage", SafeArea(root), anchor::Bottom, {0.f, 112.f}, {980.f, 176.f});
    engine::RectTransform& shadow = Stretch("Shadow", message);
    // Equal offsets on both corners shift the shadow 14 down without resizing it. It is created
    // before the card so that it lies behind it.
    shadow.SetOffsets({0.f, -14.f}, {0.f, -14.f});
    AddShape(shadow, palette::Shadow, 60.f);
    AddShape(Stretch("Card", message), palette::Card, 60.f);
    engine::Text& text = AddLabel(Stretch("Text", message, 26.f), "", 52.f, palette::Ink);
    message.gameObject().SetActive(false);
    // This is the whole card, so toggling it takes shadow, background and text together.
    authored.tutorialTextElement = &message.gameObject();
    authored.tutorialText = &text;

    root.gameObject().AddComponent<engine::CanvasGroup>();
    TutorialOverlay& overlay = root.gameObject().AddComponent<TutorialOverlay>(authored);
    overlay.Animation().OpeningAnimationType = AnimationTypes::FadeInOut;
    overlay.Animation().ClosingAnimationType = AnimationTypes::FadeInOut;
    overlay.Animation().openingAnimationDuration = 0.3f;
    overlay.Animation().closingAnimationDuration = 0.3f;
}

} // namespace clawline::game::content
