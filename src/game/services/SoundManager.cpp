/*
 * Plays sounds through players obtained from the engine's audio device and keeps the saved on/off
 * switch. OnInitialize loads the switch, finds the mixer and creates the one-shot and ambience
 * players; Start then applies the matching volume. The switch acts twice: it sets the mixer
 * volume, and the play methods also check it before starting anything. Keyed loops and rising
 * pitches live in maps, where an entry's presence means that the loop is held or the pitch
 * countdown is running.
 */
#include "game/services/SoundManager.hpp"

#include "engine/host/Engine.hpp"
#include "game/playerdata/TarqPlayerDataManager.hpp"
#include "game/runtime/GameConfiguration.hpp"

#include <algorithm>

namespace clawline::game {

void SoundManager::OnInitialize() {
    _soundsEffectsEnabled =
        TarqPlayerDataManager::GetBooleanPlayerPref(TarqPlayerDataManager::SoundEffectsEnabledKey, true);
    SetSoundsEffectsEnabled(_soundsEffectsEnabled);
    _mainAudioMixerGroup = &engine::Engine::Current().Audio().Mixer();
    for (auto& source : _oneShotSoundEffectAudioSources) {
        source = CreateAudioSource(false);
    }
    _ambianceSoundEffectAudioSource = CreateAudioSource(true);
}

void SoundManager::OnShutdown() {
    // Pending resets would otherwise resume later and erase from this object's map.
    for (const auto& [key, higherPitch] : _higherPitchValueCountdowns) {
        StopRoutine(higherPitch.resetRoutine);
    }
}

void SoundManager::Start() {
    ToggleSoundEffects(_soundsEffectsEnabled);
}

std::unique_ptr<engine::AudioPlayer> SoundManager::CreateAudioSource(bool loop) {
    std::unique_ptr<engine::AudioPlayer> source = engine::Engine::Current().Audio().CreatePlayer();
    source->SetLoop(loop);
    return source;
}

void SoundManager::SetSoundsEffectsEnabled(bool enabled) {
    _soundsEffectsEnabled = enabled;
    TarqPlayerDataManager::SetBooleanPlayerPref(TarqPlayerDataManager::SoundEffectsEnabledKey, enabled);
}

float SoundManager::RandomizedPitchValue() {
    // The draw covers a span of 0.4 and is shifted down by 0.2: a draw of 0.3 gives a pitch of
    // 1.1.
    return 1.f + _pitchRandom->Range(2.f * RandomPitchOffset) - RandomPitchOffset;
}

void SoundManager::SetMasterVolume(float decibels) {
    // The mixer is null until OnInitialize has run, and a volume set before then is dropped.
    if (_mainAudioMixerGroup) {
        _mainAudioMixerGroup->SetFloat(MasterVolumeLevelMixerValueKey, decibels);
    }
}

void SoundManager::ToggleSoundEffects(bool isEnabled) {
    SetSoundsEffectsEnabled(isEnabled);
    SetMasterVolume(isEnabled ? EnabledVolumeDecibels : DisabledVolumeDecibels);
}

void SoundManager::PlaySoundEffectOnce(const Clip& clip, SoundEffectPitchMode pitchMode,
                                       std::string_view higherPitchKey) {
    // OnInitialize creates the one-shot players together, so checking the first one is enough to
    // know that they exist.
    if (!clip || !_soundsEffectsEnabled || !_oneShotSoundEffectAudioSources[0]) {
        return;
    }
    // The index starts at -1, so the plays use players 0, 1, 0, 1 and so on; a new sound leaves
    // the previous one's player and pitch alone.
    _currentAudioSourceIndex = (_currentAudioSourceIndex + 1) % OneShotAudioSourcePoolCount;
    engine::AudioPlayer& source =
        *_oneShotSoundEffectAudioSources[static_cast<std::size_t>(_currentAudioSourceIndex)];
    float pitch = 1.f;
    switch (pitchMode) {
    case SoundEffectPitchMode::Default:
        break;
    case SoundEffectPitchMode::Randomized:
        pitch = RandomizedPitchValue();
        break;
    case SoundEffectPitchMode::GetHigherPitch:
        pitch = GetHigherPitchValueFor(higherPitchKey);
        break;
    }
    source.SetPitch(pitch);
    source.PlayOneShot(clip);
}

// The first call for a key returns 1, and each repeat within a second of the last adds 0.025: 1,
// 1.025, 1.05, up to 1.25 from the eleventh call on. Every call restarts the countdown, so the
// pitch falls back only after a full quiet second.
float SoundManager::GetHigherPitchValueFor(std::string_view key) {
    if (auto found = _higherPitchValueCountdowns.find(key); found != _higherPitchValueCountdowns.end()) {
        // The old countdown must be stopped first, or it would erase the entry while the new one
        // is still running.
        StopRoutine(found->second.resetRoutine);
        const float pitch = std::clamp(found->second.pitch + HigherPitchStep, 1.f, HighestPitch);
        found->second = {pitch, StartRoutine(PitchResetRoutine(std::string(key)))};
        return pitch;
    }
    const engine::RoutineHandle reset = StartRoutine(PitchResetRoutine(std::string(key)));
    _higherPitchValueCountdowns.emplace(std::string(key), HigherPitch{1.f, reset});
    return 1.f;
}

// The key is taken by value so that the suspended routine owns its text; a view could dangle
// before the wait ends. Erasing the entry is the reset, since the next call finds nothing and
// starts again at 1.
engine::Routine SoundManager::PitchResetRoutine(std::string key) {
    co_await engine::WaitSeconds(HigherPitchResetSeconds);
    _higherPitchValueCountdowns.erase(key);
}

void SoundManager::PlayDaytimeAmbianceSound() {
    // Without the configuration there is no clip, and a missing clip is ignored.
    if (const GameConfiguration* configuration = GameConfiguration::Instance()) {
        PlayAmbianceSoundEffect(configuration->SoundConfiguration().Daytime());
    }
}

void SoundManager::PlayAmbianceSoundEffect(const Clip& clip) {
    // With the switch off the ambience is not started at all, and ToggleSoundEffects only changes
    // the volume, so after switching on it has to be requested again.
    if (!_soundsEffectsEnabled || !_ambianceSoundEffectAudioSource) {
        return;
    }
    _ambianceSoundEffectAudioSource->SetClip(clip);
    _ambianceSoundEffectAudioSource->Play();
}

void SoundManager::StopPlayingAmbianceSoundEffect() {
    if (_ambianceSoundEffectAudioSource) {
        _ambianceSoundEffectAudioSource->Stop();
    }
}

void SoundManager::PlayLoopedSoundEffect(const Clip& clip, const std::string& audioKey) {
    // A repeated request for a held key leaves the running loop untouched, even if the clip
    // differs; it has to be killed first to change the clip.
    if (!clip || !_soundsEffectsEnabled || _loopingAudioSources.contains(audioKey)) {
        return;
    }
    std::unique_ptr<engine::AudioPlayer> source = CreateAudioSource(true);
    source->SetClip(clip);
    source->Play();
    _loopingAudioSources.emplace(audioKey, std::move(source));
}

void SoundManager::KillLoopingSoundEffect(const std::string& audioKey) {
    auto found = _loopingAudioSources.find(audioKey);
    if (found == _loopingAudioSources.end()) {
        return;
    }
    // Ownership moves out before the entry is erased, so the player is still alive for Stop and is
    // destroyed when the method returns.
    std::unique_ptr<engine::AudioPlayer> source = std::move(found->second);
    _loopingAudioSources.erase(found);
    source->Stop();
}

} // namespace clawline::game
