/*
 * Plays clips through OpenAL, or falls back to a silent device when no output can be opened. One
 * State owns the device, the context, the mixer and a cache of uploaded clips, and is shared by
 * the device and its players, so OpenAL closes only after the last of them is gone. A player
 * starts a clip by fetching its buffer from State and attaching it to a source, which it then
 * reuses for later sounds. Entry points that reach OpenAL make the context current first. Routing
 * to a wave file must come before the first Open in the process.
 */
#include "engine/audio/OpenAlAudioDevice.hpp"

#include "engine/audio/RecordingAudioDevice.hpp"
#include "engine/core/Errors.hpp"
#include "engine/core/Log.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <unordered_map>
#include <vector>

namespace clawline::engine {
namespace {

// AL calls take no context and act on the current one, so each path into them comes through here
// first; the comparison spares a switch when nothing changed.
void MakeCurrent(ALCcontext* context) {
    if (alcGetCurrentContext() != context) {
        alcMakeContextCurrent(context);
    }
}

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float sample) {
        // Clamped before the cast, as a louder sample would not fit 16 bits: 1.5 becomes 32767,
        // and -1 becomes -32767. 0.5 gives 16383.5, rounded away from zero to 16384.
        return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.f, 1.f) * 32767.f));
    });
    return pcm;
}

std::string AlcErrorText(ALCdevice* device) {
    // Reading the error also clears it, so it is read once and kept for both the text and the
    // number.
    const ALCenum error = alcGetError(device);
    if (error == ALC_NO_ERROR) {
        return "no reason given";
    }
    const ALCchar* text = alcGetString(device, error);
    return text ? text : "error " + std::to_string(error);
}

// OpenAL reads its settings once per process, on the first device it opens.
struct ProcessOutput {
    // Set by Open before its attempt, so a failed open counts too; from then on a new route is
    // refused.
    bool deviceOpened = false;
    std::optional<std::filesystem::path> waveFile;
};

ProcessOutput& Output() {
    // One for the whole process, like the OpenAL settings it tracks, and built on first use.
    static ProcessOutput output;
    return output;
}

// The mixer whose master volume is the listener's gain.
class OpenAlMixer final : public AudioMixer {
public:
    explicit OpenAlMixer(ALCcontext* context) : _context(context) {}

    void ApplyVolume() {
        // Also called once by Open, since OnMasterVolumeChanged only reports changes and the
        // headroom has to apply from the start. Multiplying the two gains adds their decibels.
        MakeCurrent(_context);
        alListenerf(AL_GAIN, MasterGain() * DecibelsToGain(OpenAlAudioDevice::MixHeadroomDecibels));
    }

protected:
    void OnMasterVolumeChanged(float /*decibels*/) override { ApplyVolume(); }

private:
    // Not owned: State destroys the context, and holds this mixer as a member.
    ALCcontext* _context;
};

} // namespace

