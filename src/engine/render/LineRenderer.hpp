#pragma once
// Draws a line through points (a rope, a cable) in its object's local space, with one width and one colour.
// Plain data: the renderer reads the points each frame.
#include "engine/core/Errors.hpp"
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace clawline::engine {

class LineRenderer final : public Component {
public:
    LineRenderer() = default;
    LineRenderer(std::vector<glm::vec3> positions, float width, glm::vec4 color)
        : _positions(std::move(positions)), _width(width), _color(color) {}

    // How many points the line goes through.
    int PositionCount() const noexcept { return static_cast<int>(_positions.size()); }
    // Sets the number of points; new points start at the origin.
    void SetPositionCount(int count) { _positions.resize(static_cast<std::size_t>(std::max(count, 0))); }
    // Point `index` in the object's local space; throws IndexOutOfRangeException outside the line.
    glm::vec3 GetPosition(int index) const { return _positions[Checked(index)]; }
    // Moves point `index`; throws IndexOutOfRangeException outside the line.
    void SetPosition(int index, const glm::vec3& position) { _positions[Checked(index)] = position; }
    // All points, in order.
    const std::vector<glm::vec3>& Positions() const noexcept { return _positions; }

    // Thickness of the line in world units.
    float Width() const noexcept { return _width; }
    void SetWidth(float width) noexcept { _width = width; }
    // The colour the whole line is drawn in (rgba, linear 0..1).
    glm::vec4 Color() const noexcept { return _color; }
    void SetColor(glm::vec4 color) noexcept { _color = color; }

private:
    std::size_t Checked(int index) const {
        if (index < 0 || index >= PositionCount()) {
            throw IndexOutOfRangeException("Line point " + std::to_string(index) +
                                           " is outside the line of " + std::to_string(PositionCount()) +
                                           " points");
        }
        return static_cast<std::size_t>(index);
    }

    std::vector<glm::vec3> _positions;
    float _width = 0.1f;
    glm::vec4 _color{1.f};
};

} // namespace clawline::engine
