#pragma once
// The level catalogue: the authored list of levels and the rules that walk it (the next level after a win,
// the pool of levels replayed once the campaign is over).
#include "engine/resources/AssetNode.hpp"
#include "game/economy/LevelSpecification.hpp"

#include <optional>
#include <string>
#include <vector>

namespace clawline::game {

class LevelConfiguration {
public:
    // The levels in authored (array) order.
    const std::vector<LevelSpecification>& AllLevels() const noexcept { return _levelSpecifications; }
    // The largest order in the catalogue.
    int LastLevelOrder() const;

    // The first level with that id; a miss throws ArgumentException.
    const LevelSpecification& GetSpecificationOfLevel(const LevelId& levelName) const;
    // The first level with that order; a miss throws NoDataException.
    const LevelSpecification& GetSpecificationOfLevel(int levelOrder) const;
    const LevelId& GetLevelIdFromLevelOrder(int order) const;
    // The level whose order follows that of `levelId`, if the campaign has one.
    bool TryGetNextLevel(const LevelId& levelId, std::optional<LevelId>& nextLevel) const;

    // The replay pool: every level after the first twelve in array order except the one selected when the
    // pool is first asked for. It is built once and kept for the whole run.
    const std::vector<LevelSpecification>& LoopingLevels(const LevelId& selectedLevelToPlay) const;

    // Images of the level route's buttons.
    const std::string& InCompleteLevelSelectionButtonBackground() const noexcept { return _images[0]; }
    const std::string& CompletedLevelSelectionButtonBackground() const noexcept { return _images[1]; }
    const std::string& CompletedLevelSelectionButtonRouteBackground() const noexcept { return _images[2]; }
    const std::string& InCompleteLevelSelectionButtonRouteBackground() const noexcept { return _images[3]; }

    static constexpr int SkipLevelCountForLooping = 12;
    static constexpr std::size_t MinimumLevelCount = 14; // the replay pool must never be empty

    // Reads and checks the catalogue: at least 14 levels, orders 0, 1, 2, ... without gaps or repeats.
    static LevelConfiguration Load(const engine::AssetNode& node);
    // Builds a catalogue without the authoring checks (tools and tests of the walking rules).
    static LevelConfiguration FromLevels(std::vector<LevelSpecification> levels);

private:
    std::vector<LevelSpecification> _levelSpecifications;
    std::string _images[4];
    mutable std::optional<std::vector<LevelSpecification>> _loopingLevels;
};

} // namespace clawline::game
