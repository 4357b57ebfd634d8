/*
 * Checks the authored configuration file and the errors for bad data. The lookup tests load the
 * whole file and query it, while the conveyor test feeds small JSON values straight to the loader
 * of one conveyor. Error texts are compared in full, so rewording a message means changing it here
 * too.
 */
#include "game/toychain/ZumaSystemConfiguration.hpp"

#include "game/runtime/NoDataException.hpp"

#include <gtest/gtest.h>

namespace clawline::game {
namespace {

// A complete control point on the x axis, so the conveyor cases fail for their count or id and not
// for a missing field.
engine::Json Point(float x) {
    return {{"Tangent1", {x - 1, 0, 0}},
            {"Tangent2", {x + 1, 0, 0}},
            {"Position", {x, 0, 0}},
            {"Normal", {0, 1, 0}}};
}

TEST(ZumaSystemConfiguration, LookupsTakeTheFirstMatchAndConveyorsFallBackToTheFirst) {
    const auto config =
        ZumaSystemConfiguration::Load(engine::AssetNode::ReadFile("ZumaSystemConfiguration.json"));
    EXPECT_EQ(config.GetConveyorDataOrDefault(ConveyorId(std::string("Conveyor2"))).Id, ConveyorId::Conveyor2)
        << "an id built at run time finds the authored one";
    // An id without an entry is no error in this lookup, though the loader below rejects the same
    // name.
    EXPECT_EQ(config.GetConveyorDataOrDefault(ConveyorId(std::string("Conveyor11"))).Id,
              config.ConveyorTypes().front().Id);
    EXPECT_EQ(config.GetSpecificationOfBall(ToyId::Rocket).Body, "Toys/RocketBody");
    EXPECT_EQ(ZumaSystemConfiguration::InitialChainFlowSpeed, 30.f);
}

TEST(ZumaSystemConfiguration, AMissingToyKindNamesIt) {
    const auto config =
        ZumaSystemConfiguration::Load(engine::AssetNode::ReadFile("ZumaSystemConfiguration.json"));
    try {
        config.GetSpecificationOfBall(static_cast<ToyId>(42));
        FAIL();
    } catch (const NoDataException& error) {
        // The message carries the number, so even a value that has no enumerator can be told from
        // the text.
        EXPECT_STREQ(error.what(), "No entry found for 42 in BallSpecifications");
    }
}

TEST(ZumaSystemConfiguration, AConveyorNeedsTwoPointsAndAKnownId) {
    const struct {
        engine::Json json;
        const char* message;
    } cases[] = {
        {{{"Id", "Conveyor1"}, {"ThresholdForSlowingChainDown", 0.2}, {"PathPoints", {Point(0)}}},
         "c.json: PathPoints: a conveyor needs at least two control points, got 1"},
        {{{"Id", "Conveyor11"}, {"ThresholdForSlowingChainDown", 0.2}, {"PathPoints", {Point(0), Point(1)}}},
         "c.json: Id: unknown conveyor \"Conveyor11\""},
    };
    // A case that does not throw adds a failure without leaving the test, so the next case still
    // runs.
    for (const auto& c : cases) {
        try {
            ZumaSystemConfiguration::LoadConveyor(engine::AssetNode::FromJson(c.json, "c.json"));
            ADD_FAILURE() << c.message;
        } catch (const engine::AssetException& error) {
            // The std::string makes this compare the text; two char pointers would compare
            // addresses.
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

} // namespace
} // namespace clawline::game
