/*
 * Turns a recipe node into a checked ClipRecipe and note names into frequencies; no sound is made
 * here. ReadRecipe reads the clip's own fields first, since the duration bounds what follows, then
 * hands each voice node to ReadVoice, which builds on the small typed readers. The first bad value
 * ends the reading through Fail on the node at fault, and the code after such a call counts on
 * Fail not returning. The limits keep memory and rendering time bounded before ClipBuild sees the
 * recipe.
 */
#include "engine/audio/ClipSynthesis.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>

namespace clawline::engine {
namespace {

// Fails on a member the reader does not know: a misspelt field would otherwise be silently ignored.
void RequireKnownFields(const AssetNode& node, std::initializer_list<std::string_view> known) {
    // Checked first, because the loop below walks the members of an object.
    if (!node.IsObject()) {
        node.Fail("expected an object");
    }
    for (const auto& [key, value] : node.Raw().items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            node[key].Fail("unknown field");
        }
    }
}

// Used as the upper bound where a field has no natural one: it is still enforced, but ReadFloat
// leaves it out of the message.
constexpr float Large = 1e6f;
// Every clip of the game is a few seconds long; a longer recipe is a slip that would take the memory of
// minutes of samples.
constexpr float LongestClip = 30.f;
// With MostVoices this bounds a clip to 32 * 64 = 2048 soundings.
constexpr int MostRepeats = 64;
constexpr std::size_t MostVoices = 32;
// Seconds of sound of all voices and their repeats together: what rendering costs at start-up.
constexpr double MostSoundingSeconds = 120.0;

// A stream drops trailing zeros, so 30.f reads "30" in a message where std::to_string would give
// "30.000000".
std::string Shown(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Both bounds are allowed values. A sustain of 1.5 fails with "must be between 0 and 1, got 1.5",
// a gain of -1 with "must be at least 0, got -1".
float ReadFloat(const AssetNode& node, std::string_view key, float fallback, float low, float high) {
    const float value = node.Get<float>(key, fallback);
    if (value < low || value > high) {
        node[key].Fail((high >= Large ? "must be at least " + Shown(low)
                                      : "must be between " + Shown(low) + " and " + Shown(high)) +
                       ", got " + Shown(value));
    }
    return value;
}

float ReadPositive(const AssetNode& node, std::string_view key, float fallback) {
    const float value = node.Get<float>(key, fallback);
    // Negated so that a NaN fails too. A fallback of 0 makes the field required, as ReadRecipe
    // does with "duration".
    if (!(value > 0.f)) {
        node[key].Fail("must be above 0, got " + Shown(value));
    }
    return value;
}

// A frequency given as "frequency" in Hz or as a "note" name; 0 when neither is there.
float ReadFrequency(const AssetNode& node, std::string_view hertzKey, std::string_view noteKey) {
    // The note wins when both keys are there; the value in Hz is then not read at all.
    if (node.Has(noteKey)) {
        const float frequency = ClipSynthesis::NoteFrequency(node[noteKey].As<std::string>());
        if (frequency <= 0.f) {
            node[noteKey].Fail("not a note name like \"A4\", \"C#5\" or \"Eb3\"");
        }
        return frequency;
    }
    // A frequency written as 0 is refused, so only leaving the key out gives the 0 that means "not
    // given".
    return node.Has(hertzKey) ? ReadPositive(node, hertzKey, 0.f) : 0.f;
}

Waveform ReadWaveform(const AssetNode& node) {
    const std::string name = node.Get<std::string>("waveform", "sine");
    static constexpr std::pair<std::string_view, Waveform> names[] = {{"sine", Waveform::Sine},
                                                                      {"triangle", Waveform::Triangle},
                                                                      {"square", Waveform::Square},
                                                                      {"saw", Waveform::Saw},
                                                                      {"noise", Waveform::Noise}};
    for (const auto& [known, waveform] : names) {
        if (name == known) {
            return waveform;
        }
    }
    // No return follows: every path that finds no match must end in Fail.
    node["waveform"].Fail("unknown waveform \"" + name + "\" (sine, triangle, square, saw or noise)");
}

Envelope ReadEnvelope(const AssetNode& node) {
    RequireKnownFields(node, {"attack", "decay", "sustain", "release"});
    // A missing field keeps the default of the struct. The times are not held against the voice's
    // length, because EnvelopeSpan shrinks them in proportion when they do not fit.
    Envelope envelope;
    envelope.attack = ReadFloat(node, "attack", envelope.attack, 0.f, Large);
    envelope.decay = ReadFloat(node, "decay", envelope.decay, 0.f, Large);
    envelope.sustain = ReadFloat(node, "sustain", envelope.sustain, 0.f, 1.f);
    envelope.release = ReadFloat(node, "release", envelope.release, 0.f, Large);
    return envelope;
}

Voice ReadVoice(const AssetNode& node) {
    RequireKnownFields(node,
                       {"waveform",       "start",        "duration", "frequency",      "note",
                        "endFrequency",   "endNote",      "partials", "envelope",       "gain",
                        "lowPass",        "endLowPass",   "highPass", "vibratoRate",    "vibratoDepth",
                        "tremoloRate",    "tremoloDepth", "repeat",   "repeatInterval", "repeatPitchStep",
                        "repeatGainStep", "seed"});
    Voice voice;
    voice.waveform = ReadWaveform(node);
    voice.start = ReadFloat(node, "start", 0.f, 0.f, LongestClip);
    voice.duration = ReadFloat(node, "duration", 0.f, 0.f, LongestClip);
    // 0 means neither key was given, and the voice keeps its default of 440 Hz; for the end
    // frequency below, the 0 is stored and means no sweep.
    if (const float frequency = ReadFrequency(node, "frequency", "note"); frequency > 0.f) {
        voice.frequency = frequency;
    }
    voice.endFrequency = ReadFrequency(node, "endFrequency", "endNote");
    if (node.Has("partials")) {
        const AssetNode partials = node["partials"];
        for (std::size_t i = 0; i < partials.Size(); ++i) {
            const AssetNode entry = partials[i];
            RequireKnownFields(entry, {"ratio", "gain"});
            // A negative gain turns the partial upside down. The renderer divides by the sum of
            // the absolute gains, so gains of 1 and -0.5 are divided by 1.5.
            voice.partials.push_back(
                {ReadPositive(entry, "ratio", 1.f), ReadFloat(entry, "gain", 1.f, -Large, Large)});
        }
    }
    if (node.Has("envelope")) {
        voice.envelope = ReadEnvelope(node["envelope"]);
    }
    voice.gain = ReadFloat(node, "gain", 1.f, 0.f, Large);
    voice.lowPass = ReadFloat(node, "lowPass", 0.f, 0.f, Large);
    voice.endLowPass = ReadFloat(node, "endLowPass", 0.f, 0.f, Large);
    voice.highPass = ReadFloat(node, "highPass", 0.f, 0.f, Large);
    voice.vibratoRate = ReadFloat(node, "vibratoRate", 0.f, 0.f, Large);
    // 48 semitones are four octaves, a factor of 16 in frequency. The vibrato starts at its
    // middle, and a negative depth makes it move down first.
    voice.vibratoDepth = ReadFloat(node, "vibratoDepth", 0.f, -48.f, 48.f);
    voice.tremoloRate = ReadFloat(node, "tremoloRate", 0.f, 0.f, Large);
    voice.tremoloDepth = ReadFloat(node, "tremoloDepth", 0.f, 0.f, 1.f);
    voice.repeat = node.Has("repeat") ? node["repeat"].AsWithin(1, MostRepeats) : 1;
    voice.repeatInterval = ReadFloat(node, "repeatInterval", 0.f, 0.f, LongestClip);
    voice.repeatPitchStep = ReadFloat(node, "repeatPitchStep", 0.f, -48.f, 48.f);
    voice.repeatGainStep = ReadFloat(node, "repeatGainStep", 1.f, 0.f, Large);
    // Read as a signed int so that a negative seed is still seen as one; the cast alone would turn
    // -1 into 4294967295.
    const int seed = node.Get<int>("seed", 1);
    if (seed < 0) {
        node["seed"].Fail("must not be negative");
    }
    voice.seed = static_cast<std::uint32_t>(seed);
    return voice;
}

} // namespace

// Takes a capital letter, an optional # or b and exactly one octave digit, and counts semitones on
// the MIDI scale. "C#5" is (5 + 1) * 12 + 0 + 1 = 73, four semitones above A4, so about 554.4 Hz.
float ClipSynthesis::NoteFrequency(const std::string& note) noexcept {
    static constexpr int semitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G, from C
    // The length check makes note[1] readable below, and the letter range keeps the table index
    // within 0 to 6.
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') {
        return 0.f;
    }
    int semitone = semitoneOfLetter[note[0] - 'A'];
    std::size_t at = 1;
    if (note[at] == '#' || note[at] == 'b') {
        // May step outside 0..11, which carries into the next octave by itself: "Cb4" gives 60 - 1
        // = 59, the same as "B3".
        semitone += note[at] == '#' ? 1 : -1;
        ++at;
    }
    // The length is compared before the digit is read, so "A#" stops here without reading past its
    // end; "A10" fails as well, having two digits left.
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '9') {
        return 0.f;
    }
    const int midi = (note[at] - '0' + 1) * 12 + semitone;
    return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

