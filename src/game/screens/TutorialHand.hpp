#pragma once
// The tutorial's pointing hand. It points at a spot of the play area from below or beside, its fingertip at
// the edge of the toys there so that they stay in sight, and follows the spot on the screen as the camera
// moves. A tap presses up onto the toys and lifts off again, over and over; a drag glides from one spot to
// the other and taps there, showing where the toys in the claw go.
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "game/tutorial/TutorialHandMovementType.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace clawline::game {

class TutorialHand final : public engine::Component {
public:
    static constexpr float PressedScale = 0.88f;
    static constexpr float PressSeconds = 0.22f;
    static constexpr float HoldSeconds = 0.12f;
    static constexpr float LiftSeconds = 0.28f;
    static constexpr float RestSeconds = 0.45f;
    static constexpr float GlideSeconds = 0.9f;
    // How far round its point the hand keeps clear: a toy's half width in world units.
    static constexpr float ToyRadius = 0.4f;
    // How far below the toys' edge the lifted fingertip rests, in toy half widths.
    static constexpr float LiftInRadii = 0.9f;

    // `handImage` is the hand's picture; its pivot is the fingertip.
    explicit TutorialHand(engine::Transform& handImage)
        : _tutorialHand(handImage), _tilt(handImage.LocalEulerAngles().z) {}

    // Shows the hand and plays the tap at the first world position, or the drag from the first to the
    // second; with too few positions the hand shows without moving.
    void Play(TutorialHandMovementType type, const std::vector<glm::vec3>& positions);
    // Ends the animation and hides the hand.
    void Stop();
    // Ends the animation without hiding the hand (the overlay shutting down).
    void KillSequence() { _moveSequence.Kill(true); }

    // The hand's picture, whose position is the fingertip's screen point.
    engine::Transform* HandImage() const noexcept { return _tutorialHand.Get(); }
    // The screen point the hand points at: where a tap does what the hand shows.
    glm::vec2 PointedAt() const noexcept { return _pointedAt; }
    // The way from that point to the hand on the screen (a unit vector): down, or sideways into the screen.
    glm::vec2 Side() const noexcept { return _side; }
    // The way the hand comes from to a spot on a screen of that size.
    static glm::vec2 SideOf(glm::vec2 spot, glm::vec2 screen);

protected:
    void OnDestroy() override { _moveSequence.Kill(); }

private:
    engine::Sequence TapSequence(glm::vec3 worldPosition);
    engine::Sequence DragSequence(glm::vec3 from, glm::vec3 to);
    // A press onto the spot and the lift off it, then a rest.
    void AppendTap(engine::Sequence& sequence, glm::vec3 worldPosition);
    // Puts the hand below the world position, `press` (0 lifted, 1 pressed) of the way onto it.
    void Pose(glm::vec3 worldPosition, float press);
    static glm::vec3 ScreenPointOf(glm::vec3 worldPosition);

    engine::Ref<engine::Transform> _tutorialHand;
    engine::Sequence _moveSequence;
    float _tilt = 0.f; // the picture's own lean
    glm::vec2 _pointedAt{0.f};
    glm::vec2 _side{0.f, -1.f};
};

} // namespace clawline::game
