/*
 * Drives the sound manager and haptic controller in a booted run and judges them by the calls
 * recorded on the audio and haptics devices. The SoundManagerTest cases share a fixture that ticks
 * one frame and then clears the record, so each case counts only its own calls. Time passes only
 * through Tick, at 60 frames a second, which makes the pitch reset, the ambience's start and its
 * drift repeatable. The cases for stored switches build two runs one after the other on the same
 * preferences file.
 */
#include "ServicesRun.hpp"

#include "game/playerdata/TarqPlayerDataManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

namespace clawline::game {
namespace {

using engine::AudioCall;
using testing::ServicesRun;

// Players in the order the sound manager makes them: the two one-shot players, then the ambience's bed and
// its calls.
constexpr int AmbiencePlayer = 2;
constexpr int AmbienceCallPlayer = 3;

// Gives each case a freshly booted run with sound switched on and an empty call record. The
// helpers read the record back after a play, so a case that ticks for seconds must expect the
// ambience's calls in it as well.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        run.Tick(); // the first frame applies the switch to the mixer
        run.Audio().ClearCalls();
    }
    // Filters by kind and not by player, so the ambience's chirps and trills, which are one-shots
    // too, are included once the ambience is running.
    std::vector<AudioCall> OneShots() const {
        std::vector<AudioCall> oneShots;
        for (const AudioCall& call : run.Audio().Calls()) {
            if (call.kind == AudioCall::Kind::PlayOneShot) {
                oneShots.push_back(call);
            }
        }
        return oneShots;
    }
    // The frames until the ambience's bed plays `clip`; -1 when it does not within `frames`.
    int FramesUntilBedPlays(const std::string& clip, int frames = 600) {
        const engine::AudioPlayer& bed = *run.Sound().AmbianceAudioSource();
        for (int frame = 0; frame < frames; ++frame) {
            // Looks before ticking, so 0 means the clip was already playing and 1 means a single
            // frame was needed. The default of 600 frames is 10 seconds.
            if (bed.IsPlaying() && bed.Clip() && bed.Clip()->name == clip) {
                return frame;
            }
            run.Tick();
        }
        return -1;
    }
    // Returns the pitch of the play just made: it is read at once, with no tick between, so the
    // last one-shot cannot be one of the ambience's. Needs sound switched on, since otherwise
    // nothing is recorded and there is no last element.
    float PlayToyIntoBox() {
        run.Sound().PlaySoundEffectOnce(run.Clips().ToyJumpToBoxSound(), SoundEffectPitchMode::GetHigherPitch,
                                        "toyJumpToBox");
        return OneShots().back().pitch;
    }

    // Mutable because the const OneShots reads the record through the run's non-const Audio().
    mutable ServicesRun run;
};

TEST_F(SoundManagerTest, ToysJumpingQuicklyIntoABoxRiseInPitchUpToALimitAndStartOverAfterASecond) {
    std::vector<float> pitches;
    for (int i = 0; i < 13; ++i) {
        pitches.push_back(PlayToyIntoBox());
        run.Tick(6); // 0.1 s
    }
    for (int i = 0; i < 13; ++i) {
        // Each play adds 0.025: play 4 is at 1.1, play 10 reaches the limit of 1.25, and plays 11
        // and 12 stay there.
        EXPECT_NEAR(pitches[static_cast<std::size_t>(i)], std::min(1.f + 0.025f * i, 1.25f), 1e-5f)
            << "play " << i;
        EXPECT_LE(pitches[static_cast<std::size_t>(i)], 1.25f);
    }

    run.Tick(50); // 0.1 s + 50 frames: 0.93 s since the last play
    EXPECT_NEAR(PlayToyIntoBox(), 1.25f, 1e-5f) << "under a second apart it keeps rising";
    run.Tick(72); // 1.2 s
    // More than a second of silence drops the key back to the plain pitch, and the next play
    // starts climbing from there again.
    EXPECT_FLOAT_EQ(PlayToyIntoBox(), 1.f);
    EXPECT_NEAR(PlayToyIntoBox(), 1.025f, 1e-5f);
}

TEST_F(SoundManagerTest, RisingPitchIsKeptPerKey) {
    PlayToyIntoBox();
    PlayToyIntoBox();
    run.Sound().PlaySoundEffectOnce(run.Clips().CoinSpawnedSound(), SoundEffectPitchMode::GetHigherPitch,
                                    "coins");
    EXPECT_FLOAT_EQ(OneShots().back().pitch, 1.f);
    // The third play under the toy key is at 1 + 2 * 0.025 = 1.05, so the coin in between neither
    // advanced nor reset it.
    EXPECT_NEAR(PlayToyIntoBox(), 1.05f, 1e-5f);
}

