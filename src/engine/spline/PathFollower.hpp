#pragma once
// Moves its object along a spline at a speed in world units per second, as toys and arrows ride the conveyor.
// The object is placed at the spline's position for its fraction, shifted by an offset in the spline's frame
// (sideways = right of the direction of travel, up = the spline's normal), and turned so that its forward
// axis is the tangent and its up axis the normal.
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/spline/SplinePath.hpp"

#include <glm/glm.hpp>

namespace clawline::engine {

// Which end of the spline a follower ran into.
enum class PathEnd { Start, End };

class PathFollower final : public Component {
public:
    // Raised once when moving by speed brings the follower onto an end (not again while it rests there).
    Event<PathEnd> ReachedEnd;

    // The spline followed (empty: the follower does nothing).
    Ref<SplinePath> Spline() const noexcept { return _spline; }
    // Sets the spline followed; the object is not moved until the next placement.
    void SetSpline(Ref<SplinePath> spline) noexcept { _spline = spline; }

    // Speed in world units per second along the spline; negative moves toward the start, 0 holds still.
    float Speed() const noexcept { return _speed; }
    void SetSpeed(float speed) noexcept { _speed = speed; }

    // The follower's place on the spline as a fraction of its length (0..1).
    double Fraction() const noexcept { return _fraction; }
    // Puts the follower at a fraction (clamped to 0..1) and places its object at once, even while disabled.
    void SetFraction(double fraction);

    // Offset from the spline in its own frame: x sideways (right of travel), y up along the normal.
    glm::vec2 Offset() const noexcept { return _offset; }
    // Sets the offset; it shows at the next placement.
    void SetOffset(const glm::vec2& offset) noexcept { _offset = offset; }

    // Whether placing the object also turns it along the path (on by default).
    bool OrientsAlongPath() const noexcept { return _orientAlongPath; }
    void SetOrientAlongPath(bool orient) noexcept { _orientAlongPath = orient; }

    // True while the follower rests on an end it reached or was put on.
    bool AtEnd() const noexcept { return _fraction <= 0.0 || _fraction >= 1.0; }

    // Places the object for the current fraction now (nothing happens without a spline).
    void Place();

protected:
    void Update() override;

private:
    void PlaceOn(const SplinePath& spline);

    Ref<SplinePath> _spline;
    double _fraction = 0.0;
    float _speed = 0.f;
    glm::vec2 _offset{0.f};
    bool _orientAlongPath = true;
};

} // namespace clawline::engine
