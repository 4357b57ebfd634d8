/*
 * Renders small recipes through ClipSynthesis and checks the samples by measurement: pitch by zero
 * crossings, level by loudness and peak, and clicks by the step between samples. The rendering
 * tests mostly start from OneVoice and Tone, change the fields under test and render the result in
 * one go with Synthesize. The recipe tests go from JSON text through an AssetNode to a ClipRecipe,
 * or to an error naming the field, and render nothing. The last test renders the same recipe in
 * slices with ClipBuild, calling Advance until Done and then Finish, and expects the very samples
 * that Synthesize gives.
 */
#include "engine/audio/ClipSynthesis.hpp"

#include "engine/audio/AudioTestSignals.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace clawline::engine {
namespace {

using testing::CrossingRate;
using testing::Loudness;

// Fields not set here keep the recipe's defaults; a test that needs a certain sample rate, peak or
// crossfade sets it on the result.
ClipRecipe OneVoice(const Voice& voice, float duration = 1.f) {
    ClipRecipe recipe;
    recipe.duration = duration;
    recipe.voices = {voice};
    return recipe;
}

// The envelope stays at its default, so a test that compares levels sample by sample has to set a
// flat one itself.
Voice Tone(Waveform waveform, float frequency) {
    Voice voice;
    voice.waveform = waveform;
    voice.frequency = frequency;
    return voice;
}

// One second of a 441 Hz tone holds 441 rising crossings; the tolerance of 2 leaves room for a
// cycle cut off at either end.
TEST(ClipSynthesis, EveryToneWaveformSoundsAtItsFrequency) {
    for (Waveform waveform : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw}) {
        const AudioClip clip = ClipSynthesis::Synthesize(OneVoice(Tone(waveform, 441.f)), "tone");
        EXPECT_NEAR(CrossingRate(clip, 0.0, 1.0), 441.0, 2.0) << static_cast<int>(waveform);
    }
}

TEST(ClipSynthesis, PartialsAddOvertonesAboveTheFundamental) {
    Voice voice = Tone(Waveform::Sine, 200.f);
    // The partial at four times the pitch outweighs the fundamental 1 to 0.3, so the sum changes
    // sign with the overtone: about 800 rising crossings a second against 200 for the pure tone,
    // well over the 300 asked for.
    voice.partials = {{1.f, 0.3f}, {4.f, 1.f}};
    const AudioClip withOvertone = ClipSynthesis::Synthesize(OneVoice(voice), "bell");
    const AudioClip pure = ClipSynthesis::Synthesize(OneVoice(Tone(Waveform::Sine, 200.f)), "pure");
    EXPECT_GT(CrossingRate(withOvertone, 0.0, 1.0), 1.5 * CrossingRate(pure, 0.0, 1.0));
}

TEST(ClipSynthesis, ASweepGlidesFromItsStartToItsEndFrequency) {
    Voice voice = Tone(Waveform::Sine, 200.f);
    voice.endFrequency = 800.f;
    const AudioClip clip = ClipSynthesis::Synthesize(OneVoice(voice), "sweep");
    // The glide is even in pitch, not in hertz: the frequency at time t is 200 * 4^t. Each window
    // is compared with its middle, about 214 Hz at 0.05 s and 746 Hz at 0.95 s. One crossing more
    // or less in a 0.1 s window shifts the rate by 10 Hz, hence the wide tolerances.
    EXPECT_NEAR(CrossingRate(clip, 0.0, 0.1), 200.0 * std::pow(4.0, 0.05), 20.0);
    EXPECT_NEAR(CrossingRate(clip, 0.9, 1.0), 200.0 * std::pow(4.0, 0.95), 40.0);
}

