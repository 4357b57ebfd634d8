// Rendering recipes into samples, a slice at a time.
#include "engine/audio/ClipSynthesis.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace clawline::engine {
// Named, not anonymous: the build's state holds these, and the web and debug builds compile this file in a
// batch with others.
namespace clip_render {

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

// cos(Tau * rate * t) step after step (`stepsPerSecond` a second) by turning a unit vector a fixed angle each
// step, in place of a cos per step; set back on the circle exactly every few thousand steps so that rounding
// never builds up.
class Phasor {
public:
    Phasor(double rate, double stepsPerSecond) : _rate(rate), _stepsPerSecond(stepsPerSecond) {
        const double step = Tau * rate / stepsPerSecond;
        _stepCos = std::cos(step);
        _stepSin = std::sin(step);
    }
    double Cos() const noexcept { return _cos; }
    double Sin() const noexcept { return _sin; }
    void Advance() noexcept {
        if (++_index % ExactEvery == 0) {
            const double angle = Tau * _rate * (static_cast<double>(_index) / _stepsPerSecond);
            _cos = std::cos(angle);
            _sin = std::sin(angle);
            return;
        }
        const double cos = _cos * _stepCos - _sin * _stepSin;
        _sin = _sin * _stepCos + _cos * _stepSin;
        _cos = cos;
    }

private:
    static constexpr std::uint32_t ExactEvery = 4096;
    double _rate;
    double _stepsPerSecond;
    double _stepCos, _stepSin;
    double _cos = 1.0, _sin = 0.0;
    std::uint32_t _index = 0;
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
    const Voice* voice;
    int repeatIndex;
    double start;  // seconds into the clip
    double length; // seconds
};

// The samples of the clip a sounding covers.
std::size_t SamplesOf(const Sounding& sounding, int sampleRate, std::size_t clipSamples) {
    const auto first = static_cast<std::size_t>(std::lround(sounding.start * sampleRate));
    const auto count = static_cast<std::size_t>(std::lround(sounding.length * sampleRate));
    return first < clipSamples ? std::min(clipSamples, first + count) - first : 0;
}

// One sounding of a voice, rendered into the clip a run of samples at a time; everything that does not
// change from sample to sample is worked out once here.
class VoiceRender {
public:
    VoiceRender(const Sounding& sounding, int sampleRate, std::size_t clipSamples)
        : _voice(*sounding.voice), _rate(sampleRate),
          _first(static_cast<std::size_t>(std::lround(sounding.start * sampleRate))),
          _count(static_cast<std::size_t>(std::lround(sounding.length * sampleRate))),
          _end(std::min(clipSamples, _first + _count)), _next(_first),
          _noise(_voice.seed * 2654435761u + static_cast<std::uint32_t>(sounding.repeatIndex) * 40503u),
          _envelope(_voice.envelope, static_cast<float>(sounding.length)),
          _tremolo(_voice.tremoloRate, ControlRate(sampleRate)),
          _vibrato(_voice.vibratoRate, ControlRate(sampleRate)) {
        const double pitchFactor = std::pow(2.0, sounding.repeatIndex * _voice.repeatPitchStep / 12.0);
        _fromFrequency = _voice.frequency * pitchFactor;
        _toFrequency = _voice.endFrequency > 0.f ? _voice.endFrequency * pitchFactor : 0.0;
        _gain = _voice.gain * std::pow(_voice.repeatGainStep, static_cast<float>(sounding.repeatIndex));
        if (!_voice.partials.empty()) {
            _partials = _voice.partials;
        }
        for (const Partial& partial : _partials) {
            _partialSum += std::abs(partial.gain);
        }
        _phases.assign(_partials.size(), 0.0);
        // A sine that holds its pitch turns a phasor per partial: a cheap step in place of a sin per sample,
        // which is most of what a long tonal bed costs.
        if (_voice.waveform == Waveform::Sine && _voice.vibratoDepth == 0.f &&
            (_toFrequency <= 0.0 || _toFrequency == _fromFrequency)) {
            for (const Partial& partial : _partials) {
                _steadySines.emplace_back(_fromFrequency * partial.ratio, sampleRate);
            }
        }
        _highPassCoefficient = _voice.highPass > 0.f ? PoleCoefficient(_voice.highPass, sampleRate) : 0.f;
        _lowPassSweeps = _voice.endLowPass > 0.f && _voice.endLowPass != _voice.lowPass;
        _lowPassCoefficient = _voice.lowPass > 0.f ? PoleCoefficient(_voice.lowPass, sampleRate) : 0.f;
    }

