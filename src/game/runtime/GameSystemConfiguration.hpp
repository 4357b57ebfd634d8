#pragma once
// The authored lists of system templates; their order is the start order.
#include "engine/resources/AssetNode.hpp"
#include "engine/resources/Resources.hpp"

#include <vector>

namespace clawline::game {

class GameSystemConfiguration {
public:
    const std::vector<engine::Template>& MainSceneSystems() const noexcept { return _mainSceneSystems; }
    const std::vector<engine::Template>& GameSceneSystem() const noexcept { return _gameSceneSystems; }
    const std::vector<engine::Template>& AlwaysOnSystems() const noexcept { return _alwaysOnSystems; }
    const std::vector<engine::Template>& EditorSystems() const noexcept { return _editorSystems; }

    // Reads the four lists of template paths; every path must name a registered system template.
    static GameSystemConfiguration Load(const engine::AssetNode& node, engine::ResourceStore& resources);

private:
    std::vector<engine::Template> _mainSceneSystems;
    std::vector<engine::Template> _gameSceneSystems;
    std::vector<engine::Template> _alwaysOnSystems;
    std::vector<engine::Template> _editorSystems;
};

} // namespace clawline::game