TEST(ClipSynthesis, TheEnvelopeRisesDecaysHoldsAndReleases) {
    // Attack, decay, sustain level and release, in that order.
    const Envelope envelope{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float time, length, expected;
    };
    // With a length of 1 the release starts at 0.8, so 0.9 is halfway down from 0.5 to 0. At 0.15
    // the decay is halfway from 1 to 0.5. In a length of 0.32 the stages need 0.4 in all and
    // shrink to 0.08, 0.08 and 0.16: 0.04 is mid-attack, 0.16 ends the decay and starts the
    // release, 0.24 is mid-release. Times outside the sound give 0.
    const Case cases[] = {{0.f, 1.f, 0.f},
                          {0.05f, 1.f, 0.5f},
                          {0.1f, 1.f, 1.f},
                          {0.15f, 1.f, 0.75f},
                          {0.5f, 1.f, 0.5f},
                          {0.9f, 1.f, 0.25f},
                          {1.f, 1.f, 0.f},
                          {-0.1f, 1.f, 0.f},
                          // too short for all three: each shrinks to 0.8 of itself
                          {0.04f, 0.32f, 0.5f},
                          {0.16f, 0.32f, 0.5f},
                          {0.24f, 0.32f, 0.25f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(ClipSynthesis::EnvelopeLevel(envelope, c.time, c.length), c.expected, 1e-4f)
            << "at " << c.time << " of " << c.length;
    }
}

TEST(ClipSynthesis, AClipHasItsAuthoredLengthAndPeak) {
    ClipRecipe recipe = OneVoice(Tone(Waveform::Saw, 300.f), 0.37f);
    recipe.sampleRate = 22050;
    recipe.peak = 0.6f;
    const AudioClip clip = ClipSynthesis::Synthesize(recipe, "ToyGrabSound");
    EXPECT_EQ(clip.name, "ToyGrabSound");
    EXPECT_EQ(clip.sampleRate, 22050);
    // The sample count is rounded, not cut: 0.37 * 22050 is 8158.5, which gives 8159.
    EXPECT_EQ(clip.samples.size(), static_cast<std::size_t>(std::lround(0.37 * 22050)));
    EXPECT_NEAR(testing::Peak(clip), 0.6f, 1e-6f);
}

TEST(ClipSynthesis, ALoopingClipHasNoSeamWhereItComesRound) {
    // 10.25 cycles: without the fold, the loop jumps from the crest of the wave back to its start.
    Voice voice = Tone(Waveform::Sine, 100.f);
    // Full level from the first sample to the last. A release would fade the end towards zero and
    // hide the jump that this test needs in the plain clip.
    voice.envelope = {0.f, 0.f, 1.f, 0.f};
    ClipRecipe recipe = OneVoice(voice, 0.1025f);
    const AudioClip plain = ClipSynthesis::Synthesize(recipe, "plain");
    recipe.loopCrossfade = 0.02f;
    const AudioClip looped = ClipSynthesis::Synthesize(recipe, "looped");
    // Shows first that the jump is there without the crossfade, as otherwise the check on the
    // looped clip would prove nothing.
    EXPECT_GT(testing::SeamStep(plain), 5.f * testing::LargestStep(plain));
    EXPECT_LE(testing::SeamStep(looped), 1.5f * testing::LargestStep(looped));
    // The crossfade must not change the length: the loop still lasts as long as authored.
    EXPECT_EQ(looped.samples.size(), plain.samples.size());
}

TEST(ClipSynthesis, NoiseIsTheSameForTheSameSeedAndFilteringDarkensIt) {
    Voice noise;
    noise.waveform = Waveform::Noise;
    noise.seed = 5;
    const AudioClip first = ClipSynthesis::Synthesize(OneVoice(noise), "a");
    const AudioClip again = ClipSynthesis::Synthesize(OneVoice(noise), "b");
    // Only the samples are compared, since the two clips carry different names.
    EXPECT_EQ(first.samples, again.samples);
    noise.seed = 6;
    EXPECT_NE(ClipSynthesis::Synthesize(OneVoice(noise), "c").samples, first.samples);
    // The seed is still 6 here while the clip compared with has 5. That does not matter, as
    // brightness is compared and not single samples.
    noise.lowPass = 300.f;
    EXPECT_LT(CrossingRate(ClipSynthesis::Synthesize(OneVoice(noise), "d"), 0.0, 1.0),
              0.2 * CrossingRate(first, 0.0, 1.0));
}

TEST(ClipSynthesis, TremoloSwellsAndFadesOnItsCosineThroughALongClip) {
    // A square wave is the level itself at every sample, so the tremolo's swell shows sample by sample.
    Voice voice = Tone(Waveform::Square, 100.f);
    // A flat envelope leaves the tremolo as the only thing that changes the level.
    voice.envelope = {0.f, 0.f, 1.f, 0.f};
    // One swell takes about 13.5 s, so the 27 s clip holds two. Its level falls from 1 to 0.65 and
    // comes back each time.
    voice.tremoloRate = 0.0741f;
    voice.tremoloDepth = 0.35f;
    ClipRecipe recipe = OneVoice(voice, 27.f);
    // A peak of 0 leaves the samples unscaled; levelling to any other peak would shift them all
    // away from the cosine below.
    recipe.peak = 0.f;
    const AudioClip clip = ClipSynthesis::Synthesize(recipe, "swell");
    // 997 leaves 5 when divided by 16, so the samples looked at pass through every position within
    // the 16-sample steps and not just their starts.
    for (std::size_t i = 0; i < clip.samples.size(); i += 997) {
        const double t = static_cast<double>(i) / clip.sampleRate;
        const double level = 1.0 - 0.35 * 0.5 * (1.0 - std::cos(6.283185307179586 * voice.tremoloRate * t));
        // The level is set every 16 samples: within 1e-4 of the cosine, and no drift over the 27 s.
        ASSERT_NEAR(std::abs(clip.samples[i]), level, 1e-4) << "at " << t << " s";
    }
}

TEST(ClipSynthesis, ARepeatedVoiceSoundsAtEachRepeatAndIsSilentBetween) {
    Voice chirp = Tone(Waveform::Sine, 3000.f);
    chirp.duration = 0.05f;
    chirp.repeat = 3;
    chirp.repeatInterval = 0.2f;
    // In semitones: the chirps sound at 3000, 6000 and 12000 Hz.
    chirp.repeatPitchStep = 12.f;
    const AudioClip clip = ClipSynthesis::Synthesize(OneVoice(chirp), "birds");
    for (int r = 0; r < 3; ++r) {
        const double start = 0.2 * r;
        // The window keeps 0.01 s away from both ends of the 0.05 s chirp, where the envelope may
        // still be rising or falling.
        EXPECT_GT(Loudness(clip, start + 0.01, start + 0.04), 0.1) << "chirp " << r;
        // Exactly zero, not merely quiet: nothing may be added to the samples between repeats.
        EXPECT_EQ(Loudness(clip, start + 0.06, start + 0.19), 0.0) << "after chirp " << r;
    }
    EXPECT_NEAR(CrossingRate(clip, 0.4, 0.45), 4.0 * CrossingRate(clip, 0.0, 0.05), 700.0)
        << "two octaves up by the third chirp";
}

TEST(ClipSynthesis, NoteNamesGiveTheirFrequencies) {
    // Frequencies are in equal temperament from A4: C#5 lies 4 semitones above, 440 * 2^(4/12) =
    // 554.365. A name takes a capital letter from A to G, an optional # or b and a single octave
    // digit; anything else gives 0 and no exception.
    const std::pair<const char*, float> cases[] = {{"A4", 440.f},     {"C4", 261.626f}, {"C#5", 554.365f},
                                                   {"Eb3", 155.563f}, {"H4", 0.f},      {"A", 0.f},
                                                   {"A10", 0.f},      {"a4", 0.f}};
    for (const auto& [note, frequency] : cases) {
        EXPECT_NEAR(ClipSynthesis::NoteFrequency(note), frequency, 0.01f) << note;
    }
}

TEST(ClipSynthesis, ABadRecipeFailsNamingTheFileAndField) {
    // The messages give the file, then the path to the field with the voice's index, then the
    // reason. The two voices of 30 s with 64 repeats are each within their own limits; together
    // they make 2 * 64 * 30 = 3840 s, which only the limit on the whole clip refuses.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"voices": [{}]})", "clip.json: duration: missing field"},
        {R"({"duration": 0, "voices": [{}]})", "clip.json: duration: must be above 0"},
        {R"({"duration": 1, "voices": []})", "clip.json: voices: a clip needs at least one voice"},
        {R"({"duration": 1, "voices": [{"waveform": "sawtooth"}]})",
         "clip.json: voices[0].waveform: unknown waveform \"sawtooth\""},
        {R"({"duration": 1, "voices": [{}, {"frequncy": 300}]})",
         "clip.json: voices[1].frequncy: unknown field"},
        {R"({"duration": 1, "voices": [{"note": "E#"}]})", "clip.json: voices[0].note: not a note name"},
        {R"({"duration": 1, "voices": [{"envelope": {"sustain": 2}}]})",
         "clip.json: voices[0].envelope.sustain: must be between 0 and 1"},
        {R"({"duration": 1e9, "voices": [{}]})",
         "clip.json: duration: must be at most 30 seconds, got 1e+09"},
        {R"({"duration": 1, "voices": [{"repeat": 0}]})",
         "clip.json: voices[0].repeat: 0 is out of range; expected 1 to 64"},
        {R"({"duration": 1, "voices": [{"repeat": 2000000000}]})",
         "clip.json: voices[0].repeat: 2000000000 is out of range; expected 1 to 64"},
        {R"({"duration": 30, "voices": [{"repeat": 64}, {"repeat": 64}]})",
         "clip.json: voices: the voices and their repeats sound for 3840 s in all; a clip renders at most "
         "120"},
        {R"({"duration": 1, "voices": [{"start": 1e30}]})",
         "clip.json: voices[0].start: must be between 0 and 30, got 1e+30"},
        {R"({"duration": 1, "voices": [{"gain": "loud"}]})", "clip.json: voices[0].gain: expected a number"},
    };
    for (const auto& [json, message] : cases) {
        try {
            ClipSynthesis::ReadRecipe(AssetNode::FromJson(Json::parse(json), "clip.json"));
            // Records the failure and goes on, so one accepted recipe does not keep the remaining
            // cases from running.
            ADD_FAILURE() << "no error for " << json;
        } catch (const AssetException& error) {
            // Searching backwards from position 0 can match only at the very start, so the error
            // must begin with the expected text but may say more after it.
            EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << error.what();
        }
    }
}

TEST(ClipSynthesis, ARecipeReadsAsAuthored) {
    const ClipRecipe recipe = ClipSynthesis::ReadRecipe(AssetNode::FromJson(Json::parse(R"({
        "duration": 0.5, "sampleRate": 22050, "peak": 0.5, "loopCrossfade": 0.1,
        "voices": [{"waveform": "triangle", "note": "A4", "endNote": "A5", "start": 0.1, "duration": 0.2,
                    "partials": [{"ratio": 2, "gain": 0.5}], "envelope": {"attack": 0.01, "decay": 0.02,
                    "sustain": 0.3, "release": 0.04}, "gain": 0.7, "lowPass": 900, "endLowPass": 300,
                    "highPass": 50, "vibratoRate": 5, "vibratoDepth": 0.5, "tremoloRate": 2,
                    "tremoloDepth": 0.4, "repeat": 2, "repeatInterval": 0.15, "repeatPitchStep": -2,
                    "repeatGainStep": 0.5, "seed": 9}]})"),
                                                                            "clip.json"));
    EXPECT_FLOAT_EQ(recipe.duration, 0.5f);
    EXPECT_EQ(recipe.sampleRate, 22050);
    EXPECT_FLOAT_EQ(recipe.peak, 0.5f);
    EXPECT_FLOAT_EQ(recipe.loopCrossfade, 0.1f);
    // Stops the test here if the count is wrong, since the next line would read past the end of
    // the list.
    ASSERT_EQ(recipe.voices.size(), 1u);
    const Voice& voice = recipe.voices[0];
    EXPECT_EQ(voice.waveform, Waveform::Triangle);
    // The recipe gives notes, the voice holds hertz: A4 becomes 440 and A5, an octave up, 880.
    EXPECT_FLOAT_EQ(voice.frequency, 440.f);
    EXPECT_FLOAT_EQ(voice.endFrequency, 880.f);
    EXPECT_FLOAT_EQ(voice.start, 0.1f);
    EXPECT_FLOAT_EQ(voice.duration, 0.2f);
    ASSERT_EQ(voice.partials.size(), 1u);
    EXPECT_FLOAT_EQ(voice.partials[0].ratio, 2.f);
    EXPECT_FLOAT_EQ(voice.partials[0].gain, 0.5f);
    EXPECT_FLOAT_EQ(voice.envelope.attack, 0.01f);
    EXPECT_FLOAT_EQ(voice.envelope.decay, 0.02f);
    EXPECT_FLOAT_EQ(voice.envelope.sustain, 0.3f);
    EXPECT_FLOAT_EQ(voice.envelope.release, 0.04f);
    EXPECT_FLOAT_EQ(voice.gain, 0.7f);
    EXPECT_FLOAT_EQ(voice.lowPass, 900.f);
    EXPECT_FLOAT_EQ(voice.endLowPass, 300.f);
    EXPECT_FLOAT_EQ(voice.highPass, 50.f);
    EXPECT_FLOAT_EQ(voice.vibratoRate, 5.f);
    EXPECT_FLOAT_EQ(voice.vibratoDepth, 0.5f);
    EXPECT_FLOAT_EQ(voice.tremoloRate, 2.f);
    EXPECT_FLOAT_EQ(voice.tremoloDepth, 0.4f);
    EXPECT_EQ(voice.repeat, 2);
    EXPECT_FLOAT_EQ(voice.repeatInterval, 0.15f);
    EXPECT_FLOAT_EQ(voice.repeatPitchStep, -2.f);
    EXPECT_FLOAT_EQ(voice.repeatGainStep, 0.5f);
    EXPECT_EQ(voice.seed, 9u);
}