    std::size_t Left() const noexcept { return _end > _next ? _end - _next : 0; }

    // Renders up to `budget` samples; returns how many it rendered.
    std::size_t Render(std::vector<float>& out, std::size_t budget) {
        const std::size_t stop = _next + std::min(budget, Left());
        const double toFraction = _count > 1 ? 1.0 / static_cast<double>(_count - 1) : 0.0;
        const double toSeconds = 1.0 / _rate;
        const std::size_t rendered = stop - std::min(stop, _next);
        for (; _next < stop; ++_next) {
            const std::size_t index = _next - _first;
            const auto n = static_cast<double>(index);
            if (index % ControlSamples == 0) {
                SetControls(n * toFraction);
            }
            out[_next] += Sample() * _envelope.Level(static_cast<float>(n * toSeconds)) * _level;
        }
        return rendered;
    }

private:
    // Sweeps, vibrato and tremolo move the pitch, the cutoff and the level every this many samples (a third
    // of a millisecond): too quick to hear as steps, and a pow, an exp and a turn of two phasors a sample
    // less.
    static constexpr std::size_t ControlSamples = 16;
    static double ControlRate(int sampleRate) { return static_cast<double>(sampleRate) / ControlSamples; }

    void SetControls(double fraction) {
        _frequency = Sweep(_fromFrequency, _toFrequency, fraction);
        if (_voice.vibratoDepth != 0.f) {
            _frequency *= std::exp2(_voice.vibratoDepth * _vibrato.Sin() / 12.0);
            _vibrato.Advance();
        }
        if (_lowPassSweeps) {
            _lowPassCoefficient = PoleCoefficient(Sweep(_voice.lowPass, _voice.endLowPass, fraction), _rate);
        }
        _level = _gain;
        if (_voice.tremoloDepth > 0.f) {
            _level *= 1.f - _voice.tremoloDepth * 0.5f * static_cast<float>(1.0 - _tremolo.Cos());
            _tremolo.Advance();
        }
    }

    float Sample() {
        float sample = 0.f;
        if (_voice.waveform == Waveform::Noise) {
            sample = _noise.Next();
        } else if (!_steadySines.empty()) {
            for (std::size_t k = 0; k < _partials.size(); ++k) {
                sample += _partials[k].gain * static_cast<float>(_steadySines[k].Sin());
                _steadySines[k].Advance();
            }
            sample /= _partialSum > 0.f ? _partialSum : 1.f;
        } else {
            for (std::size_t k = 0; k < _partials.size(); ++k) {
                _phases[k] += _frequency * _partials[k].ratio / _rate;
                _phases[k] -= std::floor(_phases[k]);
                sample += _partials[k].gain * Oscillate(_voice.waveform, _phases[k]);
            }
            sample /= _partialSum > 0.f ? _partialSum : 1.f;
        }
        if (_voice.lowPass > 0.f) {
            sample = _lowPassB.Step(_lowPassA.Step(sample, _lowPassCoefficient), _lowPassCoefficient);
        }
        if (_voice.highPass > 0.f) {
            sample -= _highPassTrack.Step(sample, _highPassCoefficient);
        }
        return sample;
    }

    const Voice& _voice;
    int _rate;
    std::size_t _first, _count, _end, _next;
    double _fromFrequency = 0.0, _toFrequency = 0.0;
    double _frequency = 0.0; // now, with the sweep and the vibrato
    float _gain = 1.f;
    float _level = 1.f; // now, with the tremolo
    std::vector<Partial> _partials{Partial{}};
    float _partialSum = 0.f;
    std::vector<double> _phases;
    std::vector<Phasor> _steadySines;
    NoiseSource _noise;
    OnePole _lowPassA, _lowPassB, _highPassTrack;
    float _highPassCoefficient = 0.f, _lowPassCoefficient = 0.f;
    bool _lowPassSweeps = false;
    EnvelopeSpan _envelope;
    Phasor _tremolo, _vibrato;
};

} // namespace clip_render

// The work of a build in order: every sounding of every voice, then the fold of the loop's tail over its
// head, the search for the loudest sample and the levelling to the authored peak.
struct ClipBuild::State {
    ClipRecipe recipe;
    AudioClip clip;
    std::size_t length = 0; // samples of the finished clip; the rest is the tail that folds over its head
    std::vector<clip_render::Sounding> soundings;
    std::size_t nextSounding = 0;
    std::optional<clip_render::VoiceRender> voice;
    std::size_t total = 0, done = 0;
    std::size_t folded = 0, scanned = 0, scaled = 0;
    float loudest = 0.f;

