#pragma once
// Every clip the game plays, authored in assets/SoundConfiguration.json as synthesis recipes (each field the
// clip's name). Loading reads and checks every recipe; a clip is rendered when the game first asks for it, so
// a run that plays nothing (headless) never pays for the samples.
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/ClipSynthesis.hpp"
#include "engine/resources/AssetNode.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace clawline::game {

class SoundConfiguration {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // The authored fields, in the order the asset lists them.
    static constexpr std::array<std::string_view, 15> ClipNames = {
        "Daytime",          "CoinCollectedSound",   "CoinSpawnedSound", "NewFeatureSound",
        "LevelFailedSound", "LevelSuccessfulSound", "ButtonDownSound",  "ButtonUpSound",
        "BoxDisposedSound", "ClawMoveSound",        "ComboSound",       "MergeParticleSound",
        "ToyGrabSound",     "ToyJumpToBoxSound",    "ClawHitSound"};

    // Reads every clip's recipe; a missing or bad clip fails naming the file and field.
    static SoundConfiguration Load(const engine::AssetNode& node);

    // The daytime ambience (looping).
    const Clip& Daytime() const { return ClipAt(0); }
    // The one-shot effects, each the clip of its name.
    const Clip& CoinCollectedSound() const { return ClipAt(1); }
    const Clip& CoinSpawnedSound() const { return ClipAt(2); }
    const Clip& NewFeatureSound() const { return ClipAt(3); }
    const Clip& LevelFailedSound() const { return ClipAt(4); }
    const Clip& LevelSuccessfulSound() const { return ClipAt(5); }
    const Clip& ButtonDownSound() const { return ClipAt(6); }
    const Clip& ButtonUpSound() const { return ClipAt(7); }
    const Clip& BoxDisposedSound() const { return ClipAt(8); }
    const Clip& ClawMoveSound() const { return ClipAt(9); }
    const Clip& ComboSound() const { return ClipAt(10); }
    const Clip& MergeParticleSound() const { return ClipAt(11); }
    const Clip& ToyGrabSound() const { return ClipAt(12); }
    const Clip& ToyJumpToBoxSound() const { return ClipAt(13); }
    const Clip& ClawHitSound() const { return ClipAt(14); }

    // Every clip, in the order of ClipNames.
    const std::array<Clip, ClipNames.size()>& Clips() const;
    // The authored length of each clip in seconds, in the order of ClipNames.
    const std::array<float, ClipNames.size()>& AuthoredDurations() const noexcept { return _durations; }

private:
    const Clip& ClipAt(std::size_t index) const;

    std::array<engine::ClipRecipe, ClipNames.size()> _recipes;
    std::array<std::string, ClipNames.size()> _sources; // each recipe as authored, which names its rendering
    mutable std::array<Clip, ClipNames.size()> _clips;  // rendered on first use
    std::array<float, ClipNames.size()> _durations{};
};

} // namespace clawline::game
