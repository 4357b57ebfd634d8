/*
 * Each Play, PlayOneShot or Stop appends an entry to a log in the state shared with the device,
 * and the player works out from clock time and clip length when its sound would end. Nothing runs
 * in the background: IsPlaying just compares those end times with the present.
 */
#include "engine/audio/RecordingAudioDevice.hpp"

#include <algorithm>
#include <limits>

namespace clawline::engine {

class RecordingAudioDevice::Player final : public AudioPlayer {
public:
    explicit Player(std::shared_ptr<State> state) : _state(std::move(state)), _number(_state->playersMade++) {
        ++_state->livePlayers;
    }
    ~Player() override { --_state->livePlayers; }

    void Play() override {
        ResetDriftGain();
        Record(AudioCall::Kind::Play, Clip().get());
        // Without a clip the end is now, so Play alone does not make the player count as playing.
        _clipUntil = !Clip() ? _state->Now() : Loop() ? Forever : SoundsUntil(*Clip());
    }
    void PlayOneShot(std::shared_ptr<const AudioClip> clip) override {
        Record(AudioCall::Kind::PlayOneShot, clip.get());
        if (clip) {
            // Keeps the latest end, so a short one-shot cannot cut off a longer one.
            _oneShotsUntil = std::max(_oneShotsUntil, SoundsUntil(*clip));
        }
    }
    void Stop() override {
        Record(AudioCall::Kind::Stop, nullptr);
        _clipUntil = _oneShotsUntil = 0.0;
    }
    bool IsPlaying() const override { return _state->Now() < std::max(_clipUntil, _oneShotsUntil); }

private:
    static constexpr double Forever = std::numeric_limits<double>::infinity();

    double SoundsUntil(const AudioClip& clip) const {
        // A 2 s clip at pitch 2 started at time 10 ends at 11; a pitch of zero or less gives no
        // end.
        return Pitch() > 0.f ? _state->Now() + clip.Duration() / Pitch() : Forever;
    }
    void Record(AudioCall::Kind kind, const AudioClip* clip) {
        _state->calls.push_back({kind, _number, clip ? clip->name : std::string(), Pitch(), Pan(), Loop(),
                                 _state->Now(), _state->mixer.MasterVolumeDecibels()});
    }

    std::shared_ptr<State> _state;
    int _number;
    double _clipUntil = 0.0;
    double _oneShotsUntil = 0.0;
};

RecordingAudioDevice::RecordingAudioDevice(const Clock* clock) : _state(std::make_shared<State>()) {
    _state->clock = clock;
}

std::unique_ptr<AudioPlayer> RecordingAudioDevice::CreatePlayer() {
    return std::make_unique<Player>(_state);
}

} // namespace clawline::engine
