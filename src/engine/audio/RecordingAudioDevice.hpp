#pragma once
// A sound back end that plays nothing and writes down every call: which player, what, which clip, at which
// pitch and pan, looping or not, at what time and at what master volume. Headless runs and tests use it; a
// player counts as playing for as long as its clip would sound at its pitch.
#include "engine/audio/AudioDevice.hpp"
#include "engine/time/Time.hpp"

#include <memory>
#include <string>
#include <vector>

namespace clawline::engine {

struct AudioCall {
    enum class Kind { Play, PlayOneShot, Stop };

    Kind kind = Kind::Play;
    int player = 0;   // players are numbered from 0 in the order they were made
    std::string clip; // empty for Stop, or for a play without a clip
    float pitch = 1.f;
    float pan = 0.f;
    bool loop = false;
    double time = 0.0; // the engine's real time of the call
    float masterVolumeDecibels = 0.f;
};

class RecordingAudioDevice final : public AudioDevice {
public:
    // Times calls by the clock (0 without one).
    explicit RecordingAudioDevice(const Clock* clock = nullptr);

    std::unique_ptr<AudioPlayer> CreatePlayer() override;
    AudioMixer& Mixer() override { return _state->mixer; }

    // Every call so far, oldest first.
    const std::vector<AudioCall>& Calls() const noexcept { return _state->calls; }
    // Forgets the calls so far.
    void ClearCalls() noexcept { _state->calls.clear(); }
    // The number of players that exist now.
    int LivePlayerCount() const noexcept { return _state->livePlayers; }

private:
    class Player;
    // Shared with the players, so that a player outliving its device stays safe.
    struct State {
        const Clock* clock = nullptr;
        AudioMixer mixer;
        std::vector<AudioCall> calls;
        int playersMade = 0;
        int livePlayers = 0;

        double Now() const noexcept { return clock ? clock->realTime : 0.0; }
    };
    std::shared_ptr<State> _state;
};

} // namespace clawline::engine
