// The bonus level announcement as authored: a violet ribbon across the screen's upper half, with the header
// and two stars over it. The popup blocker behind it dims the level.
#include "game/content/RibbonBanner.hpp"
#include "game/content/ScreensContent.hpp"
#include "game/content/UiWidgets.hpp"
#include "game/screens/BonusLevelPopup.hpp"

namespace clawline::game::content {

void BuildBonusLevelPopup(engine::RectTransform& popups) {
    engine::RectTransform& frame = Stretch("BonusLevelPopup", popups);
    frame.gameObject().AddComponent<engine::CanvasGroup>();
    const glm::vec2 at{0.f, 260.f};
    const RibbonBanner ribbon =
        MakeRibbonBanner("Banner", frame, anchor::Center, at, {780.f, 200.f}, palette::Violet, "", 0.f);
    engine::RectTransform& header = Place("Header", frame, anchor::Center, at, {780.f, 200.f});
    AddLabel(Stretch("Text", header), "BONUS LEVEL", 100.f, palette::White);
    Icon("StarLeft", header, "star", anchor::Center, {-350.f, 95.f}, glm::vec2(84.f), palette::Gold);
    Icon("StarRight", header, "star", anchor::Center, {350.f, -90.f}, glm::vec2(64.f), palette::Gold);

    BonusLevelPopup::Authored authored;
    authored.banner = &ribbon.rect;
    authored.headerText = &header;
    BonusLevelPopup& popup = frame.gameObject().AddComponent<BonusLevelPopup>(authored);
    popup.Animation().OpeningAnimationType = AnimationTypes::FadeInOut;
    popup.Animation().ClosingAnimationType = AnimationTypes::FadeInOut;
}

} // namespace clawline::game::content
