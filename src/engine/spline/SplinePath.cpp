/*
 * Joins control points with cubic Bezier segments and answers queries by fraction of arc length
 * instead of by curve parameter. Edits go through Changed, and a query that finds the path dirty
 * rebuilds the segments, then the distance table, then the buckets that index it; each step reads
 * the one before. Locate turns a fraction into a segment and its t, from which position, tangent,
 * normal, size and colour are worked out. PlacementAt blends ready-made poses instead, built on
 * its first call after a rebuild.
 */
#include "engine/spline/SplinePath.hpp"

#include "engine/core/Errors.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace clawline::engine {
namespace {

// Samples per world unit of a segment's control polygon: the belt's fractions stay uniform to well under a
// millimetre without the table growing large for a long conveyor.
constexpr double SamplesPerUnit = 20.0;
// The floor keeps short but sharply bent segments smooth, and also applies to the placements of
// the whole path. The cap takes effect once a segment's control polygon passes 204.8 units (4096 /
// 20).
constexpr int MinSamplesPerSegment = 16;
constexpr int MaxSamplesPerSegment = 4096;
// Vectors shorter than this count as having no direction, which avoids dividing by almost zero.
constexpr float Epsilon = 1e-6f;
// Placements per world unit along the belt: blending between neighbours 1/50 apart strays from a bend of
// radius r by about 5e-5 / r, far less than a pixel on any conveyor.
constexpr double PlacementsPerUnit = 50.0;
// Reached at a length of about 1310 units; beyond it the placements lie further apart than 1/50.
constexpr int MostPlacements = 1 << 16;

glm::vec3 Bezier(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                 float t) {
    const float u = 1.f - t;
    return u * u * u * p0 + 3.f * u * u * t * p1 + 3.f * u * t * t * p2 + t * t * t * p3;
}

// The derivative is by t, not by distance, so its length varies along the curve. At t = 0 it is 3
// * (p1 - p0), which vanishes when the handle sits on its point; TangentOn has fallbacks for that.
glm::vec3 BezierDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                           float t) {
    const float u = 1.f - t;
    return 3.f * u * u * (p1 - p0) + 6.f * u * t * (p2 - p1) + 3.f * t * t * (p3 - p2);
}

// The point opposite the handle at the same distance: x = 1 mirrored through x = 3 gives x = 5.
glm::vec3 Mirror(const glm::vec3& handle, const glm::vec3& through) {
    return 2.f * through - handle;
}

// In SmoothMirrored the outgoing handle is the one that counts, and the stored incoming one is
// overwritten from it.
void ApplyMode(SplinePoint& point) {
    if (point.mode == TangentMode::SmoothMirrored) {
        point.handleIn = Mirror(point.handleOut, point.position);
    }
}

// The direction of a vector whose length is known: the same bits as glm::normalize (which multiplies by one
// over the square root of the same dot product) without measuring it again.
glm::vec3 Normalized(const glm::vec3& v, float length) {
    return v * (1.f / length);
}

// Expects a unit direction. Within about 8 degrees of vertical, up would leave next to nothing
// once its part along the direction is taken out, so z is the seed there.
glm::vec3 AnyPerpendicular(const glm::vec3& direction) {
    const glm::vec3 up{0.f, 1.f, 0.f};
    const glm::vec3 seed = std::abs(glm::dot(direction, up)) < 0.99f ? up : glm::vec3(0.f, 0.f, 1.f);
    return glm::normalize(seed - glm::dot(seed, direction) * direction);
}

} // namespace

const SplinePoint& SplinePath::Point(std::size_t index) const {
    if (index >= _points.size()) {
        throw IndexOutOfRangeException("The spline has " + std::to_string(_points.size()) +
                                       " points, asked for point " + std::to_string(index));
    }
    return _points[index];
}

// A bad index throws from Point before anything is marked as changed. The mark is set before the
// caller writes, so finish the edit before making any query, or the caches would be built from the
// old values.
SplinePoint& SplinePath::MutablePoint(std::size_t index) {
    Point(index);
    Changed();
    return _points[index];
}

void SplinePath::AddPoint(const SplinePoint& point) {
    _points.push_back(point);
    ApplyMode(_points.back());
    Changed();
}

void SplinePath::SetPoint(std::size_t index, const SplinePoint& point) {
    SplinePoint& stored = MutablePoint(index);
    stored = point;
    ApplyMode(stored);
}

void SplinePath::SetPoints(const std::vector<SplinePoint>& points) {
    _points = points;
    for (SplinePoint& point : _points) {
        ApplyMode(point);
    }
    Changed();
}

void SplinePath::ClearPoints() {
    _points.clear();
    Changed();
}

