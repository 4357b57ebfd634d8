#pragma once
// Reading, computing and writing the values of tweens (internal to the tween library).
#include "engine/tween/TweenCore.hpp"

#include <utility>

namespace clawline::engine {
class TweenManager;
}

namespace clawline::engine::tweening {

// The loop a playhead is in and the position within it; a playhead exactly on a loop boundary shows the end
// of the loop just finished.
std::pair<int, float> SplitLoops(const TweenCore& core, float elapsed) noexcept;
// Reads the start value from the target and works out the change (the first update after the delay).
void StartValues(TweenCore& core);
// Writes the value at fraction `t` of the forward curve of one loop; `loop` loops of change are added first
// (incremental loops).
void WriteValue(TweenCore& core, float t, int loop);

// Fills a shake's offsets and segment ends from the manager's generator.
void BuildShake(TweenCore& core, glm::vec3 strength, int vibrato, float randomness, bool fadeOut,
                TweenManager& generator);
// The shake offset at fraction `t` of the shake.
glm::vec3 ShakeOffset(const TweenCore& core, float t) noexcept;
// Builds the distance table of a path whose points are final.
void BuildPathTable(TweenCore& core);
// The point at fraction `t` of a path's length.
glm::vec3 PathPoint(const TweenCore& core, float t) noexcept;

} // namespace clawline::engine::tweening
