#include "engine/canvas/CanvasGroup.hpp"
#include "game/content/MoneyIndicatorContent.hpp"
#include "game/content/ScreensContent.hpp"
#include "game/content/SettingsContent.hpp"
#include "game/content/UiWidgets.hpp"
#include "game/screens/ComboElement.hpp"
#include "game/screens/FloatingTextUiElement.hpp"
#include "game/screens/FloatingTextsController.hpp"
#include "game/screens/GameSceneMoneyIndicator.hpp"
#include "game/screens/InGamePanel.hpp"
#include "game/screens/SidewaysPlacement.hpp"

namespace clawline::game::content {
namespace {

inline constexpr const char* FloatingTextTemplatePath = "UI/FloatingText";
inline constexpr glm::vec4 Pill{0.05f, 0.07f, 0.16f, 0.5f};
// The top-right corner stays free for the settings buttons.
inline constexpr float TopRowY = -130.f;
inline constexpr glm::vec2 ReturnButtonSize{150.f, 150.f};
inline constexpr glm::vec2 LevelPillSize{440.f, 132.f};
// Combo words are authored at small sizes; the element grows them to read on a phone.
inline constexpr float FloatingTextScale = 3.f;
inline constexpr glm::vec4 WordShadow{0.05f, 0.07f, 0.16f, 0.45f};
// Bold letters in a dark ink line, so a word reads over any floor or toy; in font sizes.
inline constexpr float WordWeight = 0.03f;
inline constexpr float WordOutline = 0.07f;

engine::GameObject& BuildFloatingText(engine::Transform* parent) {
    engine::GameObject& object = engine::GameObject::Create("FloatingText", parent);
    object.SetLayer(engine::RectTransform::UiLayer);
    engine::RectTransform& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({420.f, 80.f});
    // The scale covers all children: the 420 by 80 rect shows as 1260 by 240, and the 40 point
    // letters as 120.
    object.GetTransform().SetLocalScale(glm::vec3(FloatingTextScale));
    engine::Image& icon = Icon("Icon", rect, "coin", {0.f, 0.5f}, {30.f, 0.f}, {56.f, 56.f}, palette::Gold);
    icon.gameObject().SetActive(false);
    // Created before the label, so that the shadow is drawn behind it.
    engine::RectTransform& shadowRect = Stretch("Shadow", rect);
    // Equal offsets at both corners move the rect without resizing it: 3 right and 4 down, or 9
    // and 12 after the object's scale.
    shadowRect.SetOffsets({3.f, -4.f}, {3.f, -4.f});
    engine::Text& shadow = AddLabel(shadowRect, "", 40.f, WordShadow);
    // The shadow has no outline of its own, so its weight adds the label's outline, 0.03 + 0.07 =
    // 0.10, to match the full outlined shape.
    shadow.SetWeight(WordWeight + WordOutline);
    engine::Text& label = AddLabel(Stretch("Label", rect), "", 40.f, palette::White);
    label.SetWeight(WordWeight);
    label.SetOutline(palette::Ink, WordOutline);
    object.AddComponent<FloatingTextUiElement>(
        FloatingTextUiElement::Authored{&rect, &icon, &label, &shadow});
    return object;
}

// Registers the template on first use. The check keeps a later panel build from registering the
// same path again.
const engine::Template& FloatingTextTemplate() {
    engine::ResourceStore& store = engine::Resources::Store();
    if (!store.Has(FloatingTextTemplatePath)) {
        store.RegisterTemplate(FloatingTextTemplatePath, BuildFloatingText);
    }
    return store.Load<engine::Template>(FloatingTextTemplatePath);
}

// On a screen wider than high the middle of the top edge is over the belt: the level's pill stands under the
// settings gear, beside the far end of the play area, and the money left of the gear, above the box.
constexpr float SidewaysPillY = TopRowY - 75.f - 24.f - LevelPillSize.y * 0.5f;
constexpr float SidewaysMoneyX = -40.f - 150.f - 24.f - MoneyIndicatorSize.x * 0.5f;

engine::Text& BuildLevelLabel(engine::RectTransform& panel) {
    engine::RectTransform& pill = Place("LevelPill", panel, anchor::Top, {0.f, TopRowY}, LevelPillSize);
    pill.gameObject().AddComponent<SidewaysPlacement>(
        SidewaysPlacement::Place{anchor::Top, {0.f, TopRowY}},
        SidewaysPlacement::Place{anchor::TopRight, {-40.f - LevelPillSize.x * 0.5f, SidewaysPillY}});
    AddShape(pill, Pill, LevelPillSize.y * 0.5f);
    return AddLabel(Stretch("LevelText", pill, 6.f), "LEVEL 1", 84.f, palette::White);
}

engine::Button& BuildReturnButton(engine::RectTransform& panel) {
    // The x position is the button's centre: 40 + 75 = 115 leaves a margin of 40 at the left edge.
    const PressButton button =
        MakeButton("ReturnMainMenuButton", panel, anchor::TopLeft,
                   {40.f + ReturnButtonSize.x * 0.5f, TopRowY}, ReturnButtonSize, palette::DeepSky);
    Icon("HomeIcon", button.rect, "home", anchor::Center, {0.f, 2.f}, ReturnButtonSize * 0.58f);
    return button.button;
}

ComboElement& BuildComboElement(engine::RectTransform& panel) {
    engine::RectTransform& rect = Stretch("ComboElement", panel);
    // The element's own two labels are authored hidden: the words come from the floating texts.
    engine::Text& blasts =
        Label("ConsecutiveBlastsText", rect, anchor::Center, {0.f, 120.f}, {600.f, 100.f}, "", 64.f);
    engine::Text& combo = Label("ComboText", rect, anchor::Center, {0.f, 0.f}, {600.f, 100.f}, "", 80.f);
    blasts.gameObject().SetActive(false);
    combo.gameObject().SetActive(false);
    return rect.gameObject().AddComponent<ComboElement>(ComboElement::Authored{&blasts, &combo});
}

void BuildFloatingTexts(engine::RectTransform& panel) {
    engine::RectTransform& rect = Stretch("FloatingTexts", panel);
    engine::RectTransform& pool = Stretch("Pool", rect);
    rect.gameObject().AddComponent<FloatingTextsController>(FloatingTextTemplate(), pool);
}

} // namespace

void BuildInGamePanel(engine::RectTransform& panels) {
    engine::RectTransform& panel = Stretch(InGamePanel::Key, panels);
    panel.gameObject().AddComponent<engine::CanvasGroup>();
    InGamePanel::Authored authored;
    authored.comboElement = &BuildComboElement(panel);
    // The HUD keeps clear of a tall phone's notch and corners.
    engine::RectTransform& hud = SafeArea(panel);
    authored.levelText = &BuildLevelLabel(hud);
    authored.returnMainMenuButton = &BuildReturnButton(hud);
    const glm::vec2 moneyUpright{0.f, TopRowY - LevelPillSize.y * 0.5f - 24.f - MoneyIndicatorSize.y * 0.5f};
    authored.gameSceneMoneyIndicator =
        &BuildMoneyIndicator<GameSceneMoneyIndicator>(hud, anchor::Top, moneyUpright);
    authored.gameSceneMoneyIndicator->gameObject().AddComponent<SidewaysPlacement>(
        SidewaysPlacement::Place{anchor::Top, moneyUpright},
        SidewaysPlacement::Place{anchor::TopRight, {SidewaysMoneyX, TopRowY}});
    BuildSettingsGroup(hud);
    BuildFloatingTexts(panel);
    InGamePanel& frame = panel.gameObject().AddComponent<InGamePanel>(authored);
    frame.Animation().OpeningAnimationType = AnimationTypes::FadeInOut;
    frame.Animation().ClosingAnimationType = AnimationTypes::FadeInOut;
    frame.Animation().openingAnimationDuration = 0.25f;
    frame.Animation().closingAnimationDuration = 0.2f;
}

} // namespace clawline::game::content
