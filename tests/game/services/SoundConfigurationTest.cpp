/*
 * Checks the game's authored sound clips as signals, without an engine run. The clips are loaded
 * from the configuration once and shared read-only by the cases, which measure peak, loudness and
 * zero-crossing rate over chosen time windows. Most bounds compare one window or clip with
 * another, so the sounds can be retuned as long as their character holds. The last case works on
 * edited copies of the JSON and checks the error messages that loading gives.
 */
#include "game/services/SoundConfiguration.hpp"

#include "engine/audio/AudioTestSignals.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace clawline::game {
namespace {

using engine::testing::CrossingRate;
using engine::testing::Loudness;

// The ambiences' clips: soft beds and the calls over them, below every effect.
bool IsAmbience(std::size_t index) {
    // Relies on the order of the clip names: from DaytimeChirpIndex to the end there are only
    // ambience clips, with the daytime bed standing apart earlier. An effect added at the end
    // would be taken for an ambience and held to the wrong limits.
    return index == SoundConfiguration::DaytimeIndex || index >= SoundConfiguration::DaytimeChirpIndex;
}

// The game's own clips, rendered once for all the cases below.
const SoundConfiguration& GameClips() {
    // A function-local static is built on the first call and lives until the process ends, so the
    // returned reference stays valid in every case. If loading throws, the next call tries again.
    static const SoundConfiguration clips =
        SoundConfiguration::Load(engine::AssetNode::ReadFile("SoundConfiguration.json"));
    return clips;
}

TEST(SoundConfiguration, EveryClipIsAudibleAndHasItsAuthoredLength) {
    const SoundConfiguration& clips = GameClips();
    for (std::size_t i = 0; i < SoundConfiguration::ClipNames.size(); ++i) {
        const auto& clip = clips.Clips()[i];
        ASSERT_TRUE(clip) << SoundConfiguration::ClipNames[i];
        EXPECT_EQ(clip->name, SoundConfiguration::ClipNames[i]);
        // One sample for each tick of the sample rate, rounded to the nearest: 0.25 s at 48000 Hz
        // would be 12000 samples. Rounding keeps a product that lands just under a whole number
        // from losing a sample.
        EXPECT_EQ(clip->samples.size(),
                  static_cast<std::size_t>(std::lround(clips.AuthoredDurations()[i] * clip->sampleRate)));
        // Ambiences are allowed to be quieter, with a peak above 0.1 against 0.2 for effects. The
        // upper limit of 1 is full scale.
        EXPECT_GT(engine::testing::Peak(*clip), IsAmbience(i) ? 0.1f : 0.2f) << clip->name;
        EXPECT_LE(engine::testing::Peak(*clip), 1.f) << clip->name;
        // Loudness over the whole length catches a clip that is nearly silent but for one spike,
        // which the peak alone would let through.
        EXPECT_GT(Loudness(*clip, 0.0, clip->Duration()), 0.02) << clip->name;
        for (float sample : clip->samples) {
            // An assertion, so that the first bad sample ends the test instead of reporting
            // thousands.
            ASSERT_TRUE(std::isfinite(sample)) << clip->name;
        }
    }
}

TEST(SoundConfiguration, TheAmbiencesRunLongWithoutARepeatingBeatAndSitBelowEveryEffect) {
    const SoundConfiguration& clips = GameClips();
    for (const auto* bed : {&clips.Daytime(), &clips.MenuAmbience()}) {
        const engine::AudioClip& ambience = **bed;
        SCOPED_TRACE(ambience.name);
        EXPECT_GE(ambience.Duration(), 15.0) << "a short loop is heard coming round";
        // Loudness in windows of a second: no second of the clip sounds the same as the one eight seconds on.
        int alike = 0;
        // Both windows must fit in the clip: at exactly 15 s the start runs from 0 to 6, which
        // gives seven comparisons, the last one between seconds 6 to 7 and 14 to 15.
        for (double at = 0.0; at + 9.0 <= ambience.Duration(); at += 1.0) {
            alike +=
                std::abs(Loudness(ambience, at, at + 1.0) - Loudness(ambience, at + 8.0, at + 9.0)) < 1e-4
                    ? 1
                    : 0;
        }
        EXPECT_EQ(alike, 0);
        // The jump where the end meets the start is measured against the largest step found within
        // the clip itself, so a lively clip may have a larger seam than a smooth one. The small
        // constant leaves room for rounding when the steps are tiny.
        EXPECT_LE(engine::testing::SeamStep(ambience), 1.5f * engine::testing::LargestStep(ambience) + 1e-4f)
            << "the ambience loops without a click";
    }
    float loudestAmbience = 0.f;
    // Starts at full scale, the highest peak the clips may have, so the first effect at or below
    // it sets the value.
    float quietestEffect = 1.f;
    for (std::size_t i = 0; i < SoundConfiguration::ClipNames.size(); ++i) {
        const float peak = engine::testing::Peak(*clips.Clips()[i]);
        if (IsAmbience(i)) {
            loudestAmbience = std::max(loudestAmbience, peak);
        } else {
            quietestEffect = std::min(quietestEffect, peak);
        }
    }
    EXPECT_LT(loudestAmbience, quietestEffect);
}

TEST(SoundConfiguration, TheClawsWhooshIsABandOfAirWithoutHiss) {
    const engine::AudioClip& whoosh = *GameClips().ClawMoveSound();
    // Noise crosses zero about as often as its highest frequencies: white noise some 20,000 times a second.
    EXPECT_LT(CrossingRate(whoosh, 0.05, 0.3), 2500.0);
    EXPECT_GT(CrossingRate(whoosh, 0.05, 0.3), 500.0) << "still air, not a hum";
}

TEST(SoundConfiguration, EachPropertyGivesTheClipOfItsName) {
    const SoundConfiguration& c = GameClips();
    // Holding the address of each clip works because the accessors return references into the
    // shared configuration. Two accessors that were swapped would both show up here by name.
    const std::pair<const SoundConfiguration::Clip*, const char*> cases[] = {
        {&c.Daytime(), "Daytime"},
        {&c.CoinCollectedSound(), "CoinCollectedSound"},
        {&c.CoinSpawnedSound(), "CoinSpawnedSound"},
        {&c.NewFeatureSound(), "NewFeatureSound"},
        {&c.LevelFailedSound(), "LevelFailedSound"},
        {&c.LevelSuccessfulSound(), "LevelSuccessfulSound"},
        {&c.ButtonDownSound(), "ButtonDownSound"},
        {&c.ButtonUpSound(), "ButtonUpSound"},
        {&c.BoxDisposedSound(), "BoxDisposedSound"},
        {&c.ClawMoveSound(), "ClawMoveSound"},
        {&c.ComboSound(), "ComboSound"},
        {&c.MergeParticleSound(), "MergeParticleSound"},
        {&c.ToyGrabSound(), "ToyGrabSound"},
        {&c.ToyJumpToBoxSound(), "ToyJumpToBoxSound"},
        {&c.ClawHitSound(), "ClawHitSound"},
        {&c.DaytimeChirp(), "DaytimeChirp"},
        {&c.DaytimeTrill(), "DaytimeTrill"},
        {&c.MenuAmbience(), "MenuAmbience"},
        {&c.MenuChime(), "MenuChime"}};
    for (const auto& [clip, name] : cases) {
        EXPECT_EQ((*clip)->name, name);
    }
}

TEST(SoundConfiguration, TheClipsSoundLikeWhatTheyName) {
    const SoundConfiguration& c = GameClips();
    const engine::AudioClip& pop = *c.ToyJumpToBoxSound();
    // Crossings a second stand in for pitch. Comparing a late window with an early one tests the
    // direction of the glide and leaves the actual notes free.
    EXPECT_GT(CrossingRate(pop, 0.06, 0.085), 1.5 * CrossingRate(pop, 0.01, 0.035)) << "a pop rises";
    EXPECT_LT(pop.Duration(), 0.2f);

    const engine::AudioClip& lose = *c.LevelFailedSound();
    EXPECT_LT(CrossingRate(lose, 1.3, 1.6), 0.8 * CrossingRate(lose, 0.05, 0.3)) << "losing falls";
    EXPECT_GT(lose.Duration(), 1.f);

    const engine::AudioClip& win = *c.LevelSuccessfulSound();
    EXPECT_GT(CrossingRate(win, 0.6, 1.0), 1.5 * CrossingRate(win, 0.02, 0.1)) << "the jingle climbs";

    // A ratio again: if the click crossed zero 4000 times a second, the thud would have to stay
    // under 1000.
    EXPECT_LT(CrossingRate(*c.BoxDisposedSound(), 0.0, 0.25),
              0.25 * CrossingRate(*c.ButtonDownSound(), 0.0, 0.04))
        << "a thud is low, a click is bright";
    EXPECT_LT(c.ButtonDownSound()->Duration(), 0.1f);
    EXPECT_LT(c.ButtonUpSound()->Duration(), 0.1f);

    const engine::AudioClip& whoosh = *c.ClawMoveSound();
    EXPECT_GT(Loudness(whoosh, 0.1, 0.2), 2.0 * Loudness(whoosh, 0.0, 0.02)) << "a whoosh swells";
    EXPECT_GT(Loudness(whoosh, 0.1, 0.2), 2.0 * Loudness(whoosh, 0.33, 0.36)) << "and fades";

    const engine::AudioClip& ambience = *c.Daytime();
    EXPECT_LT(engine::testing::Peak(ambience), 0.5f) << "soft";
}

TEST(SoundConfiguration, AMissingOrUnknownClipFailsNamingTheFileAndField) {
    // Each broken configuration starts from a copy of the real one and differs in a single place,
    // so the error can only come from that place.
    engine::Json json = engine::AssetNode::ReadFile("SoundConfiguration.json").Raw();
    engine::Json missing = json;
    missing.erase("ClawHitSound");
    engine::Json extra = json;
    extra["ClawSound"] = json["ClawHitSound"];
    engine::Json bad = json;
    // Changes the second voice, so the message must carry the right index in the path, not just
    // the clip's name.
    bad["ComboSound"]["voices"][1]["waveform"] = "chime";
    const std::pair<engine::Json, const char*> cases[] = {
        {missing, "sounds.json: ClawHitSound: missing field"},
        {extra, "sounds.json: ClawSound: not a clip of the game"},
        {bad, "sounds.json: ComboSound.voices[1].waveform: unknown waveform \"chime\""}};
    for (const auto& [config, message] : cases) {
        try {
            // The name given here is only a label for the messages; no file called sounds.json is
            // read.
            SoundConfiguration::Load(engine::AssetNode::FromJson(config, "sounds.json"));
            ADD_FAILURE() << "no error for " << message;
        } catch (const engine::AssetException& error) {
            // Searching backwards from position 0 can only match at the start, so this asks
            // whether the message begins with the expected text. Anything that follows it is
            // allowed.
            EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << error.what();
        }
    }
}

} // namespace
} // namespace clawline::game
