#pragma once
// The conveyor's curve: cubic Bezier segments between consecutive control points, measured by an arc-length
// table so that a fraction of 0..1 moves uniformly along the belt whatever the handles do. Written here
// because no packaged library offers Bezier handles with an arc-length parametrisation in a few hundred
// lines.
//
// Everything is in world space: points, normals and handles are world positions and directions, and the
// transform of the object that carries the component is not applied. Handles are world positions (not
// offsets), so a handle is read and written as the place an editor would show it.
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace clawline::engine {

// How a control point's two handles relate.
enum class TangentMode {
    SmoothMirrored, // the in handle is the out handle reflected through the point (the conveyor's mode)
    Free,           // each handle is where it was put
    Linear,         // handles point a third of the way to the neighbours: straight segments
    Auto,           // handles follow the neighbours (Catmull-Rom), mirrored; stored handles are ignored
};

struct SplinePoint {
    glm::vec3 position{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    glm::vec3 handleIn{0.f};  // world position of the handle toward the previous point
    glm::vec3 handleOut{0.f}; // world position of the handle toward the next point
    float size = 1.f;
    glm::vec4 color{1.f};
    TangentMode mode = TangentMode::SmoothMirrored;
};

// Where a fraction lies on the spline and how the belt is turned there.
struct SplineFrame {
    glm::vec3 position{0.f};
    glm::vec3 tangent{0.f, 0.f, 1.f}; // unit direction of travel
    glm::vec3 normal{0.f, 1.f, 0.f};  // unit, perpendicular to the tangent
};

// Where a follower of the spline stands and how it is turned there: its forward axis along the tangent, its
// up axis along the normal and its x axis to the right of travel.
struct SplinePlacement {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

class SplinePath final : public Component {
public:
    // Number of control points.
    std::size_t PointCount() const noexcept { return _points.size(); }
    // A control point as stored (SmoothMirrored points have their in handle mirrored from the out handle).
    const SplinePoint& Point(std::size_t index) const;
    // Appends a control point (SmoothMirrored: the in handle is rebuilt as the mirror of the out handle).
    void AddPoint(const SplinePoint& point);
    // Replaces a control point (SmoothMirrored: the in handle is rebuilt as the mirror of the out handle).
    void SetPoint(std::size_t index, const SplinePoint& point);
    // Replaces every control point at once (the conveyor's layout).
    void SetPoints(const std::vector<SplinePoint>& points);
    // Removes every control point.
    void ClearPoints();

    // World position of a control point.
    glm::vec3 PointPosition(std::size_t index) const { return Point(index).position; }
    // Moves a control point; its handles move with it.
    void SetPointPosition(std::size_t index, const glm::vec3& position);
    // World position of a point's in handle (toward the previous point).
    glm::vec3 PointHandleIn(std::size_t index) const { return Point(index).handleIn; }
    // Sets a point's in handle; SmoothMirrored mirrors it onto the out handle.
    void SetPointHandleIn(std::size_t index, const glm::vec3& handle);
    // World position of a point's out handle (toward the next point).
    glm::vec3 PointHandleOut(std::size_t index) const { return Point(index).handleOut; }
    // Sets a point's out handle; SmoothMirrored mirrors it onto the in handle.
    void SetPointHandleOut(std::size_t index, const glm::vec3& handle);
    // Changes a point's tangent mode (SmoothMirrored re-mirrors from the out handle).
    void SetPointMode(std::size_t index, TangentMode mode);

    // Rebuilds the curve and its arc-length table now (queries also rebuild on demand after a change).
    void Rebuild() const;

    // Length of the whole curve in world units (0 with fewer than two points).
    double Length() const;
    // Length along the curve between two fractions, whatever their order.
    double LengthBetween(double fromFraction, double toFraction) const;
    // Fraction (0..1) at a distance along the curve from its start; clamped to the curve.
    double FractionAtDistance(double distance) const;
    // Distance along the curve from its start to a fraction (clamped to 0..1).
    double DistanceAtFraction(double fraction) const;

    // World position at a fraction of the length (clamped to 0..1).
    glm::vec3 PositionAt(double fraction) const;
    // Unit direction of travel at a fraction.
    glm::vec3 TangentAt(double fraction) const;
    // Unit normal at a fraction: the points' normals blended along the segment, made perpendicular to the
    // tangent.
    glm::vec3 NormalAt(double fraction) const;
    // Position, tangent and normal at a fraction in one look-up (what a follower needs each frame).
    SplineFrame FrameAt(double fraction) const;
    // Position and turn at a fraction, read from a table of frames 1/50 of a unit apart along the curve and
    // blended between them: what every toy and arrow on the belt asks each frame. On a bend of radius 1 it
    // strays from FrameAt by less than 1e-4 units; at each step of the table it is FrameAt.
    SplinePlacement PlacementAt(double fraction) const;
    // Size at a fraction, blended between the points of its segment.
    float SizeAt(double fraction) const;
    // Colour at a fraction, blended between the points of its segment.
    glm::vec4 ColorAt(double fraction) const;

private:
    struct Segment {
        glm::vec3 p0, p1, p2, p3;
    };
    struct Sample {
        double distance; // from the start of the curve
        std::uint32_t segment;
        float t;
    };
    struct Location {
        std::uint32_t segment;
        float t;
    };

    SplinePoint& MutablePoint(std::size_t index);
    void Changed() noexcept { _dirty = true; }
    void EnsureBuilt() const;
    void BuildSegments() const;
    void BuildTable() const;
    glm::vec3 EffectiveHandleIn(std::size_t index) const;
    glm::vec3 EffectiveHandleOut(std::size_t index) const;
    void BuildBuckets() const;
    void BuildPlacements() const;
    Location Locate(double fraction) const;
    glm::vec3 TangentOn(const Location& at) const;
    glm::vec3 NormalOn(const Location& at, const glm::vec3& tangent) const;

    std::vector<SplinePoint> _points;
    mutable std::vector<Segment> _segments;
    mutable std::vector<Sample> _table;
    // For equal slices of the length, the first sample past the slice's start: look-ups scan a sample or
    // two instead of searching the whole table.
    mutable std::vector<std::uint32_t> _buckets;
    // Placements at even steps of length from start to end; built on the first placement asked for.
    mutable std::vector<SplinePlacement> _placements;
    mutable double _length = 0.0;
    mutable bool _dirty = true;
};

} // namespace clawline::engine
