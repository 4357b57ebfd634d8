// The belt seen from above, as the triangles of its pieces: on every layout the surface covers the whole
// width of the belt and the rails run unbroken along both edges, however sharp the corner; and the toys
// riding it lay their shadows on its surface.
#include "ConveyorRun.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderQueue.hpp"
#include "engine/render/WorldTriangles.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/runtime/GameConfiguration.hpp"
#include "game/toychain/BeltMesh.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace clawline::game {
namespace {

using BeltMesh = ConveyorRun;

// The upward faces of the pieces drawn in a material, flattened onto the floor, in cells for quick look-ups.
class TopView {
public:
    // Collects the triangles once, so later look-ups no longer touch the conveyor's objects.
    // Renderers of another material and inactive ones are passed over.
    TopView(const engine::GameObject& conveyor, const std::string& materialName) {
        std::vector<engine::MeshRenderer*> renderers;
        conveyor.GetComponentsInChildren(renderers, false);
        for (const engine::MeshRenderer* renderer : renderers) {
            if (renderer->GetMaterial().Name() != materialName || !renderer->IsActiveAndEnabled()) {
                continue;
            }
            for (const engine::WorldTriangle& corner : engine::WorldTriangles(*renderer)) {
                const glm::vec3 normal = glm::cross(corner[1] - corner[0], corner[2] - corner[0]);
                // Keeps faces tilted less than 60 degrees from level, since the cosine of 60 is
                // 0.5. The absolute value makes the winding irrelevant, and a triangle without
                // area fails the test because 0 is not greater than 0.
                if (std::abs(normal.y) > 0.5f * glm::length(normal)) {
                    Add(engine::OnTheFloor(corner));
                }
            }
        }
    }
    // Tests only the triangles listed in the point's own cell. That is enough because Add lists a
    // triangle in every cell its bounding box touches.
    bool Covers(glm::vec2 point) const {
        const auto found = _cells.find(Cell(point));
        if (found == _cells.end()) {
            return false;
        }
        for (const std::size_t index : found->second) {
            if (engine::InsideTriangle(_triangles[index], point)) {
                return true;
            }
        }
        return false;
    }

private:
    using Triangle = engine::FloorTriangle;
    // Affects speed only: larger cells hold more triangles to test, smaller ones list each
    // triangle more often.
    static constexpr float CellSize = 0.5f;
    static std::pair<int, int> Cell(glm::vec2 point) {
        // Rounds down rather than towards zero, so -0.2 falls in cell -1 and 0.2 in cell 0.
        return {static_cast<int>(std::floor(point.x / CellSize)),
                static_cast<int>(std::floor(point.y / CellSize))};
    }
    void Add(const Triangle& triangle) {
        const glm::vec2 low = glm::min(glm::min(triangle[0], triangle[1]), triangle[2]);
        const glm::vec2 high = glm::max(glm::max(triangle[0], triangle[1]), triangle[2]);
        const auto [x0, y0] = Cell(low);
        const auto [x1, y1] = Cell(high);
        for (int x = x0; x <= x1; ++x) {
            for (int y = y0; y <= y1; ++y) {
                // The size before the push below is the index this triangle is about to get, so
                // the cells must be filled first. A triangle from x 0.2 to 1.1 is listed in
                // columns 0, 1 and 2.
                _cells[{x, y}].push_back(_triangles.size());
            }
        }
        _triangles.push_back(triangle);
    }
    std::vector<Triangle> _triangles;
    std::map<std::pair<int, int>, std::vector<std::size_t>> _cells;
};

TEST_F(BeltMesh, EveryLayoutsBeltIsWholeAcrossItsWidthAndItsRailsUnbrokenOnEveryCorner) {
    const auto& layouts = GameConfiguration::Instance()->ZumaSystemConfiguration().ConveyorTypes();
    // Stops the test if the number of layouts changes, so that a list which came up short cannot
    // pass unnoticed.
    ASSERT_EQ(layouts.size(), 10u);
    for (const ConveyorData& layout : layouts) {
        SCOPED_TRACE(*layout.Id.Value());
        ZumaPathBehaviour& conveyor = MakeConveyor(layout.PathPoints);
        const float half = conveyor.Belt().GetMesh().size.x * 0.5f;
        const TopView belt(conveyor.gameObject(), "ConveyorBelt");
        const TopView rails(conveyor.gameObject(), "ConveyorRail");
        const engine::SplinePath& path = conveyor.Path();
        // The path is walked in fractions of its length, and this step is 0.05 units of it: a path
        // 20 long is sampled every 0.0025, about 400 times.
        const double step = 0.05 / path.Length();
        int holes = 0;
        int breaks = 0;
        // Leaves out the very ends, where a point could lie just off the belt's last piece.
        for (double fraction = step; fraction < 1.0 - step; fraction += step) {
            const engine::SplineFrame frame = path.FrameAt(fraction);
            // Points across the belt, at right angles to the direction of travel, so an offset
            // along it moves from the middle towards an edge.
            const glm::vec3 side = glm::normalize(glm::cross(frame.normal, frame.tangent));
            // How sharply the belt turns here, and to which side: inside a corner tighter than a point's
            // distance from the middle the belt folds over itself, and its other arm covers the floor there.
            const glm::vec3 ahead = path.FrameAt(std::min(fraction + step, 1.0)).tangent;
            // The clamp keeps rounding from pushing the value past 1, where asin gives no number.
            const float turn =
                std::asin(std::clamp(glm::dot(glm::cross(frame.tangent, ahead), frame.normal), -1.f, 1.f));
            // Arc length over angle: a turn of 0.1 radians within 0.05 units is a radius of 0.5. A
            // nearly straight stretch gets a huge radius instead of a division by zero.
            const float radius = std::abs(turn) > 1e-6f ? 0.05f / std::abs(turn) : 1e9f;
            const auto open = [&](float offset) {
                // The tangent changes towards the inside of the bend, so an offset with the same
                // sign along the side lies within it.
                const bool inside = offset * glm::dot(ahead - frame.tangent, side) > 0.f;
                // Outer points are always checked. An inner one is checked only if the bend is
                // wider than its offset by more than 0.5: at an offset of 0.95 a radius of 1.2 is
                // left out and one of 1.5 is checked.
                return !inside || radius > std::abs(offset) + 0.5f;
            };
            const auto at = [&](float offset) {
                const glm::vec3 point = frame.position + side * offset;
                return glm::vec2(point.x, point.z);
            };
            // Stops at 95 percent of the half width, so rounding at the exact edge does not count
            // as a hole.
            for (const float across : {-0.95f, -0.5f, 0.f, 0.5f, 0.95f}) {
                if (open(across * half) && !belt.Covers(at(across * half))) {
                    ++holes;
                }
            }
            for (const float edge : {-1.f, 1.f}) {
                // The rails are looked for just outside the belt, 0.05 beyond each edge.
                if (open(edge * (half + 0.05f)) && !rails.Covers(at(edge * (half + 0.05f)))) {
                    ++breaks;
                }
            }
        }
        EXPECT_EQ(holes, 0) << "points of the belt's width with the floor showing through";
        EXPECT_EQ(breaks, 0) << "points along the rails with a gap";
        // Comes last because the path is a reference into the conveyor and must not be used after
        // this.
        engine::GameObject::Destroy(conveyor.gameObject());
    }
}

TEST_F(BeltMesh, ToysRidingTheBeltLayTheirShadowsOnItsSurface) {
    LevelManager::Instance()->StartLevel();
    // Gives the chain time to bring toys onto the belt.
    TickSeconds(4.0);
    engine::RenderQueue queue;
    engine::RenderView view;
    // Without culling the queue holds the shadows of the whole world, wherever the view points.
    view.cull = false;
    queue.Collect(engine.GetWorld(), view);
    int toys = 0;
    int shaded = 0;
    for (const auto& chain : Chain().ToyChains()) {
        for (const auto& toy : chain->Toys()) {
            const glm::vec3 at = toy->transform().Position();
            ++toys;
            // Adds one at most for each toy, however many shadows lie near it, so the two counts
            // can be compared.
            shaded += std::any_of(queue.Shadows().begin(), queue.Shadows().end(), [&](const auto& shadow) {
                // The shadow must be within 0.3 of the toy seen from above and within 0.05 of the
                // belt's top in height, so one cast on the floor beneath does not count.
                return glm::distance(glm::vec2(shadow.centre.x, shadow.centre.z), glm::vec2(at.x, at.z)) <
                           0.3f &&
                       std::abs(shadow.centre.y - BeltMeshes::Top) < 0.05f && shadow.strength > 0.3f;
            });
        }
    }
    // Without toys the comparison below would be 0 against 0 and pass.
    ASSERT_GT(toys, 3);
    EXPECT_EQ(shaded, toys) << "toys with no shadow on the belt under them";
}

} // namespace
} // namespace clawline::game
