#include "engine/platform/PublisherSdk.hpp"

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace clawline::engine {
namespace {

// A file that cannot be opened gives an empty list, so a missing outbox shows up as missing lines.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

class PublisherSdkOutbox : public testing::Test {
protected:
    ~PublisherSdkOutbox() override { std::filesystem::remove_all(directory); }
    PublisherSdkSettings Outbox() const {
        PublisherSdkSettings settings;
        settings.outboxPath = path.string();
        return settings;
    }

    // Declared before path, which is built from it: members are initialised in declaration order.
    // The test's name keeps the tests of this fixture apart.
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() /
        ("clawline-outbox-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()) + "-" +
         testing::UnitTest::GetInstance()->current_test_info()->name());
    // No test creates the reports folder, so the SDK has to make it before its first write.
    const std::filesystem::path path = directory / "reports" / "outbox.jsonl";
};

TEST_F(PublisherSdkOutbox, KeepsEachReportAsOneJsonLineAndInMemory) {
    // Reports left by an interrupted run would be appended to and shift the sequence numbers
    // expected below.
    std::filesystem::remove_all(directory);
    PublisherSdk sdk(Outbox());
    sdk.ReportGameStarted(3);
    sdk.ReportGameFinished(true, 0.0, 3, {{"reason", "packed"}});
    EXPECT_EQ(Lines(path), (std::vector<std::string>{
                               R"({"sequence":1,"event":"gameStarted","levelNumber":3,"levelComplete":null,)"
                               R"("score":null,"properties":{}})",
                               R"({"sequence":2,"event":"gameFinished","levelNumber":3,"levelComplete":true,)"
                               R"("score":0.0,"properties":{"reason":"packed"}})"}));
    ASSERT_EQ(sdk.Outbox().size(), 2u);
    EXPECT_EQ(sdk.Outbox()[1].levelComplete, true);
    EXPECT_EQ(sdk.Outbox()[1].properties["reason"], "packed");
}

// A read-only folder or a full disk: the game plays on, the reports wait in memory (said once) and go to the
// file, in order and whole, once it takes them.
TEST_F(PublisherSdkOutbox, AnOutboxThatCannotBeWrittenKeepsItsReportsUntilItCan) {
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    std::ofstream(directory / "reports") << "a file where the outbox's folder should be";
    Log::ClearRecent();
    PublisherSdk sdk(Outbox());
    sdk.ReportGameStarted(1);
    sdk.ReportGameFinished(true, 1.0, 1);
    EXPECT_EQ(sdk.Outbox().size(), 2u);
    EXPECT_EQ(sdk.UnwrittenReports(), 2u);
    int warnings = 0;
    for (const auto& line : Log::Recent()) {
        warnings += line.text.find(path.string()) != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1) << "said once";
    std::filesystem::remove(directory / "reports");
    std::filesystem::create_directories(directory / "reports");
    Clock clock;
    clock.realTime = 5.0;
    sdk.Update(clock);
    EXPECT_EQ(sdk.UnwrittenReports(), 0u);
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind(R"({"sequence":1,"event":"gameStarted")", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind(R"({"sequence":2,"event":"gameFinished")", 0), 0u) << lines[1];
}

TEST_F(PublisherSdkOutbox, ALaterRunAppendsAndContinuesTheSequence) {
    std::filesystem::remove_all(directory);
    {
        // Two reports end this run at sequence 2; the next run has to take 3 from the file, as its
        // own memory starts empty.
        PublisherSdk first(Outbox());
        first.ReportGameStarted(1);
        first.ReportGameFinished(false, 0.0, 1);
    }
    PublisherSdk second(Outbox());
    second.ReportGameStarted(1);
    const auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::json::parse(lines[2])["sequence"], 3);
    EXPECT_EQ(second.Outbox().size(), 1u) << "memory holds this run's reports";
}

TEST(PublisherSdk, WithoutAnOutboxPathReportsStayInMemory) {
    PublisherSdk sdk;
    sdk.ReportGameFinished(false, 0.0, 2);
    ASSERT_EQ(sdk.Outbox().size(), 1u);
    EXPECT_EQ(sdk.Outbox()[0].ToJson().dump(),
              R"({"sequence":1,"event":"gameFinished","levelNumber":2,"levelComplete":false,"score":0.0,)"
              R"("properties":{}})");
}

struct Heard {
    int frame;
    bool advertising;
    bool analytics;
};

TEST(PublisherSdk, InitialisationFinishesAfterTheConfiguredRealTimeEvenWhenTheGameIsPaused) {
    // A delay of 1.5 s at 60 frames a second ends on frame 90, and a time scale of 0 changes
    // nothing because the delay runs on real time. Even a delay of 0 waits for the first tick, so
    // a subscriber added after construction still hears the notice.
    const struct {
        float delay;
        float timeScale;
        int frame; // the 1/60 s frame on which the notification arrives
    } cases[] = {{1.5f, 1.f, 90}, {1.5f, 0.f, 90}, {0.5f, 1.f, 30}, {0.f, 1.f, 1}};
    for (const auto& c : cases) {
        EngineConfig config;
        config.publisherSdk.initializationDelay = c.delay;
        // Consent is refused for advertising only, so that swapped arguments would be noticed.
        config.publisherSdk.advertisingConsent = false;
        Engine engine(config);
        engine.GetClock().timeScale = c.timeScale;
        std::vector<Heard> heard;
        Subscription subscription =
            engine.GetPublisherSdk().SubscribeInitializationFinished([&](bool advertising, bool analytics) {
                heard.push_back({static_cast<int>(engine.GetClock().frameCount), advertising, analytics});
            });
        // 120 ticks are 2 s, past the longest delay of 1.5 s, so a repeated notice would be caught
        // as well.
        for (int frame = 0; frame < 120; ++frame) {
            engine.Tick(1.f / 60.f);
        }
        ASSERT_EQ(heard.size(), 1u) << "delay " << c.delay;
        EXPECT_EQ(heard[0].frame, c.frame) << "delay " << c.delay << ", time scale " << c.timeScale;
        EXPECT_FALSE(heard[0].advertising);
        EXPECT_TRUE(heard[0].analytics);
    }
}

TEST(PublisherSdk, ASubscriberAfterInitialisationIsToldAtOnce) {
    EngineConfig config;
    config.publisherSdk.initializationDelay = 0.1f;
    Engine engine(config);
    // Ten ticks are about 0.17 s, past the 0.1 s delay.
    for (int frame = 0; frame < 10; ++frame) {
        engine.Tick(1.f / 60.f);
    }
    ASSERT_TRUE(engine.GetPublisherSdk().IsInitialized());
    int heard = 0;
    Subscription late =
        engine.GetPublisherSdk().SubscribeInitializationFinished([&](bool, bool) { ++heard; });
    EXPECT_EQ(heard, 1);
    engine.Tick(1.f / 60.f);
    EXPECT_EQ(heard, 1) << "once only";
}

} // namespace
} // namespace clawline::engine