// Takes over an opened device and its context and releases both in the destructor. Players share
// it, so one that outlives the OpenAlAudioDevice still has a working context.
struct OpenAlAudioDevice::State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::string outputName;
    OpenAlMixer mixer;
    bool warnedOutOfVoices = false;

    struct Buffer {
        // Weak, so that the cache does not keep a clip alive; once it has expired, the buffer may
        // be deleted.
        std::weak_ptr<const AudioClip> clip;
        ALuint name = 0;
    };
    // Players hold the clips their voices sound, so a gone clip's buffer is attached to no voice.
    std::unordered_map<const AudioClip*, Buffer> buffers;

    State(ALCdevice* openedDevice, ALCcontext* madeContext)
        : device(openedDevice), context(madeContext), mixer(madeContext) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    ~State() {
        // The order matters: buffers are deleted while their context is current, the context is
        // released before it is destroyed, and the device closes last. No sources are left by now,
        // because each player deletes its own before letting go of State.
        MakeCurrent(context);
        for (auto& [clip, buffer] : buffers) {
            alDeleteBuffers(1, &buffer.name);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    // The buffer holding the clip's samples, made on first use; 0 for a clip with nothing to play.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (!clip || clip->samples.empty() || clip->sampleRate <= 0) {
            return 0;
        }
        if (auto found = buffers.find(clip.get()); found != buffers.end()) {
            // A new clip can get the address of one already freed, so the pointer alone proves
            // nothing; the weak pointer must still lead to this very clip.
            if (found->second.clip.lock() == clip) {
                return found->second.name;
            }
        }
        // Also removes an outdated entry under this same address, whose buffer name would
        // otherwise be overwritten below and never deleted.
        DropGoneClips();
        // Clears an error left by an earlier call, so that the check below speaks only for this
        // upload.
        alGetError();
        ALuint name = 0;
        alGenBuffers(1, &name);
        const std::vector<std::int16_t> pcm = ToPcm16(clip->samples);
        // Mono, because OpenAL positions only mono buffers and the pan relies on position. The
        // size is in bytes: 44100 samples are 88200.
        alBufferData(name, AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            // Nothing is cached on failure, so the next play of this clip tries the upload again.
            // Deleting the name 0 is allowed, which covers a failed alGenBuffers.
            alDeleteBuffers(1, &name);
            Log::Warning("sound clip \"" + clip->name + "\" could not be loaded: it stays silent");
            return 0;
        }
        buffers[clip.get()] = {clip, name};
        return name;
    }

    // Runs only when a clip is about to be uploaded, so the buffers of gone clips stay until then.
    // The context must be current.
    void DropGoneClips() {
        std::erase_if(buffers, [](auto& entry) {
            if (!entry.second.clip.expired()) {
                return false;
            }
            alDeleteBuffers(1, &entry.second.name);
            return true;
        });
    }

    // A new source, or 0 (logged once) when OpenAL has no more.
    ALuint NewSource() {
        // Clears older errors, so that the check below tells only whether this source was made.
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            if (!warnedOutOfVoices) {
                Log::Warning("the sound output has no more voices: some sounds stay silent");
                // Kept in State, so the warning comes once for all players together.
                warnedOutOfVoices = true;
            }
            return 0;
        }
        // Every sound is placed round the listener's head by its pan alone, without distance.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.f);
        return source;
    }
};