ClipRecipe ClipSynthesis::ReadRecipe(const AssetNode& node) {
    RequireKnownFields(node, {"duration", "sampleRate", "peak", "loopCrossfade", "voices"});
    ClipRecipe recipe;
    recipe.duration = ReadPositive(node, "duration", 0.f);
    if (recipe.duration > LongestClip) {
        node["duration"].Fail("must be at most " + Shown(LongestClip) + " seconds, got " +
                              Shown(recipe.duration));
    }
    recipe.sampleRate = node.Get<int>("sampleRate", recipe.sampleRate);
    if (recipe.sampleRate < 8000 || recipe.sampleRate > 192000) {
        node["sampleRate"].Fail("must be between 8000 and 192000");
    }
    recipe.peak = ReadFloat(node, "peak", recipe.peak, 0.f, 1.f);
    // The crossfade folds a tail over the clip's head, so it can be no longer than the clip.
    recipe.loopCrossfade = ReadFloat(node, "loopCrossfade", 0.f, 0.f, recipe.duration);
    const AssetNode voices = node["voices"];
    if (voices.Size() == 0) {
        voices.Fail("a clip needs at least one voice");
    }
    // Checked before the loop, so an overlong list is refused without reading its voices.
    if (voices.Size() > MostVoices) {
        voices.Fail(std::to_string(voices.Size()) + " voices; a clip mixes at most " +
                    std::to_string(MostVoices));
    }
    double sounding = 0.0;
    for (std::size_t i = 0; i < voices.Size(); ++i) {
        const Voice& voice = recipe.voices.emplace_back(ReadVoice(voices[i]));
        // A duration of 0 counts as the whole clip, whatever the start, so the sum is an upper
        // estimate for such voices.
        const float length =
            voice.duration > 0.f ? std::min(voice.duration, recipe.duration) : recipe.duration;
        sounding += static_cast<double>(voice.repeat) * length;
    }
    // Four voices lasting a whole 30 s clip reach exactly 120 and pass; a fifth makes 150 and
    // fails.
    if (sounding > MostSoundingSeconds) {
        voices.Fail("the voices and their repeats sound for " + Shown(static_cast<float>(sounding)) +
                    " s in all; a clip renders at most " + Shown(static_cast<float>(MostSoundingSeconds)));
    }
    return recipe;
}

} // namespace clawline::engine
