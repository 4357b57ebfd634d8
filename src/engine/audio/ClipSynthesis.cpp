#include "engine/audio/ClipSynthesis.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>

namespace clawline::engine {
namespace {

constexpr double Tau = 6.283185307179586;

// xorshift32: tiny, seeded, and the same on every machine.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : _state(seed ? seed : 0x9e3779b9u) {}
    float Next() noexcept {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state >> 8) * (2.f / 16777216.f) - 1.f;
    }

private:
    std::uint32_t _state;
};

// cos(Tau * rate * t) sample after sample by turning a unit vector a fixed angle each step, in place of a cos
// per sample; set back on the circle exactly every second so that rounding never builds up.
class Phasor {
public:
    Phasor(double rate, int sampleRate) : _rate(rate), _sampleRate(sampleRate) {
        const double step = Tau * rate / sampleRate;
        _stepCos = std::cos(step);
        _stepSin = std::sin(step);
    }
    double Cos() const noexcept { return _cos; }
    void Advance() noexcept {
        if (++_index % _sampleRate == 0) {
            const double angle = Tau * _rate * (static_cast<double>(_index) / _sampleRate);
            _cos = std::cos(angle);
            _sin = std::sin(angle);
            return;
        }
        const double cos = _cos * _stepCos - _sin * _stepSin;
        _sin = _sin * _stepCos + _cos * _stepSin;
        _cos = cos;
    }

private:
    double _rate;
    int _sampleRate;
    double _stepCos, _stepSin;
    double _cos = 1.0, _sin = 0.0;
    long long _index = 0;
};

class OnePole {
public:
    float Step(float input, float coefficient) noexcept { return _output += coefficient * (input - _output); }

private:
    float _output = 0.f;
};

float PoleCoefficient(double cutoff, int sampleRate) {
    const double limited = std::min(cutoff, 0.45 * sampleRate);
    return static_cast<float>(1.0 - std::exp(-Tau * limited / sampleRate));
}

float Oscillate(Waveform waveform, double phase) {
    switch (waveform) {
    case Waveform::Sine:
        return static_cast<float>(std::sin(Tau * phase));
    case Waveform::Triangle:
        return static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5));
    case Waveform::Square:
        return phase < 0.5 ? 1.f : -1.f;
    case Waveform::Saw:
        return static_cast<float>(2.0 * phase - 1.0);
    case Waveform::Noise:
        break;
    }
    return 0.f;
}

// An envelope fitted to one voice's length once, so that each sample only reads where it is.
class EnvelopeSpan {
public:
    EnvelopeSpan(const Envelope& envelope, float length) noexcept
        : _attack(envelope.attack), _decay(envelope.decay), _release(envelope.release),
          _sustain(envelope.sustain), _length(length) {
        if (const float total = _attack + _decay + _release; total > length) {
            const float scale = length / total;
            _attack *= scale;
            _decay *= scale;
            _release *= scale;
        }
    }
    float Level(float time) const noexcept {
        if (time < 0.f || time >= _length) {
            return 0.f;
        }
        if (time < _attack) {
            return time / _attack;
        }
        if (time < _attack + _decay) {
            return 1.f - (1.f - _sustain) * (time - _attack) / _decay;
        }
        if (time < _length - _release) {
            return _sustain;
        }
        return _sustain * (_length - time) / _release;
    }

private:
    float _attack, _decay, _release, _sustain, _length;
};

// A sweep from `from` to `to` at `fraction` of the way, even in ratio (as the ear hears pitch).
double Sweep(double from, double to, double fraction) {
    return to > 0.0 && to != from ? from * std::pow(to / from, fraction) : from;
}

struct Sounding {
    int repeatIndex;
    double start;  // seconds into the clip
    double length; // seconds
};

