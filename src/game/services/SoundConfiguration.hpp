#pragma once
// Every clip the game plays, authored in assets/SoundConfiguration.json as synthesis recipes (each field the
// clip's name). Loading reads and checks every recipe; the clips are rendered a slice a frame by BuildSome
// (the sound manager's update), and a clip asked for by name before its turn is rendered at once.
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/ClipSynthesis.hpp"
#include "engine/resources/AssetNode.hpp"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace clawline::game {

class SoundConfiguration {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // The authored fields, in the order the asset lists them.
    static constexpr std::array<std::string_view, 19> ClipNames = {
        "Daytime",          "CoinCollectedSound",   "CoinSpawnedSound", "NewFeatureSound",
        "LevelFailedSound", "LevelSuccessfulSound", "ButtonDownSound",  "ButtonUpSound",
        "BoxDisposedSound", "ClawMoveSound",        "ComboSound",       "MergeParticleSound",
        "ToyGrabSound",     "ToyJumpToBoxSound",    "ClawHitSound",     "DaytimeChirp",
        "DaytimeTrill",     "MenuAmbience",         "MenuChime"};
    using ClipIndex = std::size_t;
    // The ambiences' clips: each scene's looping bed and the calls over it.
    static constexpr ClipIndex DaytimeIndex = 0;
    static constexpr ClipIndex DaytimeChirpIndex = 15;
    static constexpr ClipIndex DaytimeTrillIndex = 16;
    static constexpr ClipIndex MenuAmbienceIndex = 17;
    static constexpr ClipIndex MenuChimeIndex = 18;

    // Reads every clip's recipe; a missing or bad clip fails naming the file and field.
    static SoundConfiguration Load(const engine::AssetNode& node);

    // The ambiences: the gameplay's daytime bed (looping) and its birds, the menu's bed and its chime.
    const Clip& Daytime() const { return ClipAt(DaytimeIndex); }
    const Clip& DaytimeChirp() const { return ClipAt(DaytimeChirpIndex); }
    const Clip& DaytimeTrill() const { return ClipAt(DaytimeTrillIndex); }
    const Clip& MenuAmbience() const { return ClipAt(MenuAmbienceIndex); }
    const Clip& MenuChime() const { return ClipAt(MenuChimeIndex); }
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

    // Every clip, in the order of ClipNames (rendering what is not yet).
    const std::array<Clip, ClipNames.size()>& Clips() const;
    // The clip once it is rendered; null before.
    Clip ReadyClip(ClipIndex index) const;
    // The clip, rendered now if it is not yet.
    const Clip& ClipOf(ClipIndex index) const { return ClipAt(index); }
    // Renders about `samples` samples of the clips not yet rendered: those of `first` in its order, then the
    // quickest first (the effects before the ambiences); false once every clip is whole.
    bool BuildSome(std::size_t samples, std::span<const ClipIndex> first = {}) const;
    // The authored length of each clip in seconds, in the order of ClipNames.
    const std::array<float, ClipNames.size()>& AuthoredDurations() const noexcept { return _durations; }

    // One clip's rendering, shared by every configuration of the process that loads the same recipe.
    struct Making;

private:
    const Clip& ClipAt(std::size_t index) const;

    std::array<std::shared_ptr<Making>, ClipNames.size()> _makings;
    std::array<ClipIndex, ClipNames.size()> _buildOrder{};
    mutable std::array<Clip, ClipNames.size()> _clips; // each once it is whole
    std::array<float, ClipNames.size()> _durations{};
};

} // namespace clawline::game
