#pragma once
// The sound back end the engine owns: it makes sound players and has the mixer they all output to. The
// recorder (RecordingAudioDevice) serves headless runs and tests; a real back end drives the speakers.
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioPlayer.hpp"

#include <memory>

namespace clawline::engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Makes a new silent player that outputs to the mixer.
    virtual std::unique_ptr<AudioPlayer> CreatePlayer() = 0;
    // The mixer every player outputs to.
    virtual AudioMixer& Mixer() = 0;
};

} // namespace clawline::engine