TEST_F(SoundManagerTest, OneShotsTakeTheTwoPlayersInTurnAndOverlap) {
    const SoundConfiguration& clips = run.Clips();
    for (const auto* clip : {&clips.ClawMoveSound(), &clips.ToyGrabSound(), &clips.ClawHitSound(),
                             &clips.ComboSound(), &clips.MergeParticleSound()}) {
        run.Sound().PlaySoundEffectOnce(*clip);
    }
    const std::vector<AudioCall> oneShots = OneShots();
    // An assertion, because the loop below indexes the two expected arrays by the number of
    // recorded calls and they hold five entries.
    ASSERT_EQ(oneShots.size(), 5u);
    EXPECT_EQ(run.Audio().Calls().size(), 5u) << "nothing is stopped: earlier one-shots keep playing";
    // The fixture has played no one-shot before, so the turn starts at player 0.
    const int expectedPlayers[] = {0, 1, 0, 1, 0};
    const char* expectedClips[] = {"ClawMoveSound", "ToyGrabSound", "ClawHitSound", "ComboSound",
                                   "MergeParticleSound"};
    for (std::size_t i = 0; i < oneShots.size(); ++i) {
        EXPECT_EQ(oneShots[i].player, expectedPlayers[i]) << i;
        EXPECT_EQ(oneShots[i].clip, expectedClips[i]);
        EXPECT_FLOAT_EQ(oneShots[i].pitch, 1.f) << "the default pitch";
    }
}

TEST_F(SoundManagerTest, RandomizedPitchVariesWithinAFifthAndReplaysFromItsSeed) {
    // Plays without ticking, so no frame passes between the draws and the sequence depends on the
    // seed alone.
    auto playCoins = [this](int count) {
        std::vector<float> pitches;
        for (int i = 0; i < count; ++i) {
            run.Sound().PlaySoundEffectOnce(run.Clips().CoinCollectedSound(),
                                            SoundEffectPitchMode::Randomized);
            pitches.push_back(OneShots().back().pitch);
        }
        return pitches;
    };
    run.Sound().SeedPitchRandom(42);
    const std::vector<float> first = playCoins(40);
    // More than 30 different values out of 40 rules out a pitch picked from a short list of steps.
    EXPECT_GT(std::set<float>(first.begin(), first.end()).size(), 30u);
    for (float pitch : first) {
        EXPECT_GE(pitch, 0.8f);
        EXPECT_LE(pitch, 1.2f);
    }
    // Together with the upper check this shows that the draws spread towards both ends, not just
    // that they stay inside the range.
    EXPECT_LT(*std::min_element(first.begin(), first.end()), 0.9f);
    EXPECT_GT(*std::max_element(first.begin(), first.end()), 1.1f);
    run.Sound().SeedPitchRandom(42);
    // Compares the floats exactly: the same seed must give the same 40 pitches in the same order.
    EXPECT_EQ(playCoins(40), first);
}

TEST_F(SoundManagerTest, SwitchingSoundOffMutesTheMixerAndSkipsPlaysUntilSwitchedOn) {
    // 0 dB leaves the sound at full level; -80 dB is the mixer's value for silence.
    EXPECT_FLOAT_EQ(run.MasterVolume(), 0.f);
    run.Sound().ToggleSoundEffects(false);
    EXPECT_FLOAT_EQ(run.MasterVolume(), -80.f);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PreferenceStore::Current().GetInt("tarq_sound_effects_enabled", -1), 0);
    run.Sound().PlaySoundEffectOnce(run.Clips().ButtonDownSound());
    run.Tick(300); // long enough for the ambience's clips to be made
    // The whole record is checked, so the skipped button sound and the ambience are both covered:
    // plays are dropped, not merely muted.
    EXPECT_TRUE(run.Audio().Calls().empty()) << "no ambience either";

    run.Sound().ToggleSoundEffects(true);
    EXPECT_FLOAT_EQ(run.MasterVolume(), 0.f);
    EXPECT_EQ(engine::PreferenceStore::Current().GetInt("tarq_sound_effects_enabled", -1), 1);
    run.Sound().PlaySoundEffectOnce(run.Clips().ButtonDownSound());
    ASSERT_EQ(OneShots().size(), 1u);
    EXPECT_EQ(OneShots()[0].clip, "ButtonDownSound");
    // One frame is enough because the 300 frames ticked while switched off already gave the clip
    // time to be made.
    EXPECT_EQ(FramesUntilBedPlays("Daytime"), 1) << "the scene's ambience comes back on the next frame";
}

