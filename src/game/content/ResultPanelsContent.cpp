// The victory and lose panels as authored: the level under a dimmed screen, a card with a ribbon across its
// top edge and the buttons hanging from its bottom edge, all centred so that a landscape screen keeps them
// whole.
#include "engine/canvas/UiParticleEmitter.hpp"
#include "game/content/RibbonBanner.hpp"
#include "game/content/ScreensContent.hpp"
#include "game/content/UiWidgets.hpp"
#include "game/screens/LosePanel.hpp"
#include "game/screens/VictoryPanel.hpp"

namespace clawline::game::content {
namespace {

// Both builders place the ribbon and buttons from half this height, 410 units either way from the
// card's centre, so changing it moves them too. The texts and the badge use fixed offsets inside
// the card and would not follow.
constexpr glm::vec2 CardSize{740.f, 820.f};
// Wider than the card by 60, so the ribbon sticks out 30 units on each side.
constexpr glm::vec2 RibbonSize{800.f, 180.f};
constexpr glm::vec2 MainButtonSize{520.f, 180.f};
constexpr glm::vec2 SideButtonSize{420.f, 140.f};
constexpr float FrameFadeSeconds = 0.25f;
constexpr float HeadlineFontSize = 100.f;
constexpr glm::vec4 LeafGreen{0.16f, 0.62f, 0.27f, 1.f}; // green that reads on the card
constexpr glm::vec4 Pink{1.f, 0.45f, 0.70f, 1.f};

// Works on the base class so that both panels share one fade. The settings live in the panel
// component, so the builders call this after adding it.
void FadeInAndOut(TarqUIFrameBase& frame) {
    frame.Animation().OpeningAnimationType = AnimationTypes::FadeInOut;
    frame.Animation().ClosingAnimationType = AnimationTypes::FadeInOut;
    frame.Animation().openingAnimationDuration = FrameFadeSeconds;
    frame.Animation().closingAnimationDuration = FrameFadeSeconds;
}

// The dimmed level behind the card; it also keeps taps from reaching the level.
void AddDim(engine::RectTransform& frame) {
    AddShape(Stretch("Dim", frame), palette::Dim, 0.f, engine::ImageShape::Rectangle, true);
}

// The card that grows in: a soft shadow and the card face, with room for the content.
engine::RectTransform& AddCard(engine::RectTransform& frame, glm::vec2 position) {
    engine::RectTransform& card = Place("Card", frame, anchor::Center, position, CardSize);
    engine::RectTransform& shadow = Stretch("Shadow", card);
    // Moving both offsets by the same amount shifts the shadow without resizing it, which leaves a
    // 22-unit strip showing under the card.
    shadow.SetOffsets({0.f, -22.f}, {0.f, -22.f});
    AddShape(shadow, palette::Shadow, 72.f);
    // Added after the shadow so that it is drawn over it.
    AddShape(Stretch("Face", card), palette::Card, 72.f, engine::ImageShape::RoundedRectangle, true);
    return card;
}

// A round badge in the card's upper half: a pale halo, a disc and the sprite on it.
void AddBadge(engine::RectTransform& card, glm::vec4 colour, const std::string& sprite, float spriteSize) {
    // With the 330-unit halo the badge spans y -25 to 305 in the card. The ribbon's lower edge is
    // at 410 - 90 = 320, so a halo more than 15 units taller on that side would run under it.
    const glm::vec2 centre{0.f, 140.f};
    // Keeps only the red, green and blue of `colour`; the halo's alpha is fixed at 0.22.
    AddShape(Place("Halo", card, anchor::Center, centre, glm::vec2(330.f)), {glm::vec3(colour), 0.22f}, 0.f,
             engine::ImageShape::Circle);
    AddShape(Place("Disc", card, anchor::Center, centre, glm::vec2(250.f)), colour, 0.f,
             engine::ImageShape::Circle);
    Icon("Sign", card, sprite, anchor::Center, centre, glm::vec2(spriteSize));
}

engine::UiParticleEmitter& AddConfetti(engine::RectTransform& frame, glm::vec2 position) {
    engine::UiParticleSettings confetti;
    confetti.emitCount = 110;
    confetti.emitTime = 0.2f;
    confetti.lifetime = 3.4f;
    confetti.speed = 1700.f;
    confetti.speedJitter = 0.7f;
    confetti.direction = 90.f;
    confetti.spreadAngle = 75.f;
    confetti.gravity = 420.f;
    confetti.drag = 2.4f;
    confetti.startSize = 36.f;
    confetti.endSize = 30.f;
    confetti.spin = 540.f;
    confetti.palette = {palette::Red,    palette::Gold, palette::Green, palette::Sky, palette::Violet,
                        palette::Orange, Pink};
    confetti.rectangles = true;
    confetti.seed = 0xC0FF;
    // The rect only marks where the burst starts; the spread comes from the settings.
    engine::RectTransform& rect = Place("Confetti", frame, anchor::Center, position, glm::vec2(10.f));
    return rect.gameObject().AddComponent<engine::UiParticleEmitter>(std::move(confetti));
}

} // namespace

// Siblings added later are drawn over earlier ones, so the order of the calls is the layering:
// dim, card, confetti, ribbon, button. The panel component comes last because it is handed
// pointers to the finished parts.
void BuildVictoryPanel(engine::RectTransform& panels) {
    engine::RectTransform& frame = Stretch("VictoryPanel", panels);
    frame.gameObject().AddComponent<engine::CanvasGroup>();
    AddDim(frame);

    const glm::vec2 cardAt{0.f, 10.f};
    engine::RectTransform& card = AddCard(frame, cardAt);
    AddBadge(card, palette::Gold, "star", 200.f);
    Icon("SparkLeft", card, "star", anchor::Center, {-230.f, 210.f}, glm::vec2(84.f), palette::Gold);
    Icon("SparkRight", card, "star", anchor::Center, {230.f, 80.f}, glm::vec2(64.f), palette::Gold);
    engine::Text& completed = Label("CompletedText", card, anchor::Center, {0.f, -130.f}, {700.f, 130.f},
                                    "COMPLETED!", HeadlineFontSize, LeafGreen);
    // The coin and the amount share this parent, so the panel can handle them as one piece. Its
    // lower edge is at -300 in the card, or -290 in the frame, 20 units above the top of the next
    // button.
    engine::RectTransform& reward = Place("Reward", card, anchor::Center, {0.f, -250.f}, {420.f, 100.f});
    Icon("Coin", reward, "coin", anchor::Center, {-80.f, 0.f}, glm::vec2(92.f), palette::Gold);
    engine::Text& rewardText =
        Label("Amount", reward, anchor::Center, {60.f, 0.f}, {220.f, 100.f}, "+0", 84.f, palette::Ink);

    // 10 + 410 = 420, in the frame's coordinates. The ribbon and the button hang on the frame and
    // not on the card, so the card's offset has to be added here.
    const float cardTop = cardAt.y + CardSize.y * 0.5f;
    // The confetti rains over the card but behind the ribbon and the button, so the level number stays clear.
    engine::UiParticleEmitter& confetti = AddConfetti(frame, {0.f, cardTop + 120.f});
    const RibbonBanner ribbon = MakeRibbonBanner("Banner", frame, anchor::Center, {0.f, cardTop}, RibbonSize,
                                                 palette::DeepSky, "LEVEL 1", HeadlineFontSize);
    // Centred on the card's bottom edge at 10 - 410 = -400, so half of the button lies over the
    // card.
    const PressButton next =
        MakeButton("NextButton", frame, anchor::Center, {0.f, cardAt.y - CardSize.y * 0.5f}, MainButtonSize,
                   palette::Green, "NEXT", 84.f);

    VictoryPanel::Authored authored;
    authored.backgroundImage = &card;
    authored.banner = &ribbon.rect;
    authored.completedText = completed.GetRectTransform();
    authored.levelText = &ribbon.label;
    authored.confettiParticle = &confetti;
    authored.nextButton = &next.button;
    authored.reward = &reward;
    authored.rewardText = &rewardText;
    VictoryPanel& panel = frame.gameObject().AddComponent<VictoryPanel>(authored);
    FadeInAndOut(panel);
}

// Built in the same order as the victory panel, without reward or confetti and with a second
// button below the first.
void BuildLosePanel(engine::RectTransform& panels) {
    engine::RectTransform& frame = Stretch("LosePanel", panels);
    frame.gameObject().AddComponent<engine::CanvasGroup>();
    AddDim(frame);

    // 80 units higher than the victory card, which makes room for the main menu button under the
    // retry button.
    const glm::vec2 cardAt{0.f, 90.f};
    engine::RectTransform& card = AddCard(frame, cardAt);
    AddBadge(card, palette::Red, "cross", 130.f);
    Label("FailedText", card, anchor::Center, {0.f, -115.f}, {700.f, 130.f}, "FAILED!", HeadlineFontSize,
          palette::Red);
    // Starts empty; the panel gets this label through `failReasonText` below.
    engine::Text& failReason =
        Label("FailReasonText", card, anchor::Center, {0.f, -225.f}, {680.f, 80.f}, "", 54.f, palette::Ink);

    const float cardTop = cardAt.y + CardSize.y * 0.5f;
    const float cardBottom = cardAt.y - CardSize.y * 0.5f;
    const RibbonBanner ribbon = MakeRibbonBanner("Banner", frame, anchor::Center, {0.f, cardTop}, RibbonSize,
                                                 palette::Red, "LEVEL 1", HeadlineFontSize);
    const PressButton retry = MakeButton("RetryButton", frame, anchor::Center, {0.f, cardBottom},
                                         MainButtonSize, palette::Orange, "RETRY", 84.f);
    // The 190 is half the retry button (90), half of this one (70) and a gap of 30. With the
    // card's bottom at -320 the centre is at -510 and the lower edge at -580.
    const PressButton mainMenu =
        MakeButton("MainMenuButton", frame, anchor::Center, {0.f, cardBottom - 190.f}, SideButtonSize,
                   palette::DeepSky, "MAIN MENU", 60.f);

    LosePanel::Authored authored;
    authored.backgroundImage = &card;
    authored.banner = &ribbon.rect;
    authored.headerText = &ribbon.label;
    authored.failReasonText = &failReason;
    authored.returnToMainMenuButton = &mainMenu.button;
    authored.retryButton = &retry.button;
    LosePanel& panel = frame.gameObject().AddComponent<LosePanel>(authored);
    FadeInAndOut(panel);
}

} // namespace clawline::game::content
