#include "game/services/SceneAmbience.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace clawline::game {
namespace {

using Index = SoundConfiguration::ClipIndex;

constexpr std::array<Index, 3> DaytimeClips = {SoundConfiguration::DaytimeChirpIndex,
                                               SoundConfiguration::DaytimeTrillIndex,
                                               SoundConfiguration::DaytimeIndex};
constexpr std::array<Index, 2> MenuClips = {SoundConfiguration::MenuChimeIndex,
                                            SoundConfiguration::MenuAmbienceIndex};
constexpr std::span<const Index> DaytimeCalls(DaytimeClips.data(), 2);
constexpr std::span<const Index> MenuCalls(MenuClips.data(), 1);
// A major pentatonic scale over an octave: chimes that never clash with each other or the bed.
constexpr std::array<float, 6> Pentatonic = {1.f, 9.f / 8.f, 5.f / 4.f, 3.f / 2.f, 5.f / 3.f, 2.f};

constexpr std::array<SceneAmbience::Kind, 2> Kinds = {{
    {"Gameplay", DaytimeClips, SoundConfiguration::DaytimeIndex, DaytimeCalls, 0.04f, {}},
    {"MainMenu", MenuClips, SoundConfiguration::MenuAmbienceIndex, MenuCalls, 0.004f, Pentatonic},
}};

constexpr double Tau = 6.283185307179586;

// Two slow waves whose periods share no round multiple with each other or a bed: the pitch's drift and the
// level's swell do not come round within minutes.
float Drift(double seconds) {
    return static_cast<float>(0.6 * std::sin(Tau * seconds / 41.0) + 0.4 * std::sin(Tau * seconds / 17.3));
}
float Swell(double seconds) {
    return static_cast<float>(0.6 * std::sin(Tau * seconds / 31.0) + 0.4 * std::sin(Tau * seconds / 11.3));
}

} // namespace

const SceneAmbience::Kind* SceneAmbience::KindOf(std::string_view scene) noexcept {
    for (const Kind& kind : Kinds) {
        if (kind.scene == scene) {
            return &kind;
        }
    }
    return nullptr;
}

SceneAmbience::SceneAmbience(engine::AudioDevice& device, std::uint64_t seed)
    : _bed(device.CreatePlayer()), _calls(device.CreatePlayer()), _random(seed) {
    _bed->SetLoop(true);
}

void SceneAmbience::Update(std::string_view scene, const SoundConfiguration& clips, double now,
                           bool soundOn) {
    // Everything runs on the time since the scene began, never on when a clip became ready, so that a replay
    // hears the same calls at the same moments.
    if (const Kind* kind = KindOf(scene); kind != _kind) {
        Stop();
        _kind = kind;
        _enteredAt = now;
        _nextCall = now + Gap();
    }
    if (!_kind) {
        return;
    }
    if (!_playing && soundOn) {
        if (const SoundConfiguration::Clip bed = clips.ReadyClip(_kind->bed)) {
            _bed->SetClip(bed);
            _bed->SetPitch(1.f);
            _bed->Play();
            _playing = true;
        }
    }
    if (_playing) {
        const double seconds = now - _enteredAt;
        _bed->Drift(1.f + _kind->drift * Drift(seconds), 1.f - SwellDepth * (0.5f + 0.5f * Swell(seconds)));
    }
    if (now >= _nextCall) {
        Call(clips, soundOn);
        _nextCall = now + Gap();
    }
}

void SceneAmbience::Call(const SoundConfiguration& clips, bool soundOn) {
    const auto pick = [this](std::size_t count) {
        return std::min(count - 1, static_cast<std::size_t>(_random.Range(static_cast<float>(count))));
    };
    // Every draw is made whether the call is heard or not, so that the calls after it stay the same.
    const SoundConfiguration::ClipIndex call = _kind->calls[pick(_kind->calls.size())];
    const float pitch = _kind->callPitches.empty()
                            ? 1.f - CallPitchSpread + _random.Range(2.f * CallPitchSpread)
                            : _kind->callPitches[pick(_kind->callPitches.size())];
    const float pan = _random.Range(2.f * CallPanSpread) - CallPanSpread;
    if (soundOn) {
        // Made first of all, a call is whole by its time at any frame rate; were it not, it is made now, so
        // that what is heard never hangs on the frame rate.
        _calls->SetPitch(pitch);
        _calls->SetPan(pan);
        _calls->PlayOneShot(clips.ClipOf(call));
    }
}

void SceneAmbience::Stop() {
    if (_playing) {
        _bed->Stop();
        _calls->Stop();
    }
    _playing = false;
}

} // namespace clawline::game