TEST_F(SoundManagerTest, EachSceneLoopsItsOwnAmbienceOnceItIsMadeWithCallsThatNeverComeRoundTheSame) {
    // The clips are made a slice a frame: the gameplay's bed starts within a few seconds.
    const int frames = FramesUntilBedPlays("Daytime");
    EXPECT_GE(frames, 0);
    // 300 frames are 5 seconds.
    EXPECT_LE(frames, 300);
    EXPECT_TRUE(run.Sound().AmbianceAudioSource()->Loop());

    // Drops the bed's own start from the record, so the loop below can insist that every call
    // belongs to the call player.
    run.Audio().ClearCalls();
    std::set<float> bedPitches, bedGains;
    // Samples the bed once a second for a minute, which gives 60 readings each of pitch and gain.
    for (int second = 0; second < 60; ++second) {
        run.Tick(60);
        bedPitches.insert(run.Sound().AmbianceAudioSource()->Pitch());
        bedGains.insert(run.Sound().AmbianceAudioSource()->DriftGain());
    }
    std::set<float> callPitches, callPans;
    std::set<std::string> callClips;
    int calls = 0;
    for (const AudioCall& call : run.Audio().Calls()) {
        ASSERT_EQ(call.player, AmbienceCallPlayer) << call.clip << ": the bed plays on undisturbed";
        ASSERT_EQ(call.kind, AudioCall::Kind::PlayOneShot);
        ++calls;
        callPitches.insert(call.pitch);
        callPans.insert(call.pan);
        callClips.insert(call.clip);
        EXPECT_LE(std::abs(call.pan), SceneAmbience::CallPanSpread + 1e-6f);
        EXPECT_NEAR(call.pitch, 1.f, SceneAmbience::CallPitchSpread + 1e-6f);
    }
    // Calls between 2.5 and 7 seconds apart give 8 to 25 in a minute: 60 / 7 is an integer
    // division and comes to 8, while 60 / 2.5 is 24, with one more allowed for a call falling at
    // the edge.
    EXPECT_GE(calls, 60 / 7);
    EXPECT_LE(calls, 60 / 2.5 + 1);
    // A set drops duplicates, so equal sizes mean that no two calls shared a pitch.
    EXPECT_EQ(callPitches.size(), static_cast<std::size_t>(calls)) << "each call at a pitch of its own";
    EXPECT_EQ(callPans.size(), static_cast<std::size_t>(calls)) << "and from a place of its own";
    EXPECT_EQ(callClips, (std::set<std::string>{"DaytimeChirp", "DaytimeTrill"}));
    EXPECT_GT(bedPitches.size(), 50u) << "the bed drifts";
    // The drift must cover more than 0.03 yet stay within 0.04 of the plain pitch, so it moves
    // without sounding out of tune.
    EXPECT_GT(*bedPitches.rbegin() - *bedPitches.begin(), 0.03f);
    EXPECT_LE(*bedPitches.rbegin(), 1.04f);
    EXPECT_GE(*bedPitches.begin(), 0.96f);
    EXPECT_GT(*bedGains.rbegin() - *bedGains.begin(), 0.15f) << "and swells";
    EXPECT_GE(*bedGains.begin(), 1.f - SceneAmbience::SwellDepth);
    EXPECT_LE(*bedGains.rbegin(), 1.f);

    // The menu has an ambience of its own, which takes over the bed when it becomes the active scene.
    run.Audio().ClearCalls();
    // Loaded additively, the menu joins the gameplay scene instead of replacing it, so it is the
    // change of active scene that has to switch the ambience.
    engine::Scene& menu = run.engine.Scenes().LoadScene("MainMenu", engine::LoadSceneMode::Additive);
    run.engine.Scenes().SetActiveScene(menu);
    EXPECT_GE(FramesUntilBedPlays("MenuAmbience"), 0);
    ASSERT_FALSE(run.Audio().Calls().empty());
    EXPECT_EQ(run.Audio().Calls().front().kind, AudioCall::Kind::Stop) << "the day's bed stops first";
    EXPECT_EQ(run.Audio().Calls().front().player, AmbiencePlayer);
}

TEST_F(SoundManagerTest, AKeyedLoopPlaysOnceUntilKilledAndAMissingClipIsIgnored) {
    const int playersBefore = run.Audio().LivePlayerCount();
    run.Sound().PlayLoopedSoundEffect(run.Clips().ClawMoveSound(), "claw");
    // The key is already looping, so this call adds neither a player nor a recorded call.
    run.Sound().PlayLoopedSoundEffect(run.Clips().ClawMoveSound(), "claw");
    run.Sound().PlayLoopedSoundEffect(nullptr, "nothing");
    run.Sound().PlaySoundEffectOnce(nullptr);
    ASSERT_EQ(run.Audio().Calls().size(), 1u);
    EXPECT_TRUE(run.Audio().Calls()[0].loop);
    // A loop gets a player of its own instead of one of the two shared by one-shots, and killing
    // it gives that player back.
    EXPECT_EQ(run.Audio().LivePlayerCount(), playersBefore + 1);
    EXPECT_FALSE(run.Sound().HasLoopingSoundEffect("nothing"));

    run.Sound().KillLoopingSoundEffect("claw");
    EXPECT_EQ(run.Audio().Calls().back().kind, AudioCall::Kind::Stop);
    EXPECT_EQ(run.Audio().LivePlayerCount(), playersBefore);
    EXPECT_FALSE(run.Sound().HasLoopingSoundEffect("claw"));
    run.Sound().KillLoopingSoundEffect("claw");
    // One play and one stop: killing a key that is no longer looping records nothing.
    EXPECT_EQ(run.Audio().Calls().size(), 2u);
}

