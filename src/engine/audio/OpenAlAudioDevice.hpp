#pragma once
// The sound back end that drives the speakers through OpenAL Soft. Each clip becomes one 16-bit mono buffer,
// made the first time it plays and dropped once the clip is gone; each player has one voice for Play and a
// few more so that its one-shots overlap; the mixer's master volume is the listener's gain. With no output to
// open the game logs once and runs silent on the recorder instead.
#include "engine/audio/AudioDevice.hpp"
#include "engine/time/Time.hpp"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace clawline::engine {

// No sound output could be opened; the message names the reason.
class AudioDeviceUnavailableException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OpenAlAudioDevice final : public AudioDevice {
public:
    // The one-shots one player sounds at once; a further one cuts the oldest.
    static constexpr int OneShotVoicesPerPlayer = 4;
    // The mix sits this far below the master volume, so that the loudest moments of a game (a jingle while
    // coins land and a box drops) stay a decibel below full scale instead of meeting OpenAL's limiter.
    static constexpr float MixHeadroomDecibels = -7.f;

    // Opens the default output, or the named one; throws AudioDeviceUnavailableException naming the reason.
    static std::unique_ptr<OpenAlAudioDevice> Open(const std::string& outputName = {});
    // Opens like Open; when that fails, logs why once and returns a silent recorder timed by the clock.
    static std::unique_ptr<AudioDevice> OpenOrSilent(const Clock& clock, const std::string& outputName = {});
    // Sends every OpenAL output of this process to a 16-bit stereo WAV file instead of the speakers. OpenAL
    // reads its settings once per process, so this must come before the first device opens; throws
    // InvalidOperationException after that or for a second, different file.
    static void RouteOutputToWaveFile(const std::filesystem::path& file);

    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    std::unique_ptr<AudioPlayer> CreatePlayer() override;
    AudioMixer& Mixer() override;

    // The name of the output that opened.
    const std::string& OutputName() const noexcept;
    // The clips that have a buffer now.
    std::size_t CachedClipCount() const noexcept;

private:
    struct State;
    class Player;
    explicit OpenAlAudioDevice(std::shared_ptr<State> state);

    // Shared with the players, so that a player outliving its device stays safe.
    std::shared_ptr<State> _state;
};

// For EngineConfig::makeAudio: the speakers, or silence (logged once) when there are none.
std::unique_ptr<AudioDevice> MakeOpenAlAudio(const Clock& clock);
// For EngineConfig::makeAudio: OpenAL mixing into a WAV file, for headless runs that want their sound kept.
std::function<std::unique_ptr<AudioDevice>(const Clock&)> MakeOpenAlWaveAudio(std::filesystem::path file);

} // namespace clawline::engine
