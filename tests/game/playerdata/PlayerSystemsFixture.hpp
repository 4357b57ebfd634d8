#pragma once
// Runs of the game with the player's systems always on (the configuration, the player data, the SDK manager)
// over a small level catalogue. A test may end a run and start the next one on the same preferences file.
#include "GameRun.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/SystemsConfig.hpp"
#include "game/content/GameBootstrap.hpp"
#include "game/content/PlayerContent.hpp"
#include "game/economy/ItemConfiguration.hpp"
#include "game/economy/LevelConfiguration.hpp"
#include "game/playerdata/PlayerDataController.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/runtime/GameSystemConfiguration.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace clawline::game {

inline LevelConfiguration FiveLevels() {
    std::vector<LevelSpecification> levels;
    for (int order = 0; order < 5; ++order) {
        LevelSpecification level;
        level.LevelOrder = order;
        char name[16];
        std::snprintf(name, sizeof name, "Level%03d", order);
        level.LevelName = LevelId(std::string(name));
        level.BallsToSpawn = {ToyId::Duck};
        levels.push_back(level);
    }
    return LevelConfiguration::FromLevels(levels);
}

class PlayerSystemsFixture : public ::testing::Test {
protected:
    PlayerSystemsFixture() { engine::Log::ClearRecent(); }
    ~PlayerSystemsFixture() override {
        game.reset();
        if (!preferencesFile.empty()) {
            std::filesystem::remove_all(preferencesFile.parent_path());
        }
    }

    // Keeps the preferences in a file, so that a later run reads what an earlier one saved.
    void UseFileForPreferences() {
        const auto directory =
            std::filesystem::temp_directory_path() /
            ("clawline-player-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(directory);
        preferencesFile = directory / "preferences.sqlite3";
    }

    // Makes the engine of a new run (ending the previous one) without booting it.
    engine::Engine& NewRun(engine::EngineConfig config = {}) {
        game.reset();
        run = nullptr;
        GameRunSetup setup;
        setup.config = std::move(config);
        if (!preferencesFile.empty()) {
            setup.config.preferencesPath = preferencesFile.string();
        }
        setup.content = [this](engine::Engine& engine) {
            engine::ResourceStore& resources = engine.Resources();
            content::RegisterPlayerContent(resources);
            resources.RegisterTemplate(
                "Systems/GameConfiguration", [this](engine::Transform* parent) -> engine::GameObject& {
                    engine::GameObject& object = engine::GameObject::Create("GameConfiguration", parent);
                    GameConfiguration::Assets assets;
                    assets.levelConfiguration = &levels;
                    assets.itemConfiguration = &items;
                    object.AddComponent<GameConfiguration>(assets);
                    return object;
                });
        };
        setup.systems = R"({
                    "_alwaysOnSystems": ["Systems/GameConfiguration", "Systems/PlayerDataController",
                                         "Systems/TarqSdkManager"],
                    "_mainSceneSystems": [], "_gameSceneSystems": [], "_editorSystems": []})";
        setup.emptyScenes = {"MainMenu"};
        game.emplace(std::move(setup));
        run = &game->engine;
        return *run;
    }

    // Starts a new run and boots its systems.
    engine::Engine& Boot(engine::EngineConfig config = {}) {
        engine::Engine& engine = NewRun(std::move(config));
        GameBootstrap::Boot(engine, "MainMenu");
        return engine;
    }

    void Tick(int frames = 1) { game->Tick(frames); }

    static PlayerDataController& PlayerData() {
        PlayerDataController* controller = PlayerDataController::Instance();
        if (!controller) {
            throw std::runtime_error("PlayerDataController did not start");
        }
        return *controller;
    }

    LevelConfiguration levels = FiveLevels();
    ItemConfiguration items;
    std::filesystem::path preferencesFile;
    std::optional<GameRun> game;
    engine::Engine* run = nullptr; // the engine of the game now running
};

} // namespace clawline::game