// Handles are absolute positions, so they shift by the same amount as the point. That keeps the
// curve's shape at the point, and mirrored handles stay mirrored without ApplyMode.
void SplinePath::SetPointPosition(std::size_t index, const glm::vec3& position) {
    SplinePoint& point = MutablePoint(index);
    const glm::vec3 moved = position - point.position;
    point.position = position;
    point.handleIn += moved;
    point.handleOut += moved;
}

void SplinePath::SetPointHandleIn(std::size_t index, const glm::vec3& handle) {
    SplinePoint& point = MutablePoint(index);
    point.handleIn = handle;
    // Mirrors outward here, since ApplyMode would replace the handle just set with the mirror of
    // the old outgoing one.
    if (point.mode == TangentMode::SmoothMirrored) {
        point.handleOut = Mirror(handle, point.position);
    }
}

void SplinePath::SetPointHandleOut(std::size_t index, const glm::vec3& handle) {
    SplinePoint& point = MutablePoint(index);
    point.handleOut = handle;
    ApplyMode(point);
}

// Changing to SmoothMirrored discards the stored incoming handle. Linear and Auto leave both
// stored handles alone, as theirs are worked out when the segments are built.
void SplinePath::SetPointMode(std::size_t index, TangentMode mode) {
    SplinePoint& point = MutablePoint(index);
    point.mode = mode;
    ApplyMode(point);
}

glm::vec3 SplinePath::EffectiveHandleIn(std::size_t index) const {
    const SplinePoint& point = _points[index];
    switch (point.mode) {
    case TangentMode::Linear:
        // A third of the way to the neighbour makes a segment with two Linear ends a straight line
        // run at even speed in t. The first point has no previous neighbour and uses its own
        // position.
        return index == 0 ? point.position
                          : point.position + (_points[index - 1].position - point.position) / 3.f;
    case TangentMode::Auto:
        return Mirror(EffectiveHandleOut(index), point.position);
    default:
        return point.handleIn;
    }
}

glm::vec3 SplinePath::EffectiveHandleOut(std::size_t index) const {
    const SplinePoint& point = _points[index];
    const bool last = index + 1 == _points.size();
    switch (point.mode) {
    case TangentMode::Linear:
        return last ? point.position : point.position + (_points[index + 1].position - point.position) / 3.f;
    case TangentMode::Auto: {
        const glm::vec3 previous = index == 0 ? point.position : _points[index - 1].position;
        const glm::vec3 next = last ? point.position : _points[index + 1].position;
        // A Catmull-Rom tangent is half of next minus previous, and a Bezier handle is a third of
        // the tangent, hence a sixth. With neighbours at x = 0 and x = 6 the handle lies 1 ahead
        // of the point. At either end the point stands in for its missing neighbour.
        return point.position + (next - previous) / 6.f;
    }
    default:
        return point.handleOut;
    }
}

// Placements are only cleared here: BuildPlacements calls FrameAt, which calls EnsureBuilt, and
// would re-enter this rebuild while the path is still dirty.
void SplinePath::Rebuild() const {
    BuildSegments();
    BuildTable();
    BuildBuckets();
    _placements.clear();
    _dirty = false;
}

void SplinePath::EnsureBuilt() const {
    if (_dirty) {
        Rebuild();
    }
}

void SplinePath::BuildSegments() const {
    _segments.clear();
    for (std::size_t i = 0; i + 1 < _points.size(); ++i) {
        _segments.push_back(
            {_points[i].position, EffectiveHandleOut(i), EffectiveHandleIn(i + 1), _points[i + 1].position});
    }
}

void SplinePath::BuildTable() const {
    _table.clear();
    _length = 0.0;
    if (_segments.empty()) {
        return;
    }
    // The row at distance 0 gives Locate a lower neighbour for every upper row, so the search can
    // start at index 1.
    _table.push_back({0.0, 0, 0.f});
    for (std::uint32_t s = 0; s < _segments.size(); ++s) {
        const Segment& g = _segments[s];
        // The control polygon is never shorter than its curve, so it gives a cheap upper estimate
        // for choosing the sample count.
        const double polygon = glm::length(g.p1 - g.p0) + glm::length(g.p2 - g.p1) + glm::length(g.p3 - g.p2);
        const int samples = std::clamp(static_cast<int>(std::ceil(polygon * SamplesPerUnit)),
                                       MinSamplesPerSegment, MaxSamplesPerSegment);
        glm::vec3 previous = g.p0;
        for (int k = 1; k <= samples; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(samples);
            const glm::vec3 at = Bezier(g.p0, g.p1, g.p2, g.p3, t);
            _length += glm::length(at - previous);
            _table.push_back({_length, s, t});
            previous = at;
        }
    }
}

