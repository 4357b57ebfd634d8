#pragma once
// Puts the game into an engine: registers its templates, assets and scenes, loads the first scene and boots
// the game systems, as the engine does for a game at start-up.
#include "engine/host/Engine.hpp"

#include <string>

namespace clawline::game {

class GameBootstrap {
public:
    // Registers everything the game authors: system templates, configuration assets, the two scenes.
    static void RegisterContent(engine::Engine& engine);
    // Reads every configuration asset and checks it against what the game needs; a bad one throws an
    // engine::AssetException naming the file, the field and the value, before any system starts.
    static void CheckContent(engine::Engine& engine);
    // Loads the first scene and boots the systems.
    static void Boot(engine::Engine& engine, const std::string& firstScene = "MainMenu");
};

} // namespace clawline::game
