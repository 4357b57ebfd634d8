#include "game/services/SoundConfiguration.hpp"

#include "engine/audio/ClipSynthesis.hpp"

#include <algorithm>
#include <map>

namespace clawline::game {
namespace {

// Rendering is a pure function of the recipe, and every engine of a process (each test, each restart) loads
// the same recipes: render each once per process.
std::shared_ptr<const engine::AudioClip> Render(const engine::AssetNode& node, const std::string& name) {
    static std::map<std::string, std::shared_ptr<const engine::AudioClip>> rendered;
    const std::string key = name + "\n" + node.Raw().dump();
    auto found = rendered.find(key);
    if (found == rendered.end()) {
        const engine::ClipRecipe recipe = engine::ClipSynthesis::ReadRecipe(node);
        found = rendered
                    .emplace(key, std::make_shared<const engine::AudioClip>(
                                      engine::ClipSynthesis::Synthesize(recipe, name)))
                    .first;
    }
    return found->second;
}

} // namespace

SoundConfiguration SoundConfiguration::Load(const engine::AssetNode& node) {
    if (!node.IsObject()) {
        node.Fail("expected an object with one field per clip");
    }
    for (const auto& [key, value] : node.Raw().items()) {
        if (std::find(ClipNames.begin(), ClipNames.end(), key) == ClipNames.end()) {
            node[key].Fail("not a clip of the game");
        }
    }
    SoundConfiguration configuration;
    for (std::size_t i = 0; i < ClipNames.size(); ++i) {
        const std::string name(ClipNames[i]);
        configuration._clips[i] = Render(node[name], name);
        configuration._durations[i] = engine::ClipSynthesis::ReadRecipe(node[name]).duration;
    }
    return configuration;
}

} // namespace clawline::game
