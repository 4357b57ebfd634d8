/*
 * Plays the game's sounds: one-shot effects on a fixed ring of players, loops held by key, and the
 * ambience of the active scene. OnInitialize must run first, as it reads the saved on/off setting
 * and creates the players; Start then applies that setting to the mixer. Each update renders a
 * slice of the clips before the ambience looks for its own. The setting both blocks new effects
 * and selects the master volume.
 */
#include "game/services/SoundManager.hpp"

#include "engine/host/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "game/playerdata/TarqPlayerDataManager.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/services/CameraManager.hpp"

#include <algorithm>

namespace clawline::game {
namespace {

// Without the configuration there are no clips (a missing clip is ignored).
const SoundConfiguration* GameSoundClips() {
    const GameConfiguration* configuration = GameConfiguration::Instance();
    return configuration ? &configuration->SoundConfiguration() : nullptr;
}

} // namespace

void SoundManager::OnInitialize() {
    _soundsEffectsEnabled =
        TarqPlayerDataManager::GetBooleanPlayerPref(TarqPlayerDataManager::SoundEffectsEnabledKey, true);
    // Writes the value straight back, so a player without a saved choice gets the default stored.
    SetSoundsEffectsEnabled(_soundsEffectsEnabled);
    _engine = &engine::Engine::Current();
    _mainAudioMixerGroup = &_engine->Audio().Mixer();
    for (auto& source : _oneShotSoundEffectAudioSources) {
        source = CreateAudioSource(false);
    }
    _ambience = std::make_unique<SceneAmbience>(_engine->Audio(), AmbienceSeed);
}

void SoundManager::OnShutdown() {
    for (const auto& [key, higherPitch] : _higherPitchValueCountdowns) {
        // The pending resets erase entries of this map, so they are stopped with the manager.
        StopRoutine(higherPitch.resetRoutine);
    }
    if (_ambience) {
        _ambience->Stop();
    }
}

void SoundManager::OnUpdate() {
    const SoundConfiguration* clips = GameSoundClips();
    if (!clips || !_engine) {
        return;
    }
    const engine::Scene* scene = _engine->Scenes().ActiveScene();
    const std::string_view sceneName = scene ? std::string_view(scene->Name()) : std::string_view();
    // The scene's own ambience is made first, so that it is heard as soon as can be.
    const SceneAmbience::Kind* kind = SceneAmbience::KindOf(sceneName);
    clips->BuildSome(ClipSamplesPerFrame,
                     kind ? kind->clips : std::span<const SoundConfiguration::ClipIndex>());
    // Runs after BuildSome, so a bed finished in this frame can start in it, and runs with sound
    // off too, so the timing of the calls goes on.
    _ambience->Update(sceneName, *clips, engine::Time::RealTime(), _soundsEffectsEnabled);
}

void SoundManager::Start() {
    ToggleSoundEffects(_soundsEffectsEnabled);
}

std::unique_ptr<engine::AudioPlayer> SoundManager::CreateAudioSource(bool loop) {
    std::unique_ptr<engine::AudioPlayer> source = _engine->Audio().CreatePlayer();
    source->SetLoop(loop);
    return source;
}

void SoundManager::SetSoundsEffectsEnabled(bool enabled) {
    _soundsEffectsEnabled = enabled;
    TarqPlayerDataManager::SetBooleanPlayerPref(TarqPlayerDataManager::SoundEffectsEnabledKey, enabled);
}

float SoundManager::RandomizedPitchValue() {
    // The draw spans twice the offset and is then shifted down by one: an offset of 0.1 would give
    // pitches from 0.9 to 1.1.
    return 1.f + _pitchRandom->Range(2.f * RandomPitchOffset) - RandomPitchOffset;
}

void SoundManager::SetMasterVolume(float decibels) {
    // Before OnInitialize there is no mixer and the level is dropped; Start sets it later from the
    // stored setting.
    if (_mainAudioMixerGroup) {
        _mainAudioMixerGroup->SetFloat(MasterVolumeLevelMixerValueKey, decibels);
    }
}

void SoundManager::ToggleSoundEffects(bool isEnabled) {
    SetSoundsEffectsEnabled(isEnabled);
    SetMasterVolume(isEnabled ? EnabledVolumeDecibels : DisabledVolumeDecibels);
}

float SoundManager::PanOf(glm::vec3 worldPosition) {
    const CameraManager* cameras = CameraManager::Instance();
    const engine::Camera* camera =
        cameras && cameras->MainCam() ? cameras->MainCam() : engine::Camera::Main();
    if (!camera) {
        return 0.f;
    }
    const float across = camera->WorldToViewportPoint(worldPosition).x;
    // Maps 0..1 across the view to -1..1, then scales it: x = 0.5 gives 0 and x = 1 gives
    // PanAtScreenEdge. Points outside the view go further, up to the clamp.
    return std::clamp((2.f * across - 1.f) * PanAtScreenEdge, -1.f, 1.f);
}

float SoundManager::PanOfScreenX(float x) const {
    const float width = _engine ? static_cast<float>(_engine->GetInput().ScreenSize().x) : 0.f;
    // An unknown or zero width gives the centre, which also avoids dividing by zero.
    return width > 0.f ? std::clamp((2.f * x / width - 1.f) * PanAtScreenEdge, -1.f, 1.f) : 0.f;
}

void SoundManager::PlaySoundEffectOnce(const Clip& clip, SoundEffectPitchMode pitchMode,
                                       std::string_view higherPitchKey, float pan) {
    // Leaves before a pitch is chosen, so a muted effect does not raise its key's pitch. The
    // players are created together, so the first one stands for all.
    if (!clip || !_soundsEffectsEnabled || !_oneShotSoundEffectAudioSources[0]) {
        return;
    }
    // Players are taken in turn, without asking whether the next one is still sounding.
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
    source.SetPan(pan);
    source.PlayOneShot(clip);
}

float SoundManager::GetHigherPitchValueFor(std::string_view key) {
    if (auto found = _higherPitchValueCountdowns.find(key); found != _higherPitchValueCountdowns.end()) {
        // The old reset must be stopped, or it would erase the key in the middle of a quick run.
        // Each repeat restarts the wait and adds one step: 1, 1 + step, 1 + 2 steps, up to
        // HighestPitch.
        StopRoutine(found->second.resetRoutine);
        const float pitch = std::clamp(found->second.pitch + HigherPitchStep, 1.f, HighestPitch);
        found->second = {pitch, StartRoutine(PitchResetRoutine(std::string(key)))};
        return pitch;
    }
    const engine::RoutineHandle reset = StartRoutine(PitchResetRoutine(std::string(key)));
    _higherPitchValueCountdowns.emplace(std::string(key), HigherPitch{1.f, reset});
    return 1.f;
}

// Takes the key by value because the routine outlives the call that started it, and the caller's
// view may be gone by the time it resumes.
engine::Routine SoundManager::PitchResetRoutine(std::string key) {
    co_await engine::WaitSeconds(HigherPitchResetSeconds);
    _higherPitchValueCountdowns.erase(key);
}

void SoundManager::PlayLoopedSoundEffect(const Clip& clip, const std::string& audioKey) {
    // A key that already has a loop keeps it, whatever clip is passed; it must be killed before
    // another can start.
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
    // Taken out of the map before the erase, which would otherwise destroy the player before it
    // could be stopped.
    std::unique_ptr<engine::AudioPlayer> source = std::move(found->second);
    _loopingAudioSources.erase(found);
    source->Stop();
}

} // namespace clawline::game
