/*
 * Loads the belt layouts from their JSON asset and checks each as a curve on the floor. Every
 * layout is built into a spline path the way its points describe it and sampled at even fractions.
 * The samples are then measured against the claw at the origin, the dispenser and the rest of the
 * same belt, with the limits held in the constants below.
 */
#include "engine/EngineFixture.hpp"
#include "engine/spline/SplinePath.hpp"
#include "game/toychain/ZumaSystemConfiguration.hpp"

#include <glm/gtx/norm.hpp>

#include <string>
#include <vector>

namespace clawline::game {
namespace {

using ConveyorLayouts = engine::EngineFixture;

constexpr double Reach = 10.0;        // the claw's reach from the origin
constexpr double ClawClearance = 2.0; // the claw itself stands at the origin
constexpr double DispenserClearance = 3.0;
constexpr double BeltClearance = 2.0;  // two passes of one belt, centre to centre
constexpr double MinimumLength = 35.0; // a level's toys fit on it
// Beyond the claw's reach, yet its clearance of 3 still matters: straight ahead of the claw a belt
// may come no farther than z 9, although the reach is 10.
constexpr glm::vec3 Dispenser{0.f, 0.f, 12.f};

TEST_F(ConveyorLayouts, AllTenStayInReachClearOfTheMachinesAndOfThemselvesAndAreLongEnough) {
    const auto config =
        ZumaSystemConfiguration::Load(engine::AssetNode::ReadFile("ZumaSystemConfiguration.json"));
    ASSERT_EQ(config.ConveyorTypes().size(), 10u);
    for (std::size_t i = 0; i < config.ConveyorTypes().size(); ++i) {
        const ConveyorData& layout = config.ConveyorTypes()[i];
        SCOPED_TRACE(*layout.Id.Value());
        // Ids follow the order of the list, so the entry at index 0 must be Conveyor1 and the last
        // Conveyor10.
        EXPECT_EQ(layout.Id, ConveyorId("Conveyor" + std::to_string(i + 1)));
        EXPECT_GT(layout.ThresholdForSlowingChainDown, 0.f);
        EXPECT_LT(layout.ThresholdForSlowingChainDown, 1.f);

        auto& path = engine::GameObject::Create(*layout.Id.Value()).AddComponent<engine::SplinePath>();
        std::vector<engine::SplinePoint> points;
        for (const ZumaPathPointData& point : layout.PathPoints) {
            // Filled by position, so this depends on the order of the spline point's fields.
            points.push_back({point.Position, point.Normal, point.Tangent1, point.Tangent2});
        }
        path.SetPoints(points);
        EXPECT_GE(path.Length(), MinimumLength);

        constexpr int samples = 600;
        std::vector<glm::dvec3> at;
        // Both ends are included, which makes 601 samples; on a belt of 42 units they are 0.07
        // apart.
        for (int k = 0; k <= samples; ++k) {
            at.emplace_back(path.PositionAt(static_cast<double>(k) / samples));
        }
        const double step = path.Length() / samples;
        double nearestOtherPass = 1e9;
        for (int a = 0; a <= samples; ++a) {
            // Measured flat on the floor, leaving out height.
            const double fromClaw = glm::length(glm::dvec2(at[a].x, at[a].z));
            EXPECT_LE(fromClaw, Reach) << "sample " << a;
            EXPECT_GE(fromClaw, ClawClearance) << "sample " << a;
            EXPECT_GE(glm::distance(at[a], glm::dvec3(Dispenser)), DispenserClearance) << "sample " << a;
            for (int b = a + 1; b <= samples; ++b) {
                // Points close along the belt are close in space too and say nothing about a
                // second pass, so pairs up to 4 units apart along it are skipped. At 0.07 a step
                // the first partner compared is 58 samples on.
                if ((b - a) * step > 2.0 * BeltClearance) {
                    nearestOtherPass = std::min(nearestOtherPass, glm::distance(at[a], at[b]));
                }
            }
        }
        EXPECT_GE(nearestOtherPass, BeltClearance) << "the belt runs into itself";
    }
}

} // namespace
} // namespace clawline::game
