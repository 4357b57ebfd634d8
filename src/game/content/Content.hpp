#pragma once
// What an editor would author: object templates, configuration assets and scenes, registered by path.
#include "engine/resources/Resources.hpp"
#include "engine/scene/SceneManager.hpp"

namespace clawline::game::content {

// The templates of the game systems ("Systems/<Name>"), each an object carrying one system.
void RegisterSystemTemplates(engine::ResourceStore& resources);
// The configuration assets read from assets/ ("GameSystemsConfig", ...).
void RegisterAssets(engine::ResourceStore& resources);
// The two scenes, "MainMenu" and "Gameplay".
void RegisterScenes(engine::SceneManager& scenes);

} // namespace clawline::game::content
