/*
 * Measures spline paths against shapes whose answers are known, such as a quarter circle and
 * straight lines, and against finely cut walks along uneven curves. Point and MakePath build the
 * curves, and the tests then query them by fraction of arc length, where 0 is the start, 1 the end
 * and equal steps cover equal distances. Editing is tested too: handles follow their point's mode,
 * and a changed point must show in the next query, even when an earlier query has already built
 * the path's tables.
 */
#include "engine/spline/SplinePath.hpp"
#include "engine/EngineFixture.hpp"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <vector>

namespace clawline::engine {
namespace {

// Handle length that makes one cubic segment a quarter circle to within 0.03 %.
constexpr float QuarterCircleHandle = 0.5522847f;

// Handles are positions in space, not offsets from the point. The in handle is the out handle
// mirrored through the point: (10, 0, 0) with an out handle at (10, 0, 5) gets an in handle at
// (10, 0, -5).
SplinePoint Point(glm::vec3 position, glm::vec3 handleOut, TangentMode mode = TangentMode::SmoothMirrored) {
    SplinePoint point;
    point.position = position;
    point.handleOut = handleOut;
    point.handleIn = position - (handleOut - position);
    point.mode = mode;
    return point;
}

class SplinePathTest : public EngineFixture {
protected:
    // Makes a new object on each call, so one test can hold several paths side by side.
    SplinePath& MakePath(const std::vector<SplinePoint>& points) {
        SplinePath& path = GameObject::Create("conveyor").AddComponent<SplinePath>();
        path.SetPoints(points);
        return path;
    }
    // A quarter circle of radius r about the origin from (r, 0, 0) to (0, 0, r), handles given as Free.
    SplinePath& MakeQuarterCircle(float r) {
        // The handles lie along the circle's tangents: +z at the start, and -x on arrival. With r
        // = 10 the first handle is at about (10, 0, 5.52).
        SplinePoint start = Point({r, 0.f, 0.f}, {r, 0.f, QuarterCircleHandle * r}, TangentMode::Free);
        SplinePoint end = Point({0.f, 0.f, r}, {-QuarterCircleHandle * r, 0.f, r}, TangentMode::Free);
        end.handleIn = {QuarterCircleHandle * r, 0.f, r};
        return MakePath({start, end});
    }
};

TEST_F(SplinePathTest, FractionsAreUniformInArcLengthOnACircle) {
    const float r = 10.f;
    SplinePath& path = MakeQuarterCircle(r);
    // The exact arc is about 15.708 long. The tolerance of 0.005 is about 0.03 % of that, as close
    // as one cubic comes to the circle.
    EXPECT_NEAR(path.Length(), glm::half_pi<double>() * r, 0.005);
    // On a circle, equal arc lengths are equal angles; the raw Bezier parameter is off by about a degree.
    for (int i = 0; i <= 16; ++i) {
        const double fraction = i / 16.0;
        const glm::vec3 at = path.PositionAt(fraction);
        // The angle is measured from +x towards +z, the way the path runs, so fraction 0.5 should
        // stand at 45 degrees.
        const double angle = std::atan2(at.z, at.x);
        EXPECT_NEAR(angle, fraction * glm::half_pi<double>(), glm::radians(0.05)) << "fraction " << fraction;
    }
}

TEST_F(SplinePathTest, EqualFractionStepsGiveEqualDistancesOnAnUnevenCurve) {
    // Short handle at one end, long at the other: the curve crawls, then rushes, in its own parameter.
    SplinePath& path =
        MakePath({Point({0.f, 0.f, 0.f}, {0.5f, 0.f, 0.f}), Point({10.f, 0.f, 5.f}, {20.f, 0.f, 15.f}),
                  Point({0.f, 2.f, 20.f}, {-1.f, 2.f, 21.f})});
    // Each step's walk is measured as a fine polyline over points of the curve, which is its arc length
    // whatever the spacing of those points.
    const int steps = 100;
    // 100 steps of 20 pieces make 2000 short chords, enough for their sum to stand in for the
    // length of the curve.
    const int substeps = 20;
    std::vector<double> walks;
    double total = 0.0;
    for (int i = 0; i < steps; ++i) {
        double walk = 0.0;
        for (int k = 0; k < substeps; ++k) {
            // Both ends are worked out from whole numbers instead of being added up. A piece
            // therefore starts where the last one ended, and the final one ends at exactly 1: (99
            // + 20 / 20) / 100.
            const double from = (i + k / double(substeps)) / steps;
            const double to = (i + (k + 1) / double(substeps)) / steps;
            walk += glm::length(path.PositionAt(to) - path.PositionAt(from));
        }
        walks.push_back(walk);
        total += walk;
    }
    // Checks the path's stated length against the walk. The loop below compares steps with their
    // own mean, so it tests evenness apart from any error in the total.
    EXPECT_NEAR(total, path.Length(), path.Length() * 1e-3);
    for (int i = 0; i < steps; ++i) {
        EXPECT_NEAR(walks[i], total / steps, total / steps * 0.005) << "step " << i;
    }
    EXPECT_NEAR(path.LengthBetween(0.25, 0.75), path.Length() / 2.0, 1e-9);
    // Swapping the two ends gives the same positive length, not a negative one.
    EXPECT_NEAR(path.LengthBetween(0.75, 0.25), path.Length() / 2.0, 1e-9);
}

TEST_F(SplinePathTest, LengthOfStraightPaths) {
    struct Case {
        const char* name;
        std::vector<SplinePoint> points;
        double length;
    };
    // The corner is 3 along x and then 4 along y, so 7 in all. Its empty handles lie at the
    // origin, and the length comes out right because Linear points run straight whatever their
    // handles are. The last two rows have no segment to measure.
    const std::vector<Case> cases{
        {"two points, handles on the line",
         {Point({0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}), Point({10.f, 0.f, 0.f}, {12.f, 0.f, 0.f})},
         10.0},
        {"linear corner",
         {Point({0.f, 0.f, 0.f}, {}, TangentMode::Linear), Point({3.f, 0.f, 0.f}, {}, TangentMode::Linear),
          Point({3.f, 4.f, 0.f}, {}, TangentMode::Linear)},
         7.0},
        {"one point", {Point({1.f, 2.f, 3.f}, {})}, 0.0},
        {"no points", {}, 0.0},
    };
    for (const Case& c : cases) {
        SplinePath& path = MakePath(c.points);
        EXPECT_NEAR(path.Length(), c.length, 1e-4) << c.name;
        // Half the length is fraction 0.5. A path without length must answer 0, where dividing
        // distance by length would give 0 / 0.
        EXPECT_NEAR(path.FractionAtDistance(c.length / 2.0), c.length > 0.0 ? 0.5 : 0.0, 1e-9) << c.name;
    }
}

TEST_F(SplinePathTest, DistancesAndFractionsConvertBothWaysAndClamp) {
    // A straight run of 8 along z, so distance 2 is fraction 0.25 and distance 6 is 0.75. Its
    // handles sit at z = 2 and z = 7, unevenly spaced, so the raw curve parameter would not give
    // these answers.
    SplinePath& path =
        MakePath({Point({0.f, 0.f, 0.f}, {0.f, 0.f, 2.f}), Point({0.f, 0.f, 8.f}, {0.f, 0.f, 9.f})});
    EXPECT_NEAR(path.DistanceAtFraction(0.25), 2.0, 1e-4);
    EXPECT_NEAR(path.FractionAtDistance(6.0), 0.75, 1e-5);
    // Outside the path the result is exactly 0 or 1, hence the comparison without tolerance.
    // PositionAt holds to the ends in the same way.
    EXPECT_EQ(path.FractionAtDistance(-3.0), 0.0);
    EXPECT_EQ(path.FractionAtDistance(100.0), 1.0);
    EXPECT_NEAR(glm::length(path.PositionAt(0.5) - glm::vec3(0.f, 0.f, 4.f)), 0.f, 1e-3f);
    EXPECT_EQ(path.PositionAt(-1.0), glm::vec3(0.f, 0.f, 0.f));
    EXPECT_NEAR(glm::length(path.PositionAt(2.0) - glm::vec3(0.f, 0.f, 8.f)), 0.f, 1e-5f);
}

TEST_F(SplinePathTest, SmoothMirroredHandlesMirrorThroughTheirPoint) {
    SplinePath& path = MakePath({});
    SplinePoint point = Point({1.f, 0.f, 1.f}, {3.f, 1.f, 1.f});
    point.handleIn = {50.f, 50.f, 50.f}; // not a mirror: the out handle decides
    path.AddPoint(point);
    // The out handle is (2, 1, 0) away from the point at (1, 0, 1), so the in handle goes as far
    // the other way, to (-1, -1, 1).
    EXPECT_EQ(path.PointHandleIn(0), glm::vec3(-1.f, -1.f, 1.f));

    // The handle set last leads. It lies 3 before the point in z, so the out handle moves to 3
    // behind it, at z = 4.
    path.SetPointHandleIn(0, {1.f, 0.f, -2.f});
    EXPECT_EQ(path.PointHandleOut(0), glm::vec3(1.f, 0.f, 4.f));

    // Moving the point by 1 in x carries both handles along, which keeps the shape of the curve
    // around it.
    path.SetPointPosition(0, {2.f, 0.f, 1.f});
    EXPECT_EQ(path.PointHandleIn(0), glm::vec3(2.f, 0.f, -2.f));
    EXPECT_EQ(path.PointHandleOut(0), glm::vec3(2.f, 0.f, 4.f));

    // `point` still holds the in handle at (50, 50, 50), since the mirroring took place inside the
    // path. In Free mode the path must keep that value.
    SplinePoint free = point;
    free.mode = TangentMode::Free;
    path.AddPoint(free);
    path.SetPointHandleOut(1, {9.f, 9.f, 9.f});
    EXPECT_EQ(path.PointHandleIn(1), glm::vec3(50.f, 50.f, 50.f)) << "a free handle stays where it was put";
    EXPECT_EQ(path.PointCount(), 2u);
}

TEST_F(SplinePathTest, ChangingAPointRebuildsOnTheNextQuery) {
    SplinePath& path =
        MakePath({Point({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}), Point({4.f, 0.f, 0.f}, {5.f, 0.f, 0.f})});
    // This query comes before the change on purpose: it builds the length once, so that an
    // outdated result would show in the next check.
    EXPECT_NEAR(path.Length(), 4.0, 1e-4);
    // The mirrored handles move with the point and stay on the x axis, so the path is still
    // straight and its length is simply 10.
    path.SetPointPosition(1, {10.f, 0.f, 0.f});
    EXPECT_NEAR(path.Length(), 10.0, 1e-4);
    path.ClearPoints();
    EXPECT_EQ(path.Length(), 0.0);
}

TEST_F(SplinePathTest, TangentNormalSizeAndColourAlongTheCurve) {
    SplinePoint start = Point({10.f, 0.f, 0.f}, {10.f, 0.f, 5.f});
    start.normal = {0.f, 1.f, 0.f};
    start.size = 1.f;
    start.color = {1.f, 0.f, 0.f, 1.f};
    SplinePoint end = Point({0.f, 0.f, 10.f}, {-5.f, 0.f, 10.f});
    end.normal = {-1.f, 1.f, 0.f}; // leans along the travel: must be straightened to stay perpendicular
    end.size = 3.f;
    end.color = {0.f, 0.f, 1.f, 1.f};
    SplinePath& path = MakePath({start, end});

    for (double fraction : {0.0, 0.3, 0.5, 1.0}) {
        const glm::vec3 tangent = path.TangentAt(fraction);
        const glm::vec3 normal = path.NormalAt(fraction);
        EXPECT_NEAR(glm::length(tangent), 1.f, 1e-5f);
        EXPECT_NEAR(glm::length(normal), 1.f, 1e-5f);
        EXPECT_NEAR(glm::dot(tangent, normal), 0.f, 1e-5f) << "fraction " << fraction;
        // A unit normal at right angles to the tangent could still point down or sideways. This
        // holds it to the upper side.
        EXPECT_GT(normal.y, 0.5f);
    }
    EXPECT_NEAR(glm::length(path.TangentAt(0.0) - glm::vec3(0.f, 0.f, 1.f)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::length(path.TangentAt(1.0) - glm::vec3(-1.f, 0.f, 0.f)), 0.f, 1e-5f);
    // Travel at the end is along -x. Taking that part out of (-1, 1, 0) leaves (0, 1, 0).
    EXPECT_NEAR(glm::length(path.NormalAt(1.0) - glm::vec3(0.f, 1.f, 0.f)), 0.f, 1e-5f);
    EXPECT_NEAR(path.SizeAt(0.5), 2.f, 1e-3f); // symmetric curve: half the length is half the segment
    // Halfway from red to blue, with the channels mixed evenly and alpha kept at 1.
    EXPECT_NEAR(glm::length(path.ColorAt(0.5) - glm::vec4(0.5f, 0.f, 0.5f, 1.f)), 0.f, 1e-5f);
}

TEST_F(SplinePathTest, PlacementsFollowTheCurveAndItsFrameBetweenTheirSteps) {
    // A tight bend, and a path whose normal rolls over as it climbs and turns back on itself.
    SplinePoint rolled = Point({0.f, 2.f, 20.f}, {-1.f, 2.f, 21.f});
    rolled.normal = {1.f, 1.f, 0.f};
    SplinePath* paths[] = {&MakeQuarterCircle(1.f),
                           &MakePath({Point({0.f, 0.f, 0.f}, {3.f, 0.f, 0.f}),
                                      Point({10.f, 0.f, 5.f}, {20.f, 0.f, 15.f}), rolled})};
    for (SplinePath* path : paths) {
        // 997 is prime, so the inner samples fall between the steps of a table unless its step
        // count is a multiple of 997. Blending between entries is tested, not just the entries
        // themselves.
        for (int i = 0; i <= 997; ++i) {
            const double fraction = i / 997.0;
            const SplineFrame frame = path->FrameAt(fraction);
            const SplinePlacement placed = path->PlacementAt(fraction);
            EXPECT_NEAR(glm::length(placed.position - frame.position), 0.f, 1e-4f) << "fraction " << fraction;
            // A placement's rotation turns +z onto the tangent and +y onto the normal. Its
            // tolerance is wider than the position's.
            EXPECT_NEAR(glm::length(placed.rotation * glm::vec3(0.f, 0.f, 1.f) - frame.tangent), 0.f, 1e-3f);
            EXPECT_NEAR(glm::length(placed.rotation * glm::vec3(0.f, 1.f, 0.f) - frame.normal), 0.f, 1e-3f);
        }
        // The end is held to a far smaller error than the samples between, so that something
        // carried along the path arrives exactly.
        EXPECT_NEAR(glm::length(path->PlacementAt(1.0).position - path->PositionAt(1.0)), 0.f, 1e-6f);
    }
    // Moving a point takes the table with it.
    SplinePath& bend = *paths[0];
    // Called for its side effect: the table must exist before the point moves, or the check below
    // could not catch an old one.
    bend.PlacementAt(0.5);
    bend.SetPointPosition(1, {0.f, 3.f, 1.f});
    EXPECT_NEAR(glm::length(bend.PlacementAt(1.0).position - glm::vec3(0.f, 3.f, 1.f)), 0.f, 1e-5f);
}

} // namespace
} // namespace clawline::engine
