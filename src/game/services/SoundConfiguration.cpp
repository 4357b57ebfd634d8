/*
 * Turns the authored recipes into audio clips, a slice at a time or at once on demand. Load pairs
 * each clip name with a rendering job kept in a map for the whole process, so configurations
 * loaded from equal recipes advance and share the same job. BuildSome spends a budget over these
 * jobs, while ClipAt finishes one immediately and keeps the result in the configuration.
 */
#include "game/services/SoundConfiguration.hpp"

#include <algorithm>
#include <map>

namespace clawline::game {
struct SoundConfiguration::Making {
    engine::ClipBuild build;
    Clip clip;

    const Clip& Finish() {
        if (!clip) {
            clip = std::make_shared<const engine::AudioClip>(build.Finish());
        }
        return clip;
    }
    // Renders up to `samples`; returns what is left of the budget.
    std::size_t Advance(std::size_t samples) {
        if (clip) {
            return samples;
        }
        // Read before advancing, because the cost is the smaller of the budget and the work that
        // was left: a budget of 1000 with 300 left returns 700, with 5000 left it returns 0.
        const std::size_t left = build.WorkLeft();
        if (build.Advance(samples)) {
            Finish();
        }
        return samples - std::min(samples, left);
    }
};

namespace {

// Rendering is a pure function of the recipe, and every engine of a process (each test, each restart) loads
// the same recipes: render each once per process.
std::shared_ptr<SoundConfiguration::Making> MakingOf(const engine::ClipRecipe& recipe,
                                                     const std::string& name, const std::string& source) {
    static std::map<std::string, std::shared_ptr<SoundConfiguration::Making>> makings;
    // The key holds the recipe's text as well as the name, so an edited recipe gets a new job
    // instead of the old clip.
    auto& making = makings[name + "\n" + source];
    if (!making) {
        making = std::make_shared<SoundConfiguration::Making>(SoundConfiguration::Making{{recipe, name}, {}});
    }
    return making;
}

} // namespace

SoundConfiguration SoundConfiguration::Load(const engine::AssetNode& node) {
    if (!node.IsObject()) {
        node.Fail("expected an object with one field per clip");
    }
    for (const auto& [key, value] : node.Raw().items()) {
        // Unknown fields are refused before any clip is read, so a misspelt name is reported as
        // itself.
        if (std::find(ClipNames.begin(), ClipNames.end(), key) == ClipNames.end()) {
            node[key].Fail("not a clip of the game");
        }
    }
    SoundConfiguration configuration;
    for (std::size_t i = 0; i < ClipNames.size(); ++i) {
        const std::string name(ClipNames[i]);
        const engine::ClipRecipe recipe = engine::ClipSynthesis::ReadRecipe(node[name]);
        configuration._makings[i] = MakingOf(recipe, name, node[name].Raw().dump());
        configuration._durations[i] = recipe.duration;
        configuration._buildOrder[i] = i;
    }
    // Sorted by total work, not work left, so progress on a shared job does not change the order;
    // equal clips keep the order of ClipNames.
    std::stable_sort(configuration._buildOrder.begin(), configuration._buildOrder.end(),
                     [&makings = configuration._makings](ClipIndex a, ClipIndex b) {
                         return makings[a]->build.TotalWork() < makings[b]->build.TotalWork();
                     });
    return configuration;
}

const SoundConfiguration::Clip& SoundConfiguration::ClipAt(std::size_t index) const {
    if (!_clips[index]) {
        _clips[index] = _makings[index]->Finish();
    }
    return _clips[index];
}

SoundConfiguration::Clip SoundConfiguration::ReadyClip(ClipIndex index) const {
    return _makings[index]->clip;
}

bool SoundConfiguration::BuildSome(std::size_t samples, std::span<const ClipIndex> first) const {
    for (ClipIndex index : first) {
        samples = _makings[index]->Advance(samples);
    }
    // Clips of `first` turn up here again, but a whole one hands the budget back unspent.
    for (ClipIndex index : _buildOrder) {
        if (samples == 0) {
            break;
        }
        samples = _makings[index]->Advance(samples);
    }
    // Asks the shared jobs, since _clips is filled only when a clip is requested through ClipAt.
    return std::any_of(_makings.begin(), _makings.end(), [](const auto& making) { return !making->clip; });
}

const std::array<SoundConfiguration::Clip, SoundConfiguration::ClipNames.size()>&
SoundConfiguration::Clips() const {
    for (std::size_t i = 0; i < ClipNames.size(); ++i) {
        ClipAt(i);
    }
    return _clips;
}

} // namespace clawline::game