void RenderVoice(const Voice& voice, const Sounding& sounding, int sampleRate, std::vector<float>& out) {
    const auto first = static_cast<std::size_t>(std::lround(sounding.start * sampleRate));
    const auto count = static_cast<std::size_t>(std::lround(sounding.length * sampleRate));
    if (first >= out.size()) {
        return;
    }
    const std::size_t end = std::min(out.size(), first + count);

    const double pitchFactor = std::pow(2.0, sounding.repeatIndex * voice.repeatPitchStep / 12.0);
    const double fromFrequency = voice.frequency * pitchFactor;
    const double toFrequency = voice.endFrequency > 0.f ? voice.endFrequency * pitchFactor : 0.0;
    const float gain = voice.gain * std::pow(voice.repeatGainStep, static_cast<float>(sounding.repeatIndex));

    const std::vector<Partial> fundamental{Partial{}};
    const std::vector<Partial>& partials = voice.partials.empty() ? fundamental : voice.partials;
    float partialSum = 0.f;
    for (const Partial& partial : partials) {
        partialSum += std::abs(partial.gain);
    }
    std::vector<double> phases(partials.size(), 0.0);

    NoiseSource noise(voice.seed * 2654435761u + static_cast<std::uint32_t>(sounding.repeatIndex) * 40503u);
    OnePole lowPassA, lowPassB, highPassTrack;
    const float highPassCoefficient =
        voice.highPass > 0.f ? PoleCoefficient(voice.highPass, sampleRate) : 0.f;
    const auto length = static_cast<float>(sounding.length);
    // A cutoff that does not sweep has one coefficient: an exp per sample of a 27 s ambience otherwise.
    const bool lowPassSweeps = voice.endLowPass > 0.f && voice.endLowPass != voice.lowPass;
    const float lowPassCoefficient = voice.lowPass > 0.f ? PoleCoefficient(voice.lowPass, sampleRate) : 0.f;

    const EnvelopeSpan envelope(voice.envelope, length);
    Phasor tremolo(voice.tremoloRate, sampleRate);
    for (std::size_t i = first; i < end; ++i, tremolo.Advance()) {
        const double t = static_cast<double>(i - first) / sampleRate;
        const double fraction =
            count > 1 ? static_cast<double>(i - first) / static_cast<double>(count - 1) : 0.0;

        float sample = 0.f;
        if (voice.waveform == Waveform::Noise) {
            sample = noise.Next();
        } else {
            double frequency = Sweep(fromFrequency, toFrequency, fraction);
            if (voice.vibratoDepth != 0.f) {
                frequency *= std::pow(2.0, voice.vibratoDepth * std::sin(Tau * voice.vibratoRate * t) / 12.0);
            }
            for (std::size_t k = 0; k < partials.size(); ++k) {
                phases[k] += frequency * partials[k].ratio / sampleRate;
                phases[k] -= std::floor(phases[k]);
                sample += partials[k].gain * Oscillate(voice.waveform, phases[k]);
            }
            sample /= partialSum > 0.f ? partialSum : 1.f;
        }
        if (voice.lowPass > 0.f) {
            const float coefficient =
                lowPassSweeps ? PoleCoefficient(Sweep(voice.lowPass, voice.endLowPass, fraction), sampleRate)
                              : lowPassCoefficient;
            sample = lowPassB.Step(lowPassA.Step(sample, coefficient), coefficient);
        }
        if (voice.highPass > 0.f) {
            sample -= highPassTrack.Step(sample, highPassCoefficient);
        }
        float level = envelope.Level(static_cast<float>(t)) * gain;
        if (voice.tremoloDepth > 0.f) {
            level *= 1.f - voice.tremoloDepth * 0.5f * static_cast<float>(1.0 - tremolo.Cos());
        }
        out[i] += sample * level;
    }
}

// Crossfades the samples past the loop point over the clip's head, so its end runs on into its start.
void FoldTail(std::vector<float>& samples, std::size_t length) {
    const std::size_t tail = samples.size() - length;
    for (std::size_t i = 0; i < tail; ++i) {
        const float head = static_cast<float>(i) / static_cast<float>(tail);
        samples[i] = samples[i] * head + samples[length + i] * (1.f - head);
    }
    samples.resize(length);
}

void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0.f;
    for (float sample : samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    if (peak > 0.f && loudest > 0.f) {
        const float scale = peak / loudest;
        for (float& sample : samples) {
            sample *= scale;
        }
    }
}

// Fails on a member the reader does not know: a misspelt field would otherwise be silently ignored.
void RequireKnownFields(const AssetNode& node, std::initializer_list<std::string_view> known) {
    if (!node.IsObject()) {
        node.Fail("expected an object");
    }
    for (const auto& [key, value] : node.Raw().items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            node[key].Fail("unknown field");
        }
    }
}

constexpr float Large = 1e6f;
// Every clip of the game is a few seconds long; a longer recipe is a slip that would take the memory of
// minutes of samples.
constexpr float LongestClip = 30.f;
constexpr int MostRepeats = 64;
constexpr std::size_t MostVoices = 32;
// Seconds of sound of all voices and their repeats together: what rendering costs at start-up.
constexpr double MostSoundingSeconds = 120.0;

std::string Shown(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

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
    if (!(value > 0.f)) {
        node[key].Fail("must be above 0, got " + Shown(value));
    }
    return value;
}

// A frequency given as "frequency" in Hz or as a "note" name; 0 when neither is there.
float ReadFrequency(const AssetNode& node, std::string_view hertzKey, std::string_view noteKey) {
    if (node.Has(noteKey)) {
        const float frequency = ClipSynthesis::NoteFrequency(node[noteKey].As<std::string>());
        if (frequency <= 0.f) {
            node[noteKey].Fail("not a note name like \"A4\", \"C#5\" or \"Eb3\"");
        }
        return frequency;
    }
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
    node["waveform"].Fail("unknown waveform \"" + name + "\" (sine, triangle, square, saw or noise)");
}

