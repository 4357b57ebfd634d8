/*
 * Plays levels through the analytics adapter that the SDK manager hands out and compares the
 * reports that land in the publisher SDK's outbox, in order. The level number comes from the saved
 * player data, which moves on with a win and stays put after a loss. A separately built test
 * adapter is checked to write to the log and leave that outbox empty.
 */
#include "game/sdk/TarqSdkManager.hpp"

#include "game/playerdata/PlayerSystemsFixture.hpp"
#include "game/sdk/TarqPellamSdkAdapter.hpp"
#include "game/sdk/TarqTestSdkAdapter.hpp"

namespace clawline::game {
namespace {

// A start report has neither result nor score, so the optional fields keep it apart from a loss,
// which reports false and 0.0.
struct Reported {
    std::string eventName;
    int levelNumber;
    std::optional<bool> levelComplete;
    std::optional<double> score;
    friend bool operator==(const Reported&, const Reported&) = default;
};

class TarqSdkManagerTest : public PlayerSystemsFixture {
protected:
    TarqSdkManagerTest() { Boot(); }

    static TarqCompanyAnalyticsAdapterBase& Analytics() {
        return TarqSdkManager::Instance()->CompanySdkAdapter().AnalyticsAdapter();
    }
    // Copies just the fields that Reported compares, so a whole sequence can be checked with one
    // ==. The properties are left out and have to be read from the SDK's own outbox.
    std::vector<Reported> Outbox() {
        std::vector<Reported> reports;
        for (const auto& report : run->GetPublisherSdk().Outbox()) {
            reports.push_back({report.eventName, report.levelNumber, report.levelComplete, report.score});
        }
        return reports;
    }
    // A level played to its end as the level does it: the win is counted and saved before the end is
    // reported, with the number read before.
    static void PlayLevel(bool won) {
        // Read once and used for both reports. Read again after the fifth win it would be 6, and
        // that level would start as 5 and end as 6.
        const int levelNumber = PlayerData().CurrentCumulativeLevelNumber();
        Analytics().InformLevelStart(levelNumber);
        if (won) {
            PlayerData().AddPassedLevelCount();
        }
        Analytics().InformLevelEnd(won, levelNumber);
    }
};

TEST_F(TarqSdkManagerTest, TheGameReportsThroughThePublisherAdapter) {
    ASSERT_NE(TarqSdkManager::Instance(), nullptr);
    EXPECT_NE(dynamic_cast<TarqPellamSdkAdapter*>(&TarqSdkManager::Instance()->CompanySdkAdapter()), nullptr);
}

TEST_F(TarqSdkManagerTest, ALossAndItsRetryReportTheSameLevelNumber) {
    PlayLevel(false);
    Analytics().InformLevelStart(PlayerData().CurrentCumulativeLevelNumber());
    EXPECT_EQ(Outbox(), (std::vector<Reported>{{"gameStarted", 1, std::nullopt, std::nullopt},
                                               {"gameFinished", 1, false, 0.0},
                                               {"gameStarted", 1, std::nullopt, std::nullopt}}));
}

TEST_F(TarqSdkManagerTest, AfterFiveWinsTheSixthLevelReportsSixAtStartAndEnd) {
    for (int i = 0; i < 5; ++i) {
        PlayLevel(true);
    }
    PlayLevel(true);
    const auto reports = Outbox();
    // Six plays give two reports each. Level n starts at index 2(n - 1) and ends one later, so 9
    // is the end of level 5, and 10 and 11 are level 6.
    ASSERT_EQ(reports.size(), 12u);
    EXPECT_EQ(reports[9], (Reported{"gameFinished", 5, true, 0.0}));
    EXPECT_EQ(reports[10], (Reported{"gameStarted", 6, std::nullopt, std::nullopt}));
    EXPECT_EQ(reports[11], (Reported{"gameFinished", 6, true, 0.0}));
    EXPECT_TRUE(run->GetPublisherSdk().Outbox()[11].properties.empty()) << "no extra properties";
}

TEST_F(TarqSdkManagerTest, ShuttingTheSdkDownIsNotSupported) {
    EXPECT_THROW(TarqSdkManager::Instance()->Shutdown(), engine::NotImplementedException);
    EXPECT_THROW(TarqTestSdkAdapter().Shutdown(), engine::NotImplementedException);
}

TEST_F(TarqSdkManagerTest, TheTestAdapterOnlyLogs) {
    TarqTestSdkAdapter adapter;
    adapter.AnalyticsAdapter().InformLevelStart(1);
    adapter.AnalyticsAdapter().InformLevelEnd(true, 1);
    adapter.AnalyticsAdapter().InformLevelEnd(false, 1);
    EXPECT_TRUE(engine::Log::RecentContains("Send level start event."));
    EXPECT_TRUE(engine::Log::RecentContains("Send level end event wit True result"));
    EXPECT_TRUE(engine::Log::RecentContains("Send level end event wit False result"));
    EXPECT_TRUE(Outbox().empty());
}

} // namespace
} // namespace clawline::game