// A long looping clip of several voices (noise, a filtered tone with vibrato, a repeated chirp).
ClipRecipe LoopingBed() {
    ClipRecipe recipe;
    recipe.duration = 2.f;
    recipe.loopCrossfade = 0.3f;
    recipe.peak = 0.5f;
    Voice wind;
    wind.waveform = Waveform::Noise;
    wind.lowPass = 400.f;
    wind.tremoloRate = 0.5f;
    wind.tremoloDepth = 0.4f;
    Voice hum = Tone(Waveform::Saw, 110.f);
    hum.lowPass = 900.f;
    hum.endLowPass = 300.f;
    hum.vibratoRate = 5.f;
    hum.vibratoDepth = 0.3f;
    Voice chirp = Tone(Waveform::Sine, 3000.f);
    // The chirps start at 1.9, 2.05 and 2.2 s. The last ends at 2.3 s, which is the 2 s clip plus
    // its 0.3 s crossfade, so it fills the folded tail to the end.
    chirp.start = 1.9f;
    chirp.duration = 0.1f;
    chirp.repeat = 3;
    chirp.repeatInterval = 0.15f; // the last one runs past the loop point and folds over the head
    recipe.voices = {wind, hum, chirp};
    return recipe;
}

TEST(ClipBuild, ASlicedBuildDoesItsBudgetEachStepAndGivesTheSameSamplesAsOneGo) {
    const AudioClip whole = ClipSynthesis::Synthesize(LoopingBed(), "bed");
    // The budgets cut the work at unrelated places inside the voices, so the samples agree only if
    // each step picks up exactly where the one before stopped.
    for (std::size_t budget : {std::size_t{1000}, std::size_t{44100}, std::size_t{123457}}) {
        SCOPED_TRACE(budget);
        ClipBuild build(LoopingBed(), "bed");
        const std::size_t total = build.TotalWork();
        EXPECT_GE(total, 3 * whole.samples.size()) << "every voice sample, the fold and the levelling count";
        std::size_t steps = 0;
        while (!build.Done()) {
            // Only the last step may do less than its budget, so the amount done is checked while
            // work remains.
            const std::size_t before = build.WorkLeft();
            build.Advance(budget);
            ++steps;
            if (!build.Done()) {
                ASSERT_EQ(before - build.WorkLeft(), budget) << "a step does what it is given, no more";
            }
            // Also ends the loop if a step should make no headway, which would otherwise run for
            // ever.
            ASSERT_LE(steps, total / budget + 1);
        }
        // Division rounded up: a total of 2500 at 1000 a step would take (2500 + 999) / 1000 = 3
        // steps.
        EXPECT_EQ(steps, (total + budget - 1) / budget);
        const AudioClip sliced = build.Finish();
        EXPECT_EQ(sliced.name, "bed");
        ASSERT_EQ(sliced.samples.size(), whole.samples.size());
        // Compared bit for bit and without tolerance, so slicing may not even change the rounding.
        EXPECT_EQ(sliced.samples, whole.samples);
    }
    EXPECT_NEAR(testing::Peak(whole), 0.5f, 1e-6f);
}

} // namespace
} // namespace clawline::engine
