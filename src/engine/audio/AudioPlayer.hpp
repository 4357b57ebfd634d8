#pragma once
// A sound player: plays its clip (once or looping) at its own pitch and place between the speakers, and plays
// one-shots that overlap whatever it is already playing. Players come from the engine's AudioDevice and stop
// when destroyed.
#include "engine/audio/AudioClip.hpp"

#include <memory>

namespace clawline::engine {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    // Sets the clip that Play plays (null: nothing).
    void SetClip(std::shared_ptr<const AudioClip> clip) noexcept { _clip = std::move(clip); }
    const std::shared_ptr<const AudioClip>& Clip() const noexcept { return _clip; }
    // Sets the playback rate: 1 is the clip as authored, 2 an octave up and twice as fast.
    void SetPitch(float pitch) noexcept { _pitch = pitch; }
    float Pitch() const noexcept { return _pitch; }
    // Sets where the next sound started is heard: -1 the left speaker, 0 the middle, 1 the right (clamped).
    void SetPan(float pan) noexcept { _pan = pan < -1.f ? -1.f : pan > 1.f ? 1.f : pan; }
    float Pan() const noexcept { return _pan; }
    // Makes Play repeat the clip until stopped.
    void SetLoop(bool loop) noexcept { _loop = loop; }
    bool Loop() const noexcept { return _loop; }

    // Plays the clip from its start at the pitch (restarting an earlier Play of this player).
    virtual void Play() = 0;
    // Changes the pitch and the level (a gain of 0 to 1) of what Play started while it sounds (one-shots
    // keep theirs): a slow drift. The next Play starts at full level.
    void Drift(float pitch, float gain) {
        _pitch = pitch;
        _driftGain = gain < 0.f ? 0.f : gain > 1.f ? 1.f : gain;
        OnDrift();
    }
    float DriftGain() const noexcept { return _driftGain; }
    // Plays a clip once at the player's pitch, over whatever this player already plays.
    virtual void PlayOneShot(std::shared_ptr<const AudioClip> clip) = 0;
    // Stops everything this player plays, one-shots included.
    virtual void Stop() = 0;
    // True while anything this player started is still sounding.
    virtual bool IsPlaying() const = 0;

protected:
    // A back end that sounds what Play started hears of a drift here.
    virtual void OnDrift() {}
    void ResetDriftGain() noexcept { _driftGain = 1.f; }

private:
    std::shared_ptr<const AudioClip> _clip;
    float _pitch = 1.f;
    float _pan = 0.f;
    float _driftGain = 1.f;
    bool _loop = false;
};

} // namespace clawline::engine
