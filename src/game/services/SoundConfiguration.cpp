/*
 * Turns the authored recipes into playable clips in two stages. Load checks the field names and
 * reads each recipe with its serialized text and duration, without rendering anything. ClipAt
 * renders on first request and keeps the result in the object, behind a cache shared by all
 * configurations in the process. Recipes, sources, durations and clips are parallel arrays indexed
 * by position in ClipNames.
 */
#include "game/services/SoundConfiguration.hpp"

#include <algorithm>
#include <map>

namespace clawline::game {
namespace {

// Rendering is a pure function of the recipe, and every engine of a process (each test, each restart) loads
// the same recipes: render each once per process.
std::shared_ptr<const engine::AudioClip> Render(const engine::ClipRecipe& recipe, const std::string& name,
                                                const std::string& source) {
    static std::map<std::string, std::shared_ptr<const engine::AudioClip>> rendered;
    // The name is part of the key because it is also passed to the synthesis, so two clips with
    // identical recipes still get separate renderings.
    const std::string key = name + "\n" + source;
    auto found = rendered.find(key);
    if (found == rendered.end()) {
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
    // Unknown fields are rejected first, so a misspelt clip name is reported as itself and not
    // only as the missing clip it causes.
    for (const auto& [key, value] : node.Raw().items()) {
        if (std::find(ClipNames.begin(), ClipNames.end(), key) == ClipNames.end()) {
            node[key].Fail("not a clip of the game");
        }
    }
    SoundConfiguration configuration;
    for (std::size_t i = 0; i < ClipNames.size(); ++i) {
        const std::string name(ClipNames[i]);
        configuration._recipes[i] = engine::ClipSynthesis::ReadRecipe(node[name]);
        // The serialized recipe is kept because Render compares text to tell whether two
        // configurations mean the same sound.
        configuration._sources[i] = node[name].Raw().dump();
        configuration._durations[i] = configuration._recipes[i].duration;
    }
    return configuration;
}

const SoundConfiguration::Clip& SoundConfiguration::ClipAt(std::size_t index) const {
    // A null entry means not yet rendered; the array is mutable so that this const getter can fill
    // it.
    if (!_clips[index]) {
        _clips[index] = Render(_recipes[index], std::string(ClipNames[index]), _sources[index]);
    }
    return _clips[index];
}

const std::array<SoundConfiguration::Clip, SoundConfiguration::ClipNames.size()>&
SoundConfiguration::Clips() const {
    // Asking for the whole array forces every clip that is still missing to be rendered, so the
    // first call can be costly.
    for (std::size_t i = 0; i < ClipNames.size(); ++i) {
        ClipAt(i);
    }
    return _clips;
}

} // namespace clawline::game
