/*
 * Boots the game's sound, haptic and particle services in a headless run and gives tests typed
 * access to them. The constructor hands GameRun a setup holding the preferences path, a content
 * callback and the list of systems, then boots the Gameplay scene, so a constructed ServicesRun is
 * ready to use. The callback registers the content first and the configuration template last; the
 * template loads its assets when it is instantiated. Tests then play sounds through the
 * SoundManager or HapticController singletons and read what reached the recording devices and the
 * mixer.
 */
#pragma once
// A headless engine with the feedback services booted as always-on systems (after GameConfiguration, whose
// template is filled the way the game's is), ticked at 1/60 s. The particle effects may be replaced by a
// small authored set.
#include "GameRun.hpp"
#include "engine/audio/RecordingAudioDevice.hpp"
#include "engine/host/Engine.hpp"
#include "engine/platform/RecordingHapticsDevice.hpp"
#include "engine/resources/AssetNode.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/SystemsConfig.hpp"
#include "game/content/GameBootstrap.hpp"
#include "game/content/ServicesContent.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/runtime/GameSystemConfiguration.hpp"
#include "game/services/HapticController.hpp"
#include "game/services/ParticleConfiguration.hpp"
#include "game/services/PoolManager.hpp"
#include "game/services/SoundConfiguration.hpp"
#include "game/services/SoundManager.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace clawline::game::testing {

// Sets the preferences path alone and leaves the rest of the engine configuration at its defaults.
inline engine::EngineConfig PreferencesAt(const std::string& path) {
    engine::EngineConfig config;
    config.preferencesPath = path;
    return config;
}

// The game's configuration template with the feedback services' assets (sound and particles) filled in.
inline void RegisterFeedbackConfiguration(engine::ResourceStore& resources) {
    // The factory runs when the template is instantiated, not here, so its loads find whatever is
    // registered under those names by then. It holds the store by reference, so the store must
    // outlive the template.
    resources.RegisterTemplate(
        "Systems/GameConfiguration", [&resources](engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& object = engine::GameObject::Create("GameConfiguration", parent);
            GameConfiguration::Assets assets;
            assets.soundConfiguration = &resources.Load<SoundConfiguration>("SoundConfiguration");
            assets.particleConfiguration = &resources.Load<ParticleConfiguration>("ParticleConfiguration");
            object.AddComponent<GameConfiguration>(assets);
            return object;
        });
}

class ServicesRun : public GameRun {
public:
    // With no arguments the preferences stay in memory and nothing carries over to another run; a
    // file path lets a second run read what the first one stored.
    explicit ServicesRun(const std::string& preferencesPath = engine::PreferenceStore::MemoryPath,
                         std::optional<std::string> particleJson = std::nullopt)
        : GameRun(RunSetup(preferencesPath, std::move(particleJson))) {
        Boot("Gameplay");
    }

    engine::RecordingAudioDevice& Audio() {
        // The cast to a reference throws std::bad_cast if the engine was built with another kind
        // of device, rather than giving a null to trip over later.
        return dynamic_cast<engine::RecordingAudioDevice&>(engine.Audio());
    }
    engine::RecordingHapticsDevice& Haptics() {
        return dynamic_cast<engine::RecordingHapticsDevice&>(engine.Haptics());
    }
    float MasterVolume() {
        // Starts at 1, which is neither the 0 nor the -80 the tests compare with. A missing mixer
        // parameter is reported by the expectation without ending the test.
        float decibels = 1.f;
        EXPECT_TRUE(engine.Audio().Mixer().GetFloat("MasterVolumeLevel", decibels));
        return decibels;
    }
    SoundManager& Sound() { return *SoundManager::Instance(); }
    const SoundConfiguration& Clips() { return GameConfiguration::Instance()->SoundConfiguration(); }

private:
    static GameRunSetup RunSetup(const std::string& preferencesPath,
                                 std::optional<std::string> particleJson) {
        GameRunSetup setup;
        setup.config = PreferencesAt(preferencesPath);
        // The callback keeps its own copy of the JSON, because the setup outlives this function's
        // parameters.
        setup.content = [particleJson = std::move(particleJson)](engine::Engine& engine) {
            RegisterServicesContent(engine.Resources(), particleJson);
        };
        // GameConfiguration comes first in the list because the services after it take their
        // assets from it. The other three lists are empty, so no further systems come with a
        // scene.
        setup.systems = R"({
                    "_alwaysOnSystems": ["Systems/GameConfiguration", "Systems/SoundManager",
                                         "Systems/HapticController", "Systems/PoolManager"],
                    "_mainSceneSystems": [], "_gameSceneSystems": [], "_editorSystems": []})";
        setup.emptyScenes = {"MainMenu", "Gameplay"};
        return setup;
    }
    static void RegisterServicesContent(engine::ResourceStore& resources,
                                        const std::optional<std::string>& particleJson) {
        content::RegisterServicesContent(resources);
        // Registered under the same name after the game's own content, so that the authored set
        // takes its place; without JSON the game's particles stay.
        if (particleJson) {
            resources.Register<ParticleConfiguration>("ParticleConfiguration", [json = *particleJson] {
                return std::make_unique<ParticleConfiguration>(ParticleConfiguration::Load(
                    engine::AssetNode::FromJson(engine::Json::parse(json), "particles.json")));
            });
        }
        RegisterFeedbackConfiguration(resources);
    }
};

} // namespace clawline::game::testing