// Gives a case a preferences file on disk that outlasts a single run. The directory is cleared
// before and after, so nothing stored by an earlier test process is read.
class SwitchesAcrossRuns : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side from sharing a file.
        _directory =
            std::filesystem::temp_directory_path() / ("clawline-services-" + std::to_string(getpid()));
        std::filesystem::remove_all(_directory);
    }
    // The runs are locals of the test body, so they are destroyed before their files are removed
    // here.
    void TearDown() override { std::filesystem::remove_all(_directory); }
    std::string File() const { return (_directory / "preferences.sqlite3").string(); }

private:
    std::filesystem::path _directory;
};

TEST_F(SwitchesAcrossRuns, BothSwitchesStartOnAndStayOffAfterARestart) {
    {
        // The inner block ends the first run before the second starts, so the two never have the
        // file or the singletons at the same time.
        ServicesRun first(File());
        first.Tick();
        EXPECT_TRUE(first.Sound().SoundsEffectsEnabled());
        // The switch is stored on the first start, before anyone toggles it.
        EXPECT_TRUE(engine::PreferenceStore::Current().HasKey("tarq_sound_effects_enabled"));
        EXPECT_TRUE(HapticController::Instance()->HapticEnabled());
        HapticController::Instance()->PlayLightHaptic();
        EXPECT_EQ(first.Haptics().Calls().size(), 1u);

        first.Sound().ToggleSoundEffects(false);
        HapticController::Instance()->ToggleHaptic(false);
    }
    ServicesRun second(File());
    // Read before any tick: the stored switches are known as soon as the run has booted, while the
    // mixer follows on the first frame.
    EXPECT_FALSE(second.Sound().SoundsEffectsEnabled());
    EXPECT_FALSE(HapticController::Instance()->HapticEnabled());
    second.Tick();
    EXPECT_FLOAT_EQ(second.MasterVolume(), -80.f) << "the stored switch reaches the mixer on the first frame";
    second.Sound().PlaySoundEffectOnce(second.Clips().ButtonDownSound());
    HapticController::Instance()->PlayLightHaptic();
    EXPECT_TRUE(second.Audio().Calls().empty());
    EXPECT_TRUE(second.Haptics().Calls().empty());

    HapticController::Instance()->ToggleHaptic(true);
    HapticController::Instance()->PlayLightHaptic();
    // The count is 1 because the earlier attempt, made while switched off, left no call behind.
    EXPECT_EQ(second.Haptics().Calls().size(), 1u);
}

TEST(HapticController, EachOperationPlaysItsPresetOnlyWhileSwitchedOn) {
    ServicesRun run;
    using Play = void (HapticController::*)();
    // Pairs each member function with its preset, so one loop can put all six through the same on
    // and off steps.
    const std::pair<Play, engine::HapticPreset> cases[] = {
        {&HapticController::PlayLightHaptic, engine::HapticPreset::LightImpact},
        {&HapticController::PlayMediumHaptic, engine::HapticPreset::MediumImpact},
        {&HapticController::PlayHardHaptic, engine::HapticPreset::HeavyImpact},
        {&HapticController::PlayFailHaptic, engine::HapticPreset::Failure},
        {&HapticController::PlaySuccessHaptic, engine::HapticPreset::Success},
        {&HapticController::PlayComboHaptic, engine::HapticPreset::Combo}};
    HapticController& haptics = *HapticController::Instance();
    for (const auto& [play, preset] : cases) {
        run.Tick(30); // the pattern before has played out
        run.Haptics().ClearCalls();
        (haptics.*play)();
        ASSERT_EQ(run.Haptics().Calls().size(), 1u);
        EXPECT_EQ(run.Haptics().Calls()[0].preset, preset);

        haptics.SetHapticEnabled(false);
        (haptics.*play)();
        EXPECT_EQ(run.Haptics().Calls().size(), 1u) << "switched off: no pulse";
        // Switched back on for the next case, which expects its first pulse to play.
        haptics.SetHapticEnabled(true);
    }
    // The default preferences are in memory and new to this run, so the key could only exist if
    // SetHapticEnabled had written it.
    EXPECT_FALSE(engine::PreferenceStore::Current().HasKey("tarq_haptic_enabled"))
        << "only the toggle saves the switch";
}

} // namespace
} // namespace clawline::game