// One main voice for the player's own clip and a pool of one-shot voices that may overlap it. A
// source is made when a voice first needs it and kept until the player goes.
class OpenAlAudioDevice::Player final : public AudioPlayer {
public:
    explicit Player(std::shared_ptr<State> state) : _state(std::move(state)) {}
    ~Player() override {
        MakeCurrent(_state->context);
        // Sources go here, while _state still holds the context; the members, and with them the
        // clips, are released afterwards.
        ForEachVoice([](Voice& voice) {
            if (voice.source) {
                alSourceStop(voice.source);
                alDeleteSources(1, &voice.source);
            }
        });
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Starts the main voice over from the beginning, even if it is sounding; one-shots play on.
    // Without a clip the main voice just falls silent.
    void Play() override {
        ResetDriftGain();
        MakeCurrent(_state->context);
        Start(_main, Clip(), Loop());
    }

    // Follows a pitch or gain that changes while the main voice sounds. One-shots keep the pitch
    // they started with. The pitch is held at 0 or above, since OpenAL refuses negative values.
    void OnDrift() override {
        if (_main.source) {
            MakeCurrent(_state->context);
            alSourcef(_main.source, AL_PITCH, std::max(Pitch(), 0.f));
            alSourcef(_main.source, AL_GAIN, DriftGain());
        }
    }

    void PlayOneShot(std::shared_ptr<const AudioClip> clip) override {
        // Returns before a voice is picked: with a full pool, picking one would cut off the oldest
        // sound for nothing.
        if (!clip) {
            return;
        }
        MakeCurrent(_state->context);
        Start(FreeOneShotVoice(), std::move(clip), false);
    }

    // Sources stay with their voices for the next start; only the buffers and clips are let go.
    void Stop() override {
        MakeCurrent(_state->context);
        ForEachVoice([](Voice& voice) { Silence(voice); });
    }

    bool IsPlaying() const override {
        MakeCurrent(_state->context);
        // Asked of OpenAL each time, because a sound that runs out ends without telling the
        // player.
        bool playing = Sounding(_main);
        for (const Voice& voice : _oneShots) {
            playing = playing || Sounding(voice);
        }
        return playing;
    }

private:
    struct Voice {
        ALuint source = 0;
        std::shared_ptr<const AudioClip> clip; // keeps the clip's buffer while the source holds it
        // The player's count at the latest start; the lowest marks the oldest sound when the pool
        // is full.
        std::uint64_t startNumber = 0;
    };

    template <typename F>
    void ForEachVoice(F&& apply) {
        apply(_main);
        for (Voice& voice : _oneShots) {
            apply(voice);
        }
    }

    static bool Sounding(const Voice& voice) {
        // A voice that never got a source counts as stopped.
        ALint state = AL_STOPPED;
        if (voice.source) {
            alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        }
        return state == AL_PLAYING;
    }

    static void Silence(Voice& voice) {
        if (voice.source) {
            // Stopped first, because OpenAL does not change the buffer of a playing source. The
            // buffer is detached before the clip is released, since DropGoneClips could not delete
            // one still attached.
            alSourceStop(voice.source);
            alSourcei(voice.source, AL_BUFFER, 0);
        }
        voice.clip.reset();
    }

    // An idle one-shot voice, a new one while the pool is not full, or else the one started longest ago.
    Voice& FreeOneShotVoice() {
        // A voice that has run out is found only here, so it holds its clip, and thereby the
        // buffer, until it is reused or stopped.
        for (Voice& voice : _oneShots) {
            if (!Sounding(voice)) {
                return voice;
            }
        }
        if (_oneShots.size() < static_cast<std::size_t>(OneShotVoicesPerPlayer)) {
            return _oneShots.emplace_back();
        }
        // Reached only when every voice in a full pool is sounding: of start numbers 7, 5 and 9,
        // the voice with 5 is cut off and reused.
        return *std::min_element(_oneShots.begin(), _oneShots.end(), [](const Voice& a, const Voice& b) {
            return a.startNumber < b.startNumber;
        });
    }

    void Start(Voice& voice, std::shared_ptr<const AudioClip> clip, bool loop) {
        // Comes first, so the old sound ends even when the new clip has nothing to play or no
        // source can be had.
        Silence(voice);
        const ALuint buffer = _state->BufferFor(clip);
        if (!buffer) {
            return;
        }
        // The source is made only once there is a buffer to play. After a failure the voice stays
        // without one and asks again at its next start.
        if (!voice.source && !(voice.source = _state->NewSource())) {
            return;
        }
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(voice.source, AL_PITCH, std::max(Pitch(), 0.f));
        alSourcef(voice.source, AL_GAIN, 1.f); // a drift of the last sound does not carry over
        // On a circle in front of the listener: the pan is how far to the side, the level stays the same.
        const float side = Pan();
        // A pan of 0 is straight ahead at (0, 0, -1), and 0.6 gives (0.6, 0, -0.8), both at
        // distance 1. The pan must lie within -1 to 1, or the root has no real value.
        alSource3f(voice.source, AL_POSITION, side, 0.f, -std::sqrt(1.f - side * side));
        alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(voice.source);
        // From here the voice keeps the clip alive, so the buffer it sounds is not dropped.
        voice.clip = std::move(clip);
        voice.startNumber = ++_starts;
    }

    // Keeps the device and context open for as long as the player exists.
    std::shared_ptr<State> _state;
    Voice _main;
    std::vector<Voice> _oneShots;
    std::uint64_t _starts = 0;
};

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(const std::string& outputName) {
    Output().deviceOpened = true;
    // An empty name asks OpenAL for its default output.
    ALCdevice* device = alcOpenDevice(outputName.empty() ? nullptr : outputName.c_str());
    if (!device) {
        // OpenAL reports a machine without any sound output as out of memory, which would mislead.
        alcGetError(nullptr);
        throw AudioDeviceUnavailableException(outputName.empty()
                                                  ? std::string("no sound card or sound server answered")
                                                  : "there is no sound output named \"" + outputName + "\"");
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // The reason is read before the clean-up, while the device that holds the error is still
        // open.
        const std::string reason = AlcErrorText(device);
        if (context) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        throw AudioDeviceUnavailableException("the sound output opened but could not mix (" + reason + ")");
    }
    // State owns both handles from here on, so later failures need no clean-up by hand. The volume
    // is set before any player can exist.
    auto state = std::make_shared<State>(device, context);
    state->mixer.ApplyVolume();
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    state->outputName = name ? name : outputName;
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(state)));
}