// Bucket b holds the first row lying beyond b / count of the length, or the last row if none does.
// Distances 0, 1, 2, 10 give starts 0, 2.5, 5, 7.5 and buckets 1, 3, 3, 3. The index only moves
// forward, so one pass over the table is enough.
void SplinePath::BuildBuckets() const {
    _buckets.clear();
    if (_table.size() < 2) {
        return;
    }
    const std::size_t count = _table.size();
    std::uint32_t at = 1;
    for (std::size_t b = 0; b < count; ++b) {
        const double start = _length * static_cast<double>(b) / static_cast<double>(count);
        while (at + 1 < count && _table[at].distance <= start) {
            ++at;
        }
        _buckets.push_back(at);
    }
}

void SplinePath::BuildPlacements() const {
    // A length of 2 gives 100 steps and 101 placements; without segments a single placement is
    // made.
    const int steps = _segments.empty() ? 0
                                        : std::clamp(static_cast<int>(std::ceil(_length * PlacementsPerUnit)),
                                                     MinSamplesPerSegment, MostPlacements);
    _placements.clear();
    _placements.reserve(static_cast<std::size_t>(steps) + 1);
    for (int k = 0; k <= steps; ++k) {
        const SplineFrame frame = FrameAt(steps > 0 ? static_cast<double>(k) / steps : 0.0);
        const glm::vec3 right = glm::cross(frame.normal, frame.tangent);
        // The columns are where local x, y and z go, so the object's z runs along the path. The
        // cross product in this order keeps the basis right-handed, which the conversion to a
        // quaternion needs.
        glm::quat rotation = glm::quat_cast(glm::mat3(right, frame.normal, frame.tangent));
        // Neighbours on the same side of the sphere of turns, so that blending them never swings the long
        // way.
        if (!_placements.empty() && glm::dot(rotation, _placements.back().rotation) < 0.f) {
            // A quaternion and its negative are the same turn, so flipping the sign changes only
            // how it blends.
            rotation = -rotation;
        }
        _placements.push_back({frame.position, rotation});
    }
}

SplinePlacement SplinePath::PlacementAt(double fraction) const {
    EnsureBuilt();
    if (_placements.empty()) {
        BuildPlacements();
    }
    const std::size_t steps = _placements.size() - 1;
    if (steps == 0) {
        return _placements.front();
    }
    const double at = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(steps);
    // At fraction 1 the position equals the step count; stepping back one keeps the upper
    // neighbour in range and makes the blend 1. With 100 steps, 0.255 gives 25 and a blend of 0.5.
    const std::size_t below = std::min(static_cast<std::size_t>(at), steps - 1);
    const auto blend = static_cast<float>(at - static_cast<double>(below));
    const SplinePlacement& lo = _placements[below];
    const SplinePlacement& hi = _placements[below + 1];
    // A weighted sum of two unit quaternions is shorter than one, so it is normalized to remain a
    // pure turn.
    return {glm::mix(lo.position, hi.position, blend),
            glm::normalize(lo.rotation * (1.f - blend) + hi.rotation * blend)};
}

// Needs at least one segment, as the table and buckets are empty otherwise; callers check this
// first. For table distances 0, 1, 2, 10 and fraction 0.5, the distance is 5, bucket 2 starts at
// row 3, and the blend between rows 2 and 3 is 3/8.
SplinePath::Location SplinePath::Locate(double fraction) const {
    fraction = std::clamp(fraction, 0.0, 1.0);
    const double distance = fraction * _length;
    const std::size_t last = _table.size() - 1;
    const auto bucket = std::min(static_cast<std::size_t>(fraction * static_cast<double>(_buckets.size())),
                                 _buckets.size() - 1);
    std::size_t hiIndex = _buckets[bucket];
    while (hiIndex < last && _table[hiIndex].distance <= distance) {
        ++hiIndex;
    }
    const Sample& hi = _table[hiIndex];
    const Sample& lo = _table[hiIndex - 1];
    // The last sample of a segment is the first place of the next one.
    const float loT = lo.segment == hi.segment ? lo.t : 0.f;
    const double span = hi.distance - lo.distance;
    // Coinciding points give rows with no distance between them; the blend is then 0 instead of a
    // division by zero.
    const double blend = span > 0.0 ? std::clamp((distance - lo.distance) / span, 0.0, 1.0) : 0.0;
    return {hi.segment, loT + static_cast<float>(blend) * (hi.t - loT)};
}

double SplinePath::Length() const {
    EnsureBuilt();
    return _length;
}

