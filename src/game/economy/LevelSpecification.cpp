/*
 * Builds a level from its authored asset node and lets code add more toys to it afterwards. Load
 * fills a local level field by field and returns it at the end. Each check that goes wrong is
 * reported through the node holding the value, so the message points at that field. The toy limits
 * are checked in Load alone; AddBalls appends without looking at them.
 */
#include "game/economy/LevelSpecification.hpp"

namespace clawline::game {

void LevelSpecification::AddBalls(ToyId toyId, int count) {
    std::vector<ToyId> balls = BallsToSpawn;
    // A negative count is raised to 0 before the cast, since -1 as an unsigned size would ask for
    // an enormous number of toys.
    balls.insert(balls.end(), static_cast<std::size_t>(std::max(count, 0)), toyId);
    BallsToSpawn = std::move(balls);
}

LevelSpecification LevelSpecification::Load(const engine::AssetNode& node) {
    LevelSpecification level;
    level.LevelOrder = node["LevelOrder"].As<int>();
    const engine::AssetNode name = node["LevelName"];
    level.LevelName = LevelId(name.As<std::string>());
    if (!LevelId::IsDeclared(level.LevelName)) {
        name.Fail("unknown level id \"" + name.As<std::string>() + "\"");
    }
    level.LevelType = ReadEnum<game::LevelType>(node["LevelType"], "level type");
    level.RandomizeColors = node.Get("RandomizeColors", false);
    // The tutorial and the feature are optional: the key is tested before it is read, and a level
    // without it gets None.
    level.TutorialToShow = node.Has("TutorialToShow")
                               ? ReadEnum<TutorialId>(node["TutorialToShow"], "tutorial")
                               : TutorialId::None;
    level.FeatureToShow =
        node.Has("FeatureToShow") ? ReadEnum<FeatureId>(node["FeatureToShow"], "feature") : FeatureId::None;
    const engine::AssetNode balls = node["BallsToSpawn"];
    if (balls.Size() == 0) {
        balls.Fail("a level needs at least one toy");
    }
    // The limit is inclusive: 500 toys pass, 501 fail.
    if (balls.Size() > MaximumToyCount) {
        balls.Fail(std::to_string(balls.Size()) + " toys; a level holds at most " +
                   std::to_string(MaximumToyCount));
    }
    for (std::size_t i = 0; i < balls.Size(); ++i) {
        level.BallsToSpawn.push_back(ReadEnum<ToyId>(balls[i], "toy"));
    }
    const engine::AssetNode conveyor = node["ConveyorIndexToUse"];
    level.ConveyorIndexToUse = ConveyorId(conveyor.As<std::string>());
    if (!ConveyorId::IsDeclared(level.ConveyorIndexToUse)) {
        conveyor.Fail("unknown conveyor \"" + conveyor.As<std::string>() + "\"");
    }
    const engine::AssetNode speed = node["BaseChainFlowSpeed"];
    level.BaseChainFlowSpeed = speed.AsWithin(MinimumChainFlowSpeed, MaximumChainFlowSpeed);
    if (node.Has("HiddenToyIntervalAsPercentage")) {
        const engine::AssetNode hidden = node["HiddenToyIntervalAsPercentage"];
        for (std::size_t i = 0; i < hidden.Size(); ++i) {
            const int value = hidden[i].AsWithin(0, 100); // percent of the level's toys
            // The empty test must come first because back() needs an element. Equal neighbours are
            // accepted: 20, 20, 50 loads, while 20, 10 fails at the 10.
            if (!level.HiddenToyIntervalAsPercentage.empty() &&
                value < level.HiddenToyIntervalAsPercentage.back()) {
                hidden[i].Fail("hidden-toy intervals must not go down");
            }
            level.HiddenToyIntervalAsPercentage.push_back(value);
        }
    }
    level.EnvironmentId = ReadEnum<game::EnvironmentId>(node["EnvironmentId"], "environment");
    return level;
}

} // namespace clawline::game