std::unique_ptr<AudioDevice> OpenAlAudioDevice::OpenOrSilent(const Clock& clock,
                                                             const std::string& outputName) {
    // Only an unavailable output leads to the silent device; other exceptions pass on to the
    // caller.
    try {
        std::unique_ptr<OpenAlAudioDevice> device = Open(outputName);
        Log::Info("Sound plays through \"" + device->OutputName() + "\"");
        return device;
    } catch (const AudioDeviceUnavailableException& error) {
        Log::Warning(std::string("no audio device: running silent (") + error.what() + ")");
        return std::make_unique<RecordingAudioDevice>(&clock);
    }
}

void OpenAlAudioDevice::RouteOutputToWaveFile(const std::filesystem::path& file) {
    ProcessOutput& output = Output();
    if (output.waveFile) {
        // Tested before deviceOpened, so asking for the same file again is harmless even after a
        // device has opened.
        if (*output.waveFile == file) {
            return;
        }
        throw InvalidOperationException("The sound output already goes to " + output.waveFile->string());
    }
    if (output.deviceOpened) {
        throw InvalidOperationException(
            "OpenAL has read its settings already: route sound to a file before the "
            "first sound device opens");
    }
    // The settings sit beside the recording: "out.wav" gets "out.wav.alsoftrc".
    const std::filesystem::path settings = file.string() + ".alsoftrc";
    std::ofstream out(settings);
    // Dither would lay a faint noise over the silences that a recording is checked for.
    out << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
           "dither = false\nhrtf = false\n[wave]\nfile = "
        << file.string() << "\n";
    // Flushed before the test, because a write error may show only then; a file that did not open
    // fails here too. The environment is untouched until this has passed.
    if (!out.flush()) {
        throw AudioDeviceUnavailableException("could not write the sound settings " + settings.string());
    }
    ::setenv("ALSOFT_CONF", settings.c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    // Noted last, so a failed attempt does not count as a route and can be repeated.
    output.waveFile = file;
}

OpenAlAudioDevice::OpenAlAudioDevice(std::shared_ptr<State> state) : _state(std::move(state)) {}

OpenAlAudioDevice::~OpenAlAudioDevice() = default;

std::unique_ptr<AudioPlayer> OpenAlAudioDevice::CreatePlayer() {
    return std::make_unique<Player>(_state);
}

AudioMixer& OpenAlAudioDevice::Mixer() {
    return _state->mixer;
}

const std::string& OpenAlAudioDevice::OutputName() const noexcept {
    return _state->outputName;
}

std::size_t OpenAlAudioDevice::CachedClipCount() const noexcept {
    // Counts clips still alive, not buffers: with three uploaded and one since gone it gives 2,
    // although the third buffer may wait for the next DropGoneClips.
    return static_cast<std::size_t>(
        std::count_if(_state->buffers.begin(), _state->buffers.end(),
                      [](const auto& entry) { return !entry.second.clip.expired(); }));
}

std::unique_ptr<AudioDevice> MakeOpenAlAudio(const Clock& clock) {
    return OpenAlAudioDevice::OpenOrSilent(clock);
}

std::function<std::unique_ptr<AudioDevice>(const Clock&)> MakeOpenAlWaveAudio(std::filesystem::path file) {
    // The path is kept in the returned function and routed only when that is called. Calling it
    // again repeats the same path, which RouteOutputToWaveFile accepts.
    return [file = std::move(file)](const Clock& clock) -> std::unique_ptr<AudioDevice> {
        try {
            OpenAlAudioDevice::RouteOutputToWaveFile(file);
        } catch (const std::exception& error) {
            Log::Warning(std::string("no audio device: running silent (") + error.what() + ")");
            return std::make_unique<RecordingAudioDevice>(&clock);
        }
        return OpenAlAudioDevice::OpenOrSilent(clock);
    };
}

} // namespace clawline::engine
