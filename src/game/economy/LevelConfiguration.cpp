/*
 * Loads the level catalogue, checks it and answers questions about it. Lookups scan the list from
 * the front and return references into it, so they last no longer than the catalogue. Moving
 * through the campaign goes by LevelOrder, while the replay pool goes by array position; the two
 * need not agree. Load checks what these rules rely on, and FromLevels skips those checks.
 */
#include "game/economy/LevelConfiguration.hpp"

#include "engine/core/Errors.hpp"
#include "engine/core/QuotedText.hpp"
#include "game/runtime/NoDataException.hpp"

#include <algorithm>
#include <set>

namespace clawline::game {
namespace {
constexpr const char* CollectionName = "_levelSpecifications";
}

int LevelConfiguration::LastLevelOrder() const {
    // Starting from 0 makes an empty catalogue answer 0, the same as one whose single level has
    // order 0.
    int last = 0;
    for (const LevelSpecification& level : _levelSpecifications) {
        last = std::max(last, level.LevelOrder);
    }
    return last;
}

const LevelSpecification& LevelConfiguration::GetSpecificationOfLevel(const LevelId& levelName) const {
    for (const LevelSpecification& level : _levelSpecifications) {
        if (level.LevelName == levelName) {
            return level;
        }
    }
    throw engine::ArgumentException("No entry for LevelName [" + std::string(levelName) + "] in [" +
                                    CollectionName + "]");
}

const LevelSpecification& LevelConfiguration::GetSpecificationOfLevel(int levelOrder) const {
    for (const LevelSpecification& level : _levelSpecifications) {
        if (level.LevelOrder == levelOrder) {
            return level;
        }
    }
    throw NoDataException(levelOrder, CollectionName);
}

const LevelId& LevelConfiguration::GetLevelIdFromLevelOrder(int order) const {
    return GetSpecificationOfLevel(order).LevelName;
}

bool LevelConfiguration::TryGetNextLevel(const LevelId& levelId, std::optional<LevelId>& nextLevel) const {
    // An unknown id throws here instead of returning false. With orders 0 to 13, the level of
    // order 13 looks for 14, finds none and leaves nextLevel empty.
    const int nextOrder = GetSpecificationOfLevel(levelId).LevelOrder + 1;
    for (const LevelSpecification& level : _levelSpecifications) {
        if (level.LevelOrder == nextOrder) {
            nextLevel = level.LevelName;
            return true;
        }
    }
    nextLevel.reset();
    return false;
}

const std::vector<LevelSpecification>&
LevelConfiguration::LoopingLevels(const LevelId& selectedLevelToPlay) const {
    if (!_loopingLevels) {
        std::vector<LevelSpecification> pool;
        // With 14 levels only indexes 12 and 13 are candidates. Names are unique after Load, so at
        // most one is dropped and at least one remains. The pool holds copies, and later calls
        // return it whatever level they pass.
        for (std::size_t i = SkipLevelCountForLooping; i < _levelSpecifications.size(); ++i) {
            if (!(_levelSpecifications[i].LevelName == selectedLevelToPlay)) {
                pool.push_back(_levelSpecifications[i]);
            }
        }
        _loopingLevels = std::move(pool);
    }
    return *_loopingLevels;
}

LevelConfiguration LevelConfiguration::FromLevels(std::vector<LevelSpecification> levels) {
    LevelConfiguration config;
    // With 12 levels or fewer, LoopingLevels gives an empty pool here.
    config._levelSpecifications = std::move(levels);
    return config;
}

LevelConfiguration LevelConfiguration::Load(const engine::AssetNode& node) {
    LevelConfiguration config;
    const engine::AssetNode levels = node[CollectionName];
    std::set<int> orders;
    std::set<std::string> names;
    for (std::size_t i = 0; i < levels.Size(); ++i) {
        // This reference lasts only until the next emplace_back, which may move the vector's
        // storage, so it is used within this pass alone.
        const LevelSpecification& level =
            config._levelSpecifications.emplace_back(LevelSpecification::Load(levels[i]));
        if (!orders.insert(level.LevelOrder).second) {
            levels[i]["LevelOrder"].Fail("order " + std::to_string(level.LevelOrder) + " is used twice");
        }
        // Saves and the level route name levels by id: a second level of the same name could never be
        // reached.
        if (!names.insert(std::string(level.LevelName)).second) {
            levels[i]["LevelName"].Fail(engine::Quoted(std::string(level.LevelName)) + " is used twice");
        }
    }
    if (levels.Size() < MinimumLevelCount) {
        levels.Fail("the campaign needs at least " + std::to_string(MinimumLevelCount) + " levels, got " +
                    std::to_string(levels.Size()));
    }
    // The set yields orders ascending, whatever the array order, so the first mismatch shows the
    // smallest gap: for 0, 1, 3 the loop meets 3 while expecting 2 and reports 2.
    int expected = 0;
    for (int order : orders) {
        if (order != expected) {
            levels.Fail("level orders must run 0, 1, 2, ... without gaps; order " + std::to_string(expected) +
                        " is missing");
        }
        ++expected;
    }
    // The sequence must match the indexes the image accessors in the header use, 0 to 3.
    const char* imageFields[] = {
        "InCompleteLevelSelectionButtonBackground", "CompletedLevelSelectionButtonBackground",
        "CompletedLevelSelectionButtonRouteBackground", "InCompleteLevelSelectionButtonRouteBackground"};
    for (int i = 0; i < 4; ++i) {
        config._images[i] = node.Get<std::string>(imageFields[i], "");
    }
    return config;
}

} // namespace clawline::game