// Measured along the curve; the order of the two fractions does not matter.
double SplinePath::LengthBetween(double fromFraction, double toFraction) const {
    return std::abs(DistanceAtFraction(toFraction) - DistanceAtFraction(fromFraction));
}

double SplinePath::FractionAtDistance(double distance) const {
    const double length = Length();
    // A path without length maps every distance to its start.
    return length > 0.0 ? std::clamp(distance / length, 0.0, 1.0) : 0.0;
}

double SplinePath::DistanceAtFraction(double fraction) const {
    return std::clamp(fraction, 0.0, 1.0) * Length();
}

glm::vec3 SplinePath::PositionAt(double fraction) const {
    EnsureBuilt();
    if (_segments.empty()) {
        return _points.empty() ? glm::vec3(0.f) : _points.front().position;
    }
    const Location at = Locate(fraction);
    const Segment& g = _segments[at.segment];
    return Bezier(g.p0, g.p1, g.p2, g.p3, at.t);
}

glm::vec3 SplinePath::TangentOn(const Location& at) const {
    const Segment& g = _segments[at.segment];
    glm::vec3 direction = BezierDerivative(g.p0, g.p1, g.p2, g.p3, at.t);
    // The length is measured once for each direction tried: the belt asks for a tangent per toy a frame.
    float length = glm::length(direction);
    if (length < Epsilon) {
        // A handle on its own point stalls the curve at the end; look just inside the segment instead.
        direction = BezierDerivative(g.p0, g.p1, g.p2, g.p3, std::clamp(at.t, 1e-3f, 1.f - 1e-3f));
        length = glm::length(direction);
    }
    if (length < Epsilon) {
        // The chord from start to end is the last try; if that has no length either, the result is
        // the z axis.
        direction = g.p3 - g.p0;
        length = glm::length(direction);
    }
    return length > Epsilon ? Normalized(direction, length) : glm::vec3(0.f, 0.f, 1.f);
}

// Expects a unit tangent, whose part is taken out so that the normal stands square to it. Opposite
// normals at the two points cancel halfway, and any perpendicular then serves.
glm::vec3 SplinePath::NormalOn(const Location& at, const glm::vec3& tangent) const {
    glm::vec3 normal = glm::mix(_points[at.segment].normal, _points[at.segment + 1].normal, at.t);
    normal -= glm::dot(normal, tangent) * tangent;
    const float length = glm::length(normal);
    return length > Epsilon ? Normalized(normal, length) : AnyPerpendicular(tangent);
}

SplineFrame SplinePath::FrameAt(double fraction) const {
    EnsureBuilt();
    SplineFrame frame;
    if (_segments.empty()) {
        if (!_points.empty()) {
            const SplinePoint& only = _points.front();
            const glm::vec3 out = only.handleOut - only.position;
            frame.position = only.position;
            // A lone point faces along its stored outgoing handle, or keeps the frame's default
            // tangent if the handle sits on the point.
            frame.tangent = glm::length(out) > Epsilon ? glm::normalize(out) : frame.tangent;
            frame.normal = only.normal - glm::dot(only.normal, frame.tangent) * frame.tangent;
            frame.normal = glm::length(frame.normal) > Epsilon ? glm::normalize(frame.normal)
                                                               : AnyPerpendicular(frame.tangent);
        }
        return frame;
    }
    const Location at = Locate(fraction);
    const Segment& g = _segments[at.segment];
    frame.position = Bezier(g.p0, g.p1, g.p2, g.p3, at.t);
    frame.tangent = TangentOn(at);
    frame.normal = NormalOn(at, frame.tangent);
    return frame;
}

glm::vec3 SplinePath::TangentAt(double fraction) const {
    return FrameAt(fraction).tangent;
}

glm::vec3 SplinePath::NormalAt(double fraction) const {
    return FrameAt(fraction).normal;
}

float SplinePath::SizeAt(double fraction) const {
    EnsureBuilt();
    if (_segments.empty()) {
        return _points.empty() ? 1.f : _points.front().size;
    }
    const Location at = Locate(fraction);
    // Blends by the segment's t, not by distance, so the change along the belt is not strictly
    // even where the curve's speed varies.
    return glm::mix(_points[at.segment].size, _points[at.segment + 1].size, at.t);
}

glm::vec4 SplinePath::ColorAt(double fraction) const {
    EnsureBuilt();
    if (_segments.empty()) {
        return _points.empty() ? glm::vec4(1.f) : _points.front().color;
    }
    const Location at = Locate(fraction);
    return glm::mix(_points[at.segment].color, _points[at.segment + 1].color, at.t);
}

} // namespace clawline::engine
