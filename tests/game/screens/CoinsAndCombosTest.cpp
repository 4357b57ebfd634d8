// What a running level shows in the in-game panel while the player packs and combos: coins that fly from the
// packed box to the money and count it up, and the combo words from the pool of floating texts.
#include "InGamePanelRun.hpp"

#include "engine/time/Time.hpp"
#include "game/boxing/BoxBehaviour.hpp"
#include "game/boxing/BoxDispenser.hpp"
#include "game/boxing/BoxingSystemManager.hpp"
#include "game/screens/ComboElement.hpp"
#include "game/screens/ScreenPoint.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

#include <cmath>

namespace clawline::game {
namespace {

// Drives a running level through box packings and combo events and checks the coin effects, the
// money text, the sounds and the floating words that result. Saved money changes the moment a
// packing pays, while the panel's text catches up only after coins land, so the tests compare the
// two at chosen moments. Some packings come from a real box; other packings and the combos are
// raised directly as events. Each test starts the level first, since the helpers reach into
// managers and a panel that exist only once the game has booted.
class CoinsAndCombos : public InGamePanelRun {
protected:
    static BoxBehaviour* CurrentBox() { return BoxingSystemManager::Instance()->Dispenser()->CurrentBox(); }
    // The box exists before it has finished arriving, so this waits out the arrival plus a 0.05 s
    // margin. The box is looked up again at the end because the tests go on to dereference it.
    void WaitForReadyBox() {
        TickUntil([] { return CurrentBox() != nullptr; }, 2.0);
        TickSeconds(BoxDispenser::BoxArrivalSeconds + 0.05);
        ASSERT_NE(CurrentBox(), nullptr);
    }
    // What a box does when it packs: it announces it, then pays.
    static void PackAndPay(std::int32_t amount) {
        // The position is a fixed world point, so no box has to be ready and the amount paid is
        // exactly the caller's.
        BoxBehaviour::PackingStarted().Raise({0.f, 0.f, 12.f});
        PlayerDataController::Instance()->Currencies().Add(Resource(ResourceType::Money, amount));
    }
    // Works only while the counter shows plain digits: stoi stops at the first other character, so
    // "1.50K" would read as 1.
    std::int32_t Shown() { return std::stoi(MoneyText()); }
    static void Combo(glm::vec3 at = {1.f, 0.5f, 3.f}) {
        ZumaSystemManager::Instance()->ComboUpdated.Raise(at, 2, true);
    }
    // Counts the words waiting in the pool as well as those showing: 9 pooled and 1 showing give
    // 10.
    std::size_t AllWords() {
        std::vector<FloatingTextUiElement*> all;
        FloatingTextsController::Instance()->gameObject().GetComponentsInChildren(all, true);
        return all.size();
    }
};

TEST_F(CoinsAndCombos, APackingWhileOpenFliesCoinsFromTheBoxToTheIconAndCountsUpToMoneyPlusEarned) {
    StartLevel();
    WaitForReadyBox();
    // Lifts the panel's total above the saved money, so the two can be told apart: from 0, a box
    // paying 5 saves 5 while the counter ends at 12.
    Level().EarnedMoney = 7;
    const std::int32_t before = SavedMoney();
    EXPECT_EQ(Shown(), before);
    BoxBehaviour& box = *CurrentBox();
    box.StartPackingAnimation();
    // Read without a tick in between, so the payment must happen inside StartPackingAnimation.
    const std::int32_t paid = SavedMoney() - before;
    EXPECT_GE(paid, 5) << "the box pays";

    std::vector<engine::UiParticleEmitter*> effects = CoinEffects();
    ASSERT_EQ(effects.size(), 1u);
    // The effect lives on the canvas, so the box's world position is projected through the main
    // camera before comparing.
    const glm::vec2 boxOnScreen = MainCameraScreenPoint(box.transform().Position());
    EXPECT_LT(glm::distance(glm::vec2(effects[0]->transform().Position()), boxOnScreen), 0.5f);
    EXPECT_EQ(effects[0]->AttractorTarget(), Money().Icon()->GetRectTransform());
    EXPECT_EQ(effects[0]->Settings().sprite, "coin");
    EXPECT_EQ(Played("CoinSpawnedSound"), 1);

    TickSeconds(0.5);
    EXPECT_EQ(CoinEffects().size(), 1u) << "the coins are still on their way";
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(Played("CoinCollectedSound"), 0);
    // CoinEffects leaves out objects already marked for destruction, so the wait ends as soon as
    // the effect is given up.
    TickUntil([this] { return CoinEffects().empty(); }, 1.0);
    EXPECT_EQ(Played("CoinCollectedSound"), 1) << "the first arrival ends the effect";
    TickSeconds(MoneyIndicator::LandingPulseSeconds * 0.8);
    EXPECT_GT(Money().transform().LocalScale().x, 1.12f) << "the counter swells as the coin lands";

    TickSeconds(0.5);
    EXPECT_EQ(Money().transform().LocalScale(), glm::vec3(1.f)) << "and settles back";
    EXPECT_GT(Shown(), before);
    EXPECT_LT(Shown(), before + paid + 7) << "counting up over a second";
    const float pulse = Money().Icon()->transform().LocalScale().x;
    EXPECT_GE(pulse, 1.f);
    EXPECT_LE(pulse, 1.05f);
    // With the waits above, more than 1.1 s have passed since the landing, which outlasts the
    // one-second count.
    TickSeconds(0.6);
    EXPECT_EQ(Shown(), before + paid + 7);
    EXPECT_EQ(Money().Icon()->transform().LocalScale(), glm::vec3(1.f)) << "the pulse ends with the count";
}

TEST_F(CoinsAndCombos, WithThePanelClosingOrClosedPackingsPayButShowNoCoins) {
    StartLevel();
    WaitForReadyBox();
    const std::int32_t before = SavedMoney();
    StartClosingThePanel();
    // No tick separates this from the close request, so the packing falls inside the closing
    // animation.
    CurrentBox()->StartPackingAnimation();
    EXPECT_GT(SavedMoney(), before);
    TickUntil([this] { return panelClosed; }, 1.0);
    ASSERT_TRUE(panelClosed);
    PackAndPay(10);
    TickSeconds(1.5);
    EXPECT_TRUE(CoinEffects().empty());
    EXPECT_EQ(Played("CoinSpawnedSound"), 0);
    EXPECT_EQ(Shown(), before) << "the closed panel's counter is left alone";
}

TEST_F(CoinsAndCombos, ASecondCoinEffectCountsOnFromWhereTheFirstWasGoing) {
    StartLevel();
    const std::int32_t start = SavedMoney();
    PackAndPay(10);
    TickUntil([this] { return Played("CoinCollectedSound") == 1; }, 2.0);
    PackAndPay(20); // its coins arrive while the first count is still running
    TickSeconds(0.5);
    EXPECT_LT(Shown(), start + 10);
    TickUntil([this] { return Played("CoinCollectedSound") == 2; }, 2.0);
    EXPECT_EQ(Shown(), start + 10) << "the first count is finished before the second begins";
    TickSeconds(0.5);
    // Half a second into the count from start + 10 to start + 30 the middle is start + 20; the
    // bounds allow 5 either way.
    EXPECT_GT(Shown(), start + 15);
    EXPECT_LT(Shown(), start + 25);
    TickSeconds(0.6);
    EXPECT_EQ(Shown(), start + 30);
}

TEST_F(CoinsAndCombos, CombosShowTheWordsInTurnInTheFiveColoursOneAtATimeBesideTheMatch) {
    StartLevel();
    const glm::ivec3 colours[] = {{245, 38, 1}, {0, 119, 182}, {255, 109, 0}, {148, 33, 146}, {20, 204, 96}};
    const glm::vec3 match{-2.f, 0.5f, 4.f};
    const glm::vec2 matchOnScreen = MainCameraScreenPoint(match);
    // Three words take turns, so the fourth combo must come round to the first again.
    const char* expected[] = {"Amazing", "Perfect", "Combo", "Amazing"};
    FloatingTextUiElement* word = nullptr;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Combo(match);
        const std::vector<FloatingTextUiElement*> words = ShowingWords();
        ASSERT_EQ(words.size(), 1u) << "a new word takes the place of the one showing";
        word = words[0];
        const engine::Text& label = *word->Label();
        EXPECT_EQ(label.GetText(), expected[i]);
        // Rounding to whole 0-255 channels lets the colour be compared exactly despite
        // floating-point error.
        const glm::ivec3 colour(glm::round(glm::vec3(label.Color()) * 255.f));
        EXPECT_NE(std::find(std::begin(colours), std::end(colours), colour), std::end(colours))
            << colour.r << " " << colour.g << " " << colour.b;
        EXPECT_EQ(label.Color().a, 1.f);
        EXPECT_GE(label.FontSize(), 25.f);
        EXPECT_LE(label.FontSize(), 50.f);
        const glm::vec2 offset = glm::vec2(word->transform().Position()) - matchOnScreen;
        // The extra 0.01 absorbs rounding when the offset lies right at 25.
        EXPECT_LE(std::abs(offset.x), 25.01f);
        EXPECT_GE(std::abs(offset.y), 20.f) << "beside the match, not on it";
        EXPECT_LE(std::abs(offset.y), 700.f);
    }
    const float start = word->transform().Position().y;
    TickSeconds(0.5);
    EXPECT_GT(word->transform().Position().y, start) << "the word rises";
    EXPECT_LT(word->Label()->Color().a, 1.f) << "and fades";
}

TEST_F(CoinsAndCombos, NoWordShowsWhileThePanelIsClosing) {
    StartLevel();
    StartClosingThePanel();
    Combo();
    TickUntil([this] { return panelClosed; }, 1.0);
    Combo();
    EXPECT_TRUE(ShowingWords().empty());
    // Combos that show nothing must not use up a turn either, so the index stays at the first
    // word.
    EXPECT_EQ(ComboElement::Instance()->IndexOnTextChoices(), 0);
}

TEST_F(CoinsAndCombos, ManyCombosInARowShowOneWordAndAllComeBackEvenWhilePaused) {
    StartLevel();
    EXPECT_EQ(FloatingTextsController::Instance()->PooledCount(), 10u);
    // Twelve combos exceed the ten pooled words, so this passes only if each replaced word goes
    // back at once, leaving 10 - 1 = 9 in the pool.
    for (int i = 0; i < 12; ++i) {
        Combo();
    }
    EXPECT_EQ(ShowingWords().size(), 1u);
    EXPECT_EQ(FloatingTextsController::Instance()->PooledCount(), 9u);
    EXPECT_EQ(AllWords(), 10u) << "the pool does not grow for words that replace each other";
    // With scaled time stopped, the word can fade and return only if its animation runs on
    // unscaled time. No tick follows the restore, so the checks below see what happened during the
    // pause.
    engine::Time::SetTimeScale(0.f);
    TickSeconds(1.9); // the longest word fades in 1.2 x 1.5 s
    engine::Time::SetTimeScale(1.f);
    EXPECT_TRUE(ShowingWords().empty());
    EXPECT_EQ(FloatingTextsController::Instance()->PooledCount(), 10u);
    EXPECT_EQ(AllWords(), 10u) << "none lost, none made twice";
}

} // namespace
} // namespace clawline::game
