/*
 * Builds the system configuration from an asset node by resolving each authored path to a loaded
 * template, one list per group of systems.
 */
#include "game/runtime/GameSystemConfiguration.hpp"

namespace clawline::game {
namespace {

// Keeps the authored order and any duplicates; an empty node gives an empty list.
std::vector<engine::Template> ReadList(const engine::AssetNode& node, engine::ResourceStore& resources) {
    std::vector<engine::Template> templates;
    for (std::size_t i = 0; i < node.Size(); ++i) {
        const engine::AssetNode entry = node[i];
        const std::string path = entry.As<std::string>();
        // Tested before loading so that the failure is reported through the very entry that holds
        // the wrong path.
        if (!resources.Has(path)) {
            entry.Fail("no system template named \"" + path + "\"");
        }
        templates.push_back(resources.Load<engine::Template>(path));
    }
    return templates;
}

} // namespace

GameSystemConfiguration GameSystemConfiguration::Load(const engine::AssetNode& node,
                                                      engine::ResourceStore& resources) {
    GameSystemConfiguration config;
    config._mainSceneSystems = ReadList(node["_mainSceneSystems"], resources);
    config._gameSceneSystems = ReadList(node["_gameSceneSystems"], resources);
    config._alwaysOnSystems = ReadList(node["_alwaysOnSystems"], resources);
    config._editorSystems = ReadList(node["_editorSystems"], resources);
    return config;
}

} // namespace clawline::game