Envelope ReadEnvelope(const AssetNode& node) {
    RequireKnownFields(node, {"attack", "decay", "sustain", "release"});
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
    if (const float frequency = ReadFrequency(node, "frequency", "note"); frequency > 0.f) {
        voice.frequency = frequency;
    }
    voice.endFrequency = ReadFrequency(node, "endFrequency", "endNote");
    if (node.Has("partials")) {
        const AssetNode partials = node["partials"];
        for (std::size_t i = 0; i < partials.Size(); ++i) {
            const AssetNode entry = partials[i];
            RequireKnownFields(entry, {"ratio", "gain"});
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
    voice.vibratoDepth = ReadFloat(node, "vibratoDepth", 0.f, -48.f, 48.f);
    voice.tremoloRate = ReadFloat(node, "tremoloRate", 0.f, 0.f, Large);
    voice.tremoloDepth = ReadFloat(node, "tremoloDepth", 0.f, 0.f, 1.f);
    voice.repeat = node.Has("repeat") ? node["repeat"].AsWithin(1, MostRepeats) : 1;
    voice.repeatInterval = ReadFloat(node, "repeatInterval", 0.f, 0.f, LongestClip);
    voice.repeatPitchStep = ReadFloat(node, "repeatPitchStep", 0.f, -48.f, 48.f);
    voice.repeatGainStep = ReadFloat(node, "repeatGainStep", 1.f, 0.f, Large);
    const int seed = node.Get<int>("seed", 1);
    if (seed < 0) {
        node["seed"].Fail("must not be negative");
    }
    voice.seed = static_cast<std::uint32_t>(seed);
    return voice;
}

} // namespace

float ClipSynthesis::EnvelopeLevel(const Envelope& envelope, float time, float length) noexcept {
    return EnvelopeSpan(envelope, length).Level(time);
}

float ClipSynthesis::NoteFrequency(const std::string& note) noexcept {
    static constexpr int semitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G, from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') {
        return 0.f;
    }
    int semitone = semitoneOfLetter[note[0] - 'A'];
    std::size_t at = 1;
    if (note[at] == '#' || note[at] == 'b') {
        semitone += note[at] == '#' ? 1 : -1;
        ++at;
    }
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '9') {
        return 0.f;
    }
    const int midi = (note[at] - '0' + 1) * 12 + semitone;
    return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

AudioClip ClipSynthesis::Synthesize(const ClipRecipe& recipe, std::string name) {
    const int rate = recipe.sampleRate;
    const auto length = static_cast<std::size_t>(std::lround(recipe.duration * rate));
    const auto tail = std::min(length, static_cast<std::size_t>(std::lround(recipe.loopCrossfade * rate)));
    const double rendered = static_cast<double>(length + tail) / rate;

    AudioClip clip{std::move(name), rate, std::vector<float>(length + tail, 0.f)};
    for (const Voice& voice : recipe.voices) {
        for (int r = 0; r < voice.repeat; ++r) {
            const double start = voice.start + r * static_cast<double>(voice.repeatInterval);
            const double voiceLength = voice.duration > 0.f ? voice.duration : rendered - start;
            if (voiceLength > 0.0) {
                RenderVoice(voice, {r, start, voiceLength}, rate, clip.samples);
            }
        }
    }
    FoldTail(clip.samples, length);
    Normalise(clip.samples, recipe.peak);
    return clip;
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
    recipe.loopCrossfade = ReadFloat(node, "loopCrossfade", 0.f, 0.f, recipe.duration);
    const AssetNode voices = node["voices"];
    if (voices.Size() == 0) {
        voices.Fail("a clip needs at least one voice");
    }
    if (voices.Size() > MostVoices) {
        voices.Fail(std::to_string(voices.Size()) + " voices; a clip mixes at most " +
                    std::to_string(MostVoices));
    }
    double sounding = 0.0;
    for (std::size_t i = 0; i < voices.Size(); ++i) {
        const Voice& voice = recipe.voices.emplace_back(ReadVoice(voices[i]));
        const float length =
            voice.duration > 0.f ? std::min(voice.duration, recipe.duration) : recipe.duration;
        sounding += static_cast<double>(voice.repeat) * length;
    }
    if (sounding > MostSoundingSeconds) {
        voices.Fail("the voices and their repeats sound for " + Shown(static_cast<float>(sounding)) +
                    " s in all; a clip renders at most " + Shown(static_cast<float>(MostSoundingSeconds)));
    }
    return recipe;
}

} // namespace clawline::engine
