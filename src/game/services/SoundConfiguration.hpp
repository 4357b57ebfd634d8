#pragma once
// Every clip the game plays, authored in assets/SoundConfiguration.json as synthesis recipes (each field the
// clip's name) and rendered once when the asset loads.
#include "engine/audio/AudioClip.hpp"
#include "engine/resources/AssetNode.hpp"

#include <array>
#include <memory>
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

    // Reads and renders every clip; a missing or bad clip fails naming the file and field.
    static SoundConfiguration Load(const engine::AssetNode& node);

    // The daytime ambience (looping).
    const Clip& Daytime() const noexcept { return _clips[0]; }
    // The one-shot effects, each the clip of its name.
    const Clip& CoinCollectedSound() const noexcept { return _clips[1]; }
    const Clip& CoinSpawnedSound() const noexcept { return _clips[2]; }
    const Clip& NewFeatureSound() const noexcept { return _clips[3]; }
    const Clip& LevelFailedSound() const noexcept { return _clips[4]; }
    const Clip& LevelSuccessfulSound() const noexcept { return _clips[5]; }
    const Clip& ButtonDownSound() const noexcept { return _clips[6]; }
    const Clip& ButtonUpSound() const noexcept { return _clips[7]; }
    const Clip& BoxDisposedSound() const noexcept { return _clips[8]; }
    const Clip& ClawMoveSound() const noexcept { return _clips[9]; }
    const Clip& ComboSound() const noexcept { return _clips[10]; }
    const Clip& MergeParticleSound() const noexcept { return _clips[11]; }
    const Clip& ToyGrabSound() const noexcept { return _clips[12]; }
    const Clip& ToyJumpToBoxSound() const noexcept { return _clips[13]; }
    const Clip& ClawHitSound() const noexcept { return _clips[14]; }

    // Every clip, in the order of ClipNames.
    const std::array<Clip, ClipNames.size()>& Clips() const noexcept { return _clips; }
    // The authored length of each clip in seconds, in the order of ClipNames.
    const std::array<float, ClipNames.size()>& AuthoredDurations() const noexcept { return _durations; }

private:
    std::array<Clip, ClipNames.size()> _clips;
    std::array<float, ClipNames.size()> _durations{};
};

} // namespace clawline::game
