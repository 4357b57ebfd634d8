#pragma once
// What an editor would author: object templates, configuration assets and scenes, registered by path.
#include "engine/canvas/RectTransform.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/runtime/GameConfiguration.hpp"

#include <functional>

namespace clawline::game::content {

// The templates of the game systems ("Systems/<Name>"), each an object carrying one system.
void RegisterSystemTemplates(engine::ResourceStore& resources);
// The configuration assets read from assets/ ("GameSystemsConfig", ...).
void RegisterAssets(engine::ResourceStore& resources);
// The nine assets the game configuration hands out, loaded from the store.
GameConfiguration::Assets LoadConfigurationAssets(engine::ResourceStore& resources);
// Loads every configuration asset and checks what they say of one another and of the templates: the systems
// each list must start (each once, in the order they need), and every name that must resolve. Throws an
// engine::AssetException naming the file, the field and the value.
void CheckConfiguration(engine::ResourceStore& resources);
// The UI manager's template: the main canvas with its frames, the popup blocker and the crossfade.
void RegisterUiTemplates(engine::ResourceStore& resources);
// The containers the frames of each layer go in, in drawing order.
struct UiLayers {
    engine::RectTransform& panels;
    engine::RectTransform& popups;
    engine::RectTransform& overlays;
};
// Builds the UI manager on `object`; `addFrames` puts the frames into their layers.
void BuildUiManager(engine::GameObject& object, const std::function<void(const UiLayers&)>& addFrames);
// The level object's template and the gameplay scene's dressing (the floor).
void RegisterGameplayTemplates(engine::ResourceStore& resources);
// The two scenes, "MainMenu" and "Gameplay".
void RegisterScenes(engine::SceneManager& scenes);

} // namespace clawline::game::content
