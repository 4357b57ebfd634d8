// The new-feature popup in the real game: a level that introduces a feature pauses the chain and presents it
// once per device; the popup's own animations run on while the game is paused, and its claim button lets the
// game go on.
#include "ScreensRun.hpp"

#include "engine/canvas/Button.hpp"
#include "engine/time/Time.hpp"
#include "game/screens/FeaturePicture.hpp"
#include "game/screens/NewFeaturePopup.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace clawline::game {
namespace {

using testing::ScreensRun;

// The two kinds of toy alternate, so no two of a kind arrive side by side.
LevelSpecification LevelWith(FeatureId feature) {
    LevelSpecification level;
    level.LevelName = LevelId::Level000;
    level.FeatureToShow = feature;
    level.BallsToSpawn = {ToyId::Duck, ToyId::Rocket, ToyId::Duck, ToyId::Rocket, ToyId::Duck, ToyId::Rocket};
    return level;
}

// Gives null when no popup is open and also when the open one is of another type.
NewFeaturePopup* OpenPopup() {
    return dynamic_cast<NewFeaturePopup*>(ScreensRun::Ui().CurrentPopup());
}

// The lookup includes inactive objects, because the tests also ask about parts that are switched
// off. An object of that name has to exist, since the result is used straight away.
engine::Transform& Part(const char* name) {
    return engine::FindGameObject(name, true)->GetTransform();
}

glm::vec2 ClaimButtonCentre() {
    return engine::FindGameObject("ClaimButton", true)
        ->GetComponent<engine::RectTransform>()
        ->WorldRect()
        .Center();
}

// Where the front toy of the line is along the belt.
double FrontOfTheLine() {
    // An empty line has no front toy and reports -1.
    const ToyBehaviour* front = ZumaSystemManager::Instance()->MainChain()->FrontMostToy();
    return front ? front->PathPositionInPercentage() : -1.0;
}

// Gives a test a preference file of its own. The process id in the name keeps test processes that
// run side by side from sharing one.
class PreferenceFile : public ::testing::Test {
protected:
    PreferenceFile()
        : path(std::filesystem::temp_directory_path() /
               ("clawline-features-" + std::to_string(::getpid()) + ".sqlite3")) {
        // A file left by an earlier process with the same id would make the feature look already
        // shown.
        std::filesystem::remove(path);
    }
    ~PreferenceFile() override { std::filesystem::remove(path); }
    std::filesystem::path path;
};

TEST_F(PreferenceFile, AFeaturePopupOpensOncePerDeviceAlsoAfterTheGameIsStartedAgain) {
    // Each pass builds and destroys a whole run on the same file. The first stores the key, and
    // the second finds it and opens no popup.
    for (const bool firstRun : {true, false}) {
        ScreensRun run(path.string());
        run.UseLevels({LevelWith(FeatureId::RocketUnlocked)});
        run.BootAndStart();
        EXPECT_EQ(OpenPopup() != nullptr, firstRun) << (firstRun ? "first run" : "second run");
        // Time stands still exactly when the popup is open: scale 0 in the first run, 1 in the
        // second.
        EXPECT_EQ(engine::Time::TimeScale(), firstRun ? 0.f : 1.f);
        EXPECT_TRUE(engine::PreferenceStore::Current().HasKey("Feature_RocketUnlocked_Shown"));
    }
}

TEST(FeaturePopup, ALevelThatNamesNoFeatureNeverPauses) {
    ScreensRun run;
    run.UseLevels({LevelWith(FeatureId::None)});
    run.BootAndStart();
    const double before = FrontOfTheLine();
    run.TickSeconds(1.0);
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_GT(FrontOfTheLine(), before);
}

TEST(FeaturePopup, TheChainWaitsWhileThePopupPlaysAndTheClaimButtonLetsItGoOn) {
    ScreensRun run;
    run.UseLevels({LevelWith(FeatureId::RocketUnlocked)});
    run.BootAndStart();
    NewFeaturePopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(engine::FindGameObject("Header", true)->GetComponent<engine::Text>()->GetText(), "NEW TOY");
    EXPECT_TRUE(popup->IsSingleImage());
    EXPECT_TRUE(Part("Shine").gameObject().ActiveSelf()) << "one image turns a shine behind it";
    EXPECT_FALSE(Part("Frame").gameObject().ActiveSelf());
    run.Tick(2);
    // These readings are the baseline for the paused second: the front toy and the chain length
    // must stay as they are, while the shine must have turned.
    const double front = FrontOfTheLine();
    const int toys = ZumaSystemManager::Instance()->MainChain()->ChainLength();
    const glm::vec3 shineTurn = Part("Shine").LocalEulerAngles();

    run.TickSeconds(1.0);
    EXPECT_FLOAT_EQ(Part("Banner").LocalScale().x, 1.f) << "the popup unfolds on unscaled time";
    EXPECT_NE(Part("Shine").LocalEulerAngles(), shineTurn);
    EXPECT_EQ(FrontOfTheLine(), front) << "the chain waits";
    EXPECT_EQ(ZumaSystemManager::Instance()->MainChain()->ChainLength(), toys) << "and spawns nothing more";
    EXPECT_EQ(engine::Time::TimeScale(), 0.f);
    // The button pops in last; a press while it does so is not taken.
    ASSERT_TRUE(run.TickUntil([] { return Part("ClaimButton").LocalScale().x >= 0.6f; }, 2.0));
    // The button has reached at least 0.6 of its size, so the tap lands on something visible that
    // is still popping in.
    run.TapScreen(ClaimButtonCentre());
    run.TickSeconds(1.0);
    // Comparing with the first pointer shows that the same popup is still open, not a new one.
    EXPECT_EQ(OpenPopup(), popup) << "the claim button cannot be pressed while the popup opens";
    EXPECT_FLOAT_EQ(Part("Banner").LocalScale().x, 1.f) << "and nothing folds away";
    EXPECT_TRUE(engine::FindGameObject("Explanation", true)->ActiveSelf());
    EXPECT_FLOAT_EQ(Part("FeatureImage").LocalScale().x, 1.f);
    EXPECT_EQ(popup->gameObject().GetComponentInChildren<FeaturePicture>()->Sprite(), "Feature/Rocket");

    // The same tap is accepted now that the opening has ended.
    run.TapScreen(ClaimButtonCentre());
    // Half a second falls in the middle of the closing: the button has already shrunk to nothing,
    // but the popup still counts as open and the chain has not moved.
    run.TickSeconds(0.5);
    EXPECT_EQ(engine::Time::TimeScale(), 0.f) << "still folding away";
    EXPECT_EQ(Part("ClaimButton").LocalScale(), glm::vec3(0.f)) << "the button went first";
    EXPECT_EQ(FrontOfTheLine(), front);
    // Time may start again only once the popup is gone, so its end is awaited before the scale is
    // checked.
    ASSERT_TRUE(run.TickUntil([] { return OpenPopup() == nullptr; }, 2.0));
    EXPECT_EQ(engine::Time::TimeScale(), 1.f) << "closing the popup restores the time scale";
    run.TickSeconds(0.5);
    // The half second of play before this gives the chain time to move measurably past the paused
    // reading.
    EXPECT_GT(FrontOfTheLine(), front) << "the chain moves on";
}

TEST(FeaturePopup, ASeriesOfImagesCyclesInItsFrameAndHoldsTheLastOne) {
    ScreensRun run;
    run.UseLevels({LevelWith(FeatureId::HiddenToy)});
    run.BootAndStart();
    ASSERT_NE(OpenPopup(), nullptr);
    EXPECT_FALSE(OpenPopup()->IsSingleImage());
    EXPECT_FALSE(Part("Shine").gameObject().ActiveSelf());
    EXPECT_TRUE(Part("Frame").gameObject().ActiveSelf()) << "a series shows in a frame";
    const FeaturePicture& picture = *OpenPopup()->gameObject().GetComponentInChildren<FeaturePicture>();
    // Every change of the picture, with the real time it happened at.
    std::vector<std::pair<double, std::string>> shown;
    // Seven seconds at 60 frames a second. One pass lasts about 6 × 0.035 + 1 = 1.21 s, so this
    // leaves ample room for the two full passes checked below.
    for (int frame = 0; frame < 7 * 60; ++frame) {
        // An entry is added only when the sprite differs from the last one noted, so the gap
        // between two entries is the time an image was shown.
        if (shown.empty() || shown.back().second != picture.Sprite()) {
            shown.emplace_back(engine::Time::RealTime(), picture.Sprite());
        }
        run.Tick();
    }
    // From the second pass on (the first image shows from the opening), six images in order, each for about
    // 0.035 s, and the last one for a second more.
    std::size_t start = 1;
    // Stops at the end of the list if the first image never returns; the size check that follows
    // then fails.
    while (start < shown.size() && shown[start].second != "Feature/HiddenToy/0") {
        ++start;
    }
    // Twelve images are checked, and the last of them needs the time of the change after it, hence
    // 13 entries.
    ASSERT_GE(shown.size(), start + 13);
    for (std::size_t i = 0; i < 12; ++i) {
        const auto& [at, sprite] = shown[start + i];
        // The index wraps after six: i = 7 expects image 1 of the second pass.
        EXPECT_EQ(sprite, "Feature/HiddenToy/" + std::to_string(i % 6));
        const double lasted = shown[start + i + 1].first - at;
        if (i % 6 == 5) {
            EXPECT_NEAR(lasted, 1.035, 0.04) << "the last image is held";
        } else {
            // Changes are noticed once per frame, about 0.017 s apart, so the tolerance has to be
            // a little more than one frame.
            EXPECT_NEAR(lasted, 0.035, 0.02) << "image " << i;
        }
    }
}

} // namespace
} // namespace clawline::game
