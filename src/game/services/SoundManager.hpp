#pragma once
// The game system that plays every sound: one-shot effects on two players used in turn (with three pitch
// modes), each heard from where it happens on the screen, the ambience of the scene and keyed looping
// effects. Each frame it renders a slice of the clips not yet made. It owns the sound-effects switch, saved
// under "tarq_sound_effects_enabled", which mutes the whole game through the mixer's "MasterVolumeLevel".
#include "engine/audio/AudioDevice.hpp"
#include "engine/routine/Routine.hpp"
#include "game/runtime/GameSystemBase.hpp"
#include "game/services/SceneAmbience.hpp"
#include "game/services/SoundConfiguration.hpp"
#include "game/services/SoundEffectPitchMode.hpp"
#include "game/utils/UniformFloatSource.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace clawline::engine {
class Engine;
}

namespace clawline::game {

class SoundManager final : public GameSystemBase<SoundManager> {
public:
    using Clip = SoundConfiguration::Clip;

    static constexpr std::string_view MasterVolumeLevelMixerValueKey = "MasterVolumeLevel";
    static constexpr int OneShotAudioSourcePoolCount = 2;
    static constexpr float EnabledVolumeDecibels = 0.f;
    static constexpr float DisabledVolumeDecibels = -80.f;
    static constexpr float RandomPitchOffset = 0.2f;
    static constexpr float HigherPitchStep = 0.025f;
    static constexpr float HighestPitch = 1.25f;
    static constexpr double HigherPitchResetSeconds = 1.0;
    static constexpr std::uint64_t DefaultPitchSeed = 0x50d5eed;
    static constexpr std::uint64_t AmbienceSeed = 0xa3b1e;
    // Samples of clips rendered a frame: 1.5 to 6 M instructions (a noise bed's samples are the cheapest, a
    // swept square's the dearest), so the scene's bed is whole about two seconds in and no frame waits for
    // it.
    static constexpr std::size_t ClipSamplesPerFrame = 24000;
    // How far to the side a sound at the screen's edge is heard.
    static constexpr float PanAtScreenEdge = 0.7f;

    // The sound-effects switch.
    bool SoundsEffectsEnabled() const noexcept { return _soundsEffectsEnabled; }
    // Sets the switch and saves it (the volume follows only through ToggleSoundEffects).
    void SetSoundsEffectsEnabled(bool enabled);
    // 1 plus a uniform random offset in [-0.2, 0.2].
    float RandomizedPitchValue();
    // Sets the mixer's master volume in decibels.
    void SetMasterVolume(float decibels);

    // Switches sound effects on (0 dB) or off (-80 dB) and saves the switch.
    void ToggleSoundEffects(bool isEnabled);
    // Plays a clip once on the next one-shot player, heard at `pan` (-1 left, 1 right); nothing when the
    // clip is missing or sound is off. `higherPitchKey` names the rising pitch of GetHigherPitch.
    void PlaySoundEffectOnce(const Clip& clip, SoundEffectPitchMode pitchMode = SoundEffectPitchMode::Default,
                             std::string_view higherPitchKey = {}, float pan = 0.f);
    // The pan of a sound at a place of the scene: where the main camera shows it across the screen (the
    // middle without a camera).
    static float PanOf(glm::vec3 worldPosition);
    // The pan of a sound at a screen point's x, in pixels from the left.
    float PanOfScreenX(float x) const;
    // Loops a clip on a new player kept under the key (nothing when the clip is missing, sound is off or the
    // key already loops).
    void PlayLoopedSoundEffect(const Clip& clip, const std::string& audioKey);
    // Stops and drops the looping effect under the key, if there is one.
    void KillLoopingSoundEffect(const std::string& audioKey);
    // Sets the master volume in decibels.
    void UpdateVolume(float volume) { SetMasterVolume(volume); }

    // Restarts the pitch randomness from a seed (runs replay from their seed).
    void SeedPitchRandom(std::uint64_t seed) { _pitchRandom = std::make_unique<UniformFloatSource>(seed); }
    // The player of the scene's ambience bed; null before the system initialises.
    engine::AudioPlayer* AmbianceAudioSource() const noexcept {
        return _ambience ? &_ambience->Bed() : nullptr;
    }
    // The ambience that follows the scene; null before the system initialises.
    const SceneAmbience* Ambience() const noexcept { return _ambience.get(); }
    // Whether a looping effect plays under the key.
    bool HasLoopingSoundEffect(const std::string& audioKey) const {
        return _loopingAudioSources.contains(audioKey);
    }

protected:
    void OnInitialize() override;
    void OnShutdown() override;
    // The first frame applies the stored switch to the mixer.
    void Start() override;
    // Renders a slice of the clips and lets the ambience follow the scene.
    void OnUpdate() override;

private:
    struct HigherPitch {
        float pitch;
        engine::RoutineHandle resetRoutine;
    };

    float GetHigherPitchValueFor(std::string_view key);
    engine::Routine PitchResetRoutine(std::string key);
    std::unique_ptr<engine::AudioPlayer> CreateAudioSource(bool loop);

    // The engine and its mixer; the engine's sound device outlives every game system.
    engine::Engine* _engine = nullptr;
    engine::AudioMixer* _mainAudioMixerGroup = nullptr;
    std::array<std::unique_ptr<engine::AudioPlayer>, OneShotAudioSourcePoolCount>
        _oneShotSoundEffectAudioSources;
    int _currentAudioSourceIndex = -1;
    std::unique_ptr<SceneAmbience> _ambience;
    std::map<std::string, std::unique_ptr<engine::AudioPlayer>, std::less<>> _loopingAudioSources;
    std::map<std::string, HigherPitch, std::less<>> _higherPitchValueCountdowns;
    bool _soundsEffectsEnabled = true;
    std::unique_ptr<UniformFloatSource> _pitchRandom = std::make_unique<UniformFloatSource>(DefaultPitchSeed);
};

} // namespace clawline::game
