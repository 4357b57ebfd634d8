// The main menu's money indicator: it shows the saved money as soon as it appears, abbreviated when set to.
#include "scenarios/GameRunFixture.hpp"

#include "engine/canvas/Canvas.hpp"
#include "game/content/MoneyIndicatorContent.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/screens/MenuSceneMoneyIndicator.hpp"

namespace clawline::game {
namespace {

struct AmountCase {
    bool abbreviated;
    std::int32_t money;
    const char* shown;
};

class MenuMoneyIndicator : public GameRunFixture, public testing::WithParamInterface<AmountCase> {};

TEST_P(MenuMoneyIndicator, ShowsTheSavedMoneyAtOnceWhenItAppears) {
    Boot("MainMenu");
    engine::RectTransform& canvas = engine::RectTransform::Create("Canvas");
    canvas.gameObject().AddComponent<engine::Canvas>();
    MenuSceneMoneyIndicator& indicator = content::BuildMoneyIndicator<MenuSceneMoneyIndicator>(
        canvas, {0.5f, 1.f}, {0.f, -100.f}, GetParam().abbreviated);
    indicator.gameObject().SetActive(false);
    PlayerDataController::Instance()->Currencies().Add(Resource(ResourceType::Money, GetParam().money));
    const std::int32_t saved = PlayerDataController::Instance()->Currencies()[ResourceType::Money];
    EXPECT_EQ(indicator.AmountToUseOnCoinReach(), saved);
    indicator.gameObject().SetActive(true);
    Tick();
    EXPECT_EQ(indicator.AmountText()->GetText(), GetParam().shown);
    EXPECT_EQ(indicator.Amount(), saved);
}

// A new player starts with no money, so the amount shown is the one added.
INSTANTIATE_TEST_SUITE_P(MoneyIndicator, MenuMoneyIndicator,
                         testing::Values(AmountCase{false, 2345678, "2345678"},
                                         AmountCase{true, 2345678, "2.35M"}, AmountCase{true, 1500, "1.50K"},
                                         AmountCase{true, 999, "999"}, AmountCase{false, 0, "0"}));

} // namespace
} // namespace clawline::game
