// The shapes of shakes (offsets in straight segments) and paths (Catmull-Rom curves at constant speed).
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/TweenValues.hpp"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace clawline::engine::tweening {
namespace {

// The segment runs from points[segment] at u = 0 to points[segment + 1] at u = 1. It needs at
// least two points and a segment no higher than size - 2. The neighbours p0 and p3 set only the
// tangents, so neighbouring segments join without a kink.
glm::vec3 CatmullRom(const std::vector<glm::vec3>& points, std::size_t segment, float u) noexcept {
    const std::size_t last = points.size() - 1;
    const glm::vec3& p1 = points[segment];
    const glm::vec3& p2 = points[segment + 1];
    // The curve's ends are mirrored, so it leaves the first point heading for the second.
    const glm::vec3 p0 = segment == 0 ? 2.f * p1 - p2 : points[segment - 1];
    const glm::vec3 p3 = segment + 1 == last ? 2.f * p2 - p1 : points[segment + 2];
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.f * p1 + (p2 - p0) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * u3);
}

} // namespace

// Fills two lists of equal length that ShakeOffset reads side by side: points holds the offset
// reached at the end of each segment, table the fraction of the shake at which that segment ends.
// A vibrato of 10 over 0.5 seconds gives 5 segments. There are at least two, one swing out and one
// back to zero.
void BuildShake(TweenCore& core, glm::vec3 strength, int vibrato, float randomness, bool fadeOut,
                TweenManager& generator) {
    const int segments = std::max(2, static_cast<int>(static_cast<float>(vibrato) * core.motion.duration));
    core.motion.points.resize(static_cast<std::size_t>(segments));
    core.motion.table.resize(static_cast<std::size_t>(segments));
    // With fade-out the later, weaker segments last longer.
    float sum = 0.f;
    // Sums the weights first and divides by the total afterwards. Four fading segments give 1, 3,
    // 6, 10 and so the ends 0.1, 0.3, 0.6, 1. Without fade-out they are 0.25, 0.5, 0.75, 1.
    for (int i = 0; i < segments; ++i) {
        sum += fadeOut ? static_cast<float>(i + 1) : 1.f;
        core.motion.table[static_cast<std::size_t>(i)] = sum;
    }
    for (float& end : core.motion.table) {
        end /= sum;
    }
    core.motion.table.back() = 1.f;

    float angle = generator.Random01() * 360.f;
    float scale = 1.f;
    for (int i = 0; i < segments - 1; ++i) {
        if (i > 0) {
            // Each swing goes to the opposite side, off by up to `randomness` degrees either way.
            // With zero randomness the shake moves back and forth along one line.
            angle = angle - 180.f + (generator.Random01() * 2.f - 1.f) * randomness;
        }
        const float tilt = (generator.Random01() * 2.f - 1.f) * randomness;
        const float radians = glm::radians(angle);
        const glm::vec3 direction = glm::angleAxis(glm::radians(tilt), glm::vec3(0.f, 1.f, 0.f)) *
                                    glm::vec3(std::cos(radians), std::sin(radians), 0.f);
        core.motion.points[static_cast<std::size_t>(i)] = direction * strength * scale;
        if (fadeOut) {
            // With four segments the swings have the scales 1, 0.75 and 0.5 before the final
            // return to zero.
            scale -= 1.f / static_cast<float>(segments);
        }
    }
    core.motion.points.back() = glm::vec3(0.f); // the shake ends where it started
}

glm::vec3 ShakeOffset(const TweenCore& core, float t) noexcept {
    if (core.motion.points.empty()) {
        return glm::vec3(0.f);
    }
    // Finds the first segment whose end is not before t, so a t exactly on an end belongs to the
    // segment finishing there. With the ends 0.1, 0.3, 0.6, 1, a t of 0.2 falls in segment 1 at u
    // = 0.5.
    const auto found = std::lower_bound(core.motion.table.begin(), core.motion.table.end(), t);
    const std::size_t segment =
        std::min(static_cast<std::size_t>(found - core.motion.table.begin()), core.motion.table.size() - 1);
    const float segmentStart = segment == 0 ? 0.f : core.motion.table[segment - 1];
    const float length = core.motion.table[segment] - segmentStart;
    const float u = length > 0.f ? std::clamp((t - segmentStart) / length, 0.f, 1.f) : 1.f;
    const glm::vec3 from = segment == 0 ? glm::vec3(0.f) : core.motion.points[segment - 1];
    // The ease shapes each segment on its own, so callers pass the uneased fraction of the whole
    // shake.
    return glm::mix(from, core.motion.points[segment], EaseValue(core.motion.ease, u));
}

// Entry i is the length travelled after i samples, with `resolution` samples per segment, measured
// along straight chords. Three points at resolution 10 give 21 entries. PathPoint turns an index
// back into a segment, so points and resolution must not change after this.
void BuildPathTable(TweenCore& core) {
    core.motion.table.clear();
    core.motion.table.push_back(0.f);
    if (core.motion.points.size() < 2) {
        return;
    }
    const int resolution = std::max(1, core.motion.resolution);
    glm::vec3 previous = core.motion.points.front();
    for (std::size_t segment = 0; segment + 1 < core.motion.points.size(); ++segment) {
        for (int step = 1; step <= resolution; ++step) {
            const glm::vec3 point = CatmullRom(core.motion.points, segment,
                                               static_cast<float>(step) / static_cast<float>(resolution));
            core.motion.table.push_back(core.motion.table.back() + glm::length(point - previous));
            previous = point;
        }
    }
}

// Turns a fraction of length into a curve parameter, which keeps the speed even where points are
// unevenly spaced. With fewer than two points it gives the only point, or the start value if there
// is none.
glm::vec3 PathPoint(const TweenCore& core, float t) noexcept {
    if (core.motion.points.size() < 2 || core.motion.table.size() < 2) {
        return core.motion.points.empty() ? glm::vec3(core.head.from) : core.motion.points.front();
    }
    const float distance = std::clamp(t, 0.f, 1.f) * core.motion.table.back();
    // The entry before the first one greater than the distance is the sample just passed. At t = 1
    // no entry is greater, so the index is held at size - 2 and `within` becomes 1.
    const auto above = std::upper_bound(core.motion.table.begin(), core.motion.table.end(), distance);
    const std::size_t sample =
        std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(above - core.motion.table.begin() - 1, 0)),
                 core.motion.table.size() - 2);
    const float span = core.motion.table[sample + 1] - core.motion.table[sample];
    const float within = span > 0.f ? (distance - core.motion.table[sample]) / span : 0.f;
    const int resolution = std::max(1, core.motion.resolution);
    // Sample 14 with `within` 0.5 at resolution 10 gives 1.45, which is segment 1 at u = 0.45. The
    // end of the path gives a whole number one past the last segment, so the clamp below turns it
    // into u = 1 of the last one.
    const float along = (static_cast<float>(sample) + within) / static_cast<float>(resolution);
    const std::size_t segment = std::min(static_cast<std::size_t>(along), core.motion.points.size() - 2);
    return CatmullRom(core.motion.points, segment, along - static_cast<float>(segment));
}

} // namespace clawline::engine::tweening
