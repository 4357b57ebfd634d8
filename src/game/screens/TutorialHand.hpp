#pragma once
// The tutorial's pointing hand: it taps one spot of the play area over and over, following the spot on the
// screen as the camera moves, or drags from one spot to another.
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
    static constexpr float PressedScale = 0.85f;
    static constexpr float TapHalfSeconds = 0.5f;
    static constexpr float DragPressSeconds = 0.25f;
    static constexpr float DragHoldSeconds = 0.2f;
    static constexpr float DragMoveSeconds = 1.f;
    static constexpr float DragRestSeconds = 0.4f;

    // `handImage` is the hand's picture; its pivot is the fingertip.
    explicit TutorialHand(engine::Transform& handImage) : _tutorialHand(handImage) {}

    // Shows the hand and plays the tap at the first world position, or the drag from the first to the
    // second; with too few positions the hand shows without moving.
    void Play(TutorialHandMovementType type, const std::vector<glm::vec3>& positions);
    // Ends the animation and hides the hand.
    void Stop();
    // Ends the animation without hiding the hand (the overlay shutting down).
    void KillSequence() { _moveSequence.Kill(true); }

    // The hand's picture, whose position is the fingertip's screen point.
    engine::Transform* HandImage() const noexcept { return _tutorialHand.Get(); }

protected:
    void OnDestroy() override { _moveSequence.Kill(); }

private:
    engine::Sequence TapSequence(engine::Transform& image, glm::vec3 worldPosition);
    engine::Sequence DragSequence(engine::Transform& image, glm::vec3 from, glm::vec3 to);
    // Puts the fingertip on the screen point of a world position.
    static void PlaceAt(engine::Transform& image, glm::vec3 screenPoint);
    static glm::vec3 ScreenPointOf(glm::vec3 worldPosition);

    engine::Ref<engine::Transform> _tutorialHand;
    engine::Sequence _moveSequence;
};

} // namespace clawline::game
