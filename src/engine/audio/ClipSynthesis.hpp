#pragma once
// Clips made from parameters, so that the game ships its sounds as data. A recipe is a clip length and a list
// of voices mixed together; a voice is a tone (sine, triangle, square, saw; optionally a sum of partials) or
// a noise burst, with a frequency sweep, an attack-decay-sustain-release envelope, filters, vibrato, tremolo
// and repeats. The mix is scaled to an authored peak, and a looping clip folds its tail over its head so that
// the loop has no seam. The same recipe always gives the same samples (noise is seeded).
#include "engine/audio/AudioClip.hpp"
#include "engine/resources/AssetNode.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace clawline::engine {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

// Rises from 0 to 1 in `attack`, falls to `sustain` in `decay`, holds, and falls to 0 in the last `release`
// seconds of the voice. A voice too short for all three shortens them in proportion.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.f;
    float sustain = 1.f;
    float release = 0.02f;
};

// One component of a tone: a multiple of the voice's frequency and its level.
struct Partial {
    float ratio = 1.f;
    float gain = 1.f;
};

struct Voice {
    Waveform waveform = Waveform::Sine;
    float start = 0.f;    // seconds into the clip
    float duration = 0.f; // seconds; 0 lasts to the end of the clip
    float frequency = 440.f;
    float endFrequency = 0.f;      // a sweep to here over the voice (exponential); 0 keeps the frequency
    std::vector<Partial> partials; // empty: the fundamental alone
    Envelope envelope;
    float gain = 1.f;
    float lowPass = 0.f;         // cutoff in Hz (two one-pole stages); 0: none
    float endLowPass = 0.f;      // a sweep of the cutoff to here over the voice; 0 keeps it
    float highPass = 0.f;        // cutoff in Hz; 0: none
    float vibratoRate = 0.f;     // Hz
    float vibratoDepth = 0.f;    // semitones
    float tremoloRate = 0.f;     // Hz
    float tremoloDepth = 0.f;    // 0..1 of the level
    int repeat = 1;              // the voice sounds this many times...
    float repeatInterval = 0.f;  // ...this many seconds apart...
    float repeatPitchStep = 0.f; // ...each this many semitones above the one before
    float repeatGainStep = 1.f;  // ...and this factor louder
    std::uint32_t seed = 1;      // of the noise
};

struct ClipRecipe {
    float duration = 1.f; // seconds: the clip has exactly this many seconds of samples
    int sampleRate = 44100;
    float peak = 0.8f;         // the mix is scaled so that its loudest sample has this level; 0 leaves it
    float loopCrossfade = 0.f; // seconds; above 0 the clip is made to loop without a seam
    std::vector<Voice> voices;
};

// A clip rendered a slice at a time, so that a long one (an ambience) never holds up a frame: each Advance
// renders about as many samples as it is given, counting every voice's samples and the final levelling.
class ClipBuild {
public:
    ClipBuild(ClipRecipe recipe, std::string name);
    ~ClipBuild();
    ClipBuild(ClipBuild&&) noexcept;
    ClipBuild& operator=(ClipBuild&&) noexcept;

    // Renders about `samples` more samples of work; true once the clip is whole.
    bool Advance(std::size_t samples);
    bool Done() const noexcept;
    // The samples of work the whole clip takes, and those left.
    std::size_t TotalWork() const noexcept;
    std::size_t WorkLeft() const noexcept;
    // The whole clip (rendering what is left first); the build is spent after it.
    AudioClip Finish();

private:
    struct State;
    std::unique_ptr<State> _state;
};

class ClipSynthesis {
public:
    // Renders the recipe into a clip with the name, all at once.
    static AudioClip Synthesize(const ClipRecipe& recipe, std::string name);
    // Reads a recipe; bad values fail naming the file and field.
    static ClipRecipe ReadRecipe(const AssetNode& node);
    // The level of an envelope `time` seconds into a voice of `length` seconds.
    static float EnvelopeLevel(const Envelope& envelope, float time, float length) noexcept;
    // The frequency of a note name like "A4" (440 Hz), "C#5" or "Eb3"; 0 when it is not one.
    static float NoteFrequency(const std::string& note) noexcept;
};

} // namespace clawline::engine