    std::size_t Tail() const noexcept { return clip.samples.size() - length; }

    bool Step(std::size_t& budget) {
        if (nextSounding < soundings.size() || voice) {
            if (!voice) {
                voice.emplace(soundings[nextSounding++], clip.sampleRate, clip.samples.size());
            }
            budget -= voice->Render(clip.samples, budget);
            if (voice->Left() == 0) {
                voice.reset();
            }
            return true;
        }
        if (folded < Tail()) {
            const std::size_t stop = folded + std::min(budget, Tail() - folded);
            budget -= stop - folded;
            for (const std::size_t tail = Tail(); folded < stop; ++folded) {
                const float head = static_cast<float>(folded) / static_cast<float>(tail);
                clip.samples[folded] =
                    clip.samples[folded] * head + clip.samples[length + folded] * (1.f - head);
            }
            return true;
        }
        if (clip.samples.size() != length) {
            clip.samples.resize(length);
        }
        if (scanned < length) {
            const std::size_t stop = scanned + std::min(budget, length - scanned);
            budget -= stop - scanned;
            for (; scanned < stop; ++scanned) {
                loudest = std::max(loudest, std::abs(clip.samples[scanned]));
            }
            return true;
        }
        if (recipe.peak > 0.f && loudest > 0.f && scaled < length) {
            const std::size_t stop = scaled + std::min(budget, length - scaled);
            budget -= stop - scaled;
            const float scale = recipe.peak / loudest;
            for (; scaled < stop; ++scaled) {
                clip.samples[scaled] *= scale;
            }
            return true;
        }
        return false;
    }

    bool Finished() const noexcept {
        const bool levelled = !(recipe.peak > 0.f && loudest > 0.f) || scaled == length;
        return nextSounding == soundings.size() && !voice && clip.samples.size() == length &&
               scanned == length && levelled;
    }
};

ClipBuild::ClipBuild(ClipRecipe recipe, std::string name) : _state(std::make_unique<State>()) {
    State& state = *_state;
    state.recipe = std::move(recipe);
    const ClipRecipe& r = state.recipe;
    const int rate = r.sampleRate;
    state.length = static_cast<std::size_t>(std::lround(r.duration * rate));
    const auto tail = std::min(state.length, static_cast<std::size_t>(std::lround(r.loopCrossfade * rate)));
    const double rendered = static_cast<double>(state.length + tail) / rate;
    state.clip = AudioClip{std::move(name), rate, std::vector<float>(state.length + tail, 0.f)};
    for (const Voice& voice : r.voices) {
        for (int i = 0; i < voice.repeat; ++i) {
            const double start = voice.start + i * static_cast<double>(voice.repeatInterval);
            const double length = voice.duration > 0.f ? voice.duration : rendered - start;
            if (length > 0.0) {
                state.soundings.push_back({&voice, i, start, length});
                state.total +=
                    clip_render::SamplesOf(state.soundings.back(), rate, state.clip.samples.size());
            }
        }
    }
    state.total += tail + (r.peak > 0.f ? 2 : 1) * state.length;
}

ClipBuild::~ClipBuild() = default;
ClipBuild::ClipBuild(ClipBuild&&) noexcept = default;
ClipBuild& ClipBuild::operator=(ClipBuild&&) noexcept = default;

bool ClipBuild::Advance(std::size_t samples) {
    State& state = *_state;
    std::size_t budget = samples;
    while (budget > 0 && state.Step(budget)) {
    }
    state.done += samples - budget;
    return Done();
}

bool ClipBuild::Done() const noexcept {
    return _state->Finished();
}

std::size_t ClipBuild::TotalWork() const noexcept {
    return _state->total;
}

std::size_t ClipBuild::WorkLeft() const noexcept {
    return Done() ? 0 : _state->total - std::min(_state->total, _state->done);
}

AudioClip ClipBuild::Finish() {
    Advance(std::numeric_limits<std::size_t>::max());
    return std::move(_state->clip);
}

float ClipSynthesis::EnvelopeLevel(const Envelope& envelope, float time, float length) noexcept {
    return clip_render::EnvelopeSpan(envelope, length).Level(time);
}

AudioClip ClipSynthesis::Synthesize(const ClipRecipe& recipe, std::string name) {
    return ClipBuild(recipe, std::move(name)).Finish();
}

} // namespace clawline::engine
