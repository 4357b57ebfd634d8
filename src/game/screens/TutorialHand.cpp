/*
 * Builds one endlessly looping tween sequence at a time for the hand's picture. Play ends the
 * running sequence before it builds the next, and Stop ends it and deactivates the object. A tap
 * projects its world position again on each tween update and so follows the camera, while a drag
 * projects both ends once, when it is built.
 */
#include "game/screens/TutorialHand.hpp"

#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/services/CameraManager.hpp"

namespace clawline::game {

void TutorialHand::Play(TutorialHandMovementType type, const std::vector<glm::vec3>& positions) {
    gameObject().SetActive(true);
    // The old sequence has to end first, or two would move and scale the same image.
    _moveSequence.Kill(true);
    _moveSequence = {};
    engine::Transform* image = _tutorialHand.Get();
    if (!image) {
        return;
    }
    if (type == TutorialHandMovementType::Drag && positions.size() >= 2) {
        _moveSequence = DragSequence(*image, positions[0], positions[1]);
    } else if (type == TutorialHandMovementType::Tap && !positions.empty()) {
        _moveSequence = TapSequence(*image, positions[0]);
    }
}

void TutorialHand::Stop() {
    _moveSequence.Kill(true);
    _moveSequence = {};
    gameObject().SetActive(false);
}

glm::vec3 TutorialHand::ScreenPointOf(glm::vec3 worldPosition) {
    const CameraManager* cameras = CameraManager::Instance();
    const engine::Camera* camera = cameras ? cameras->MainCam() : nullptr;
    // Without a camera the result is zero, which puts the fingertip at the screen's origin.
    return camera ? camera->WorldToScreenPoint(worldPosition) : glm::vec3(0.f);
}

void TutorialHand::PlaceAt(engine::Transform& image, glm::vec3 screenPoint) {
    // Only x and y come from the projection; the image keeps its own z, since the projected depth
    // has no meaning for it.
    image.SetPosition({screenPoint.x, screenPoint.y, image.Position().z});
}

engine::Sequence TutorialHand::TapSequence(engine::Transform& image, glm::vec3 worldPosition) {
    // A sequence cut short can leave the image partly pressed, and the tap has to start from full
    // size.
    image.SetLocalScale(glm::vec3(1.f));
    PlaceAt(image, ScreenPointOf(worldPosition));
    engine::Ref<engine::Transform> target(image);
    engine::Sequence sequence = engine::Tweens::Sequence().Link(gameObject()).SetLoops(-1);
    // Two yoyo loops make one tap: from 1 to 0.85 in 0.5 seconds and back in another 0.5, so a tap
    // takes 1 second. The callback holds a reference that it checks, in case the image is gone.
    sequence.Append(engine::Tween::Scale(image, PressedScale, TapHalfSeconds)
                        .SetLoops(2, engine::LoopType::Yoyo)
                        .OnUpdate([target, worldPosition] {
                            if (engine::Transform* alive = target.Get()) {
                                PlaceAt(*alive, ScreenPointOf(worldPosition));
                            }
                        }));
    return sequence;
}

engine::Sequence TutorialHand::DragSequence(engine::Transform& image, glm::vec3 from, glm::vec3 to) {
    const glm::vec3 start = ScreenPointOf(from);
    const glm::vec3 end = ScreenPointOf(to);
    PlaceAt(image, start);
    const float z = image.Position().z;
    engine::Sequence sequence = engine::Tweens::Sequence().Link(gameObject()).SetLoops(-1);
    // One round lasts 2.3 seconds: 0.25 press, 0.2 hold, 1 move, 0.2 hold, 0.25 release and 0.4
    // rest.
    sequence
        .Append(engine::Tween::Scale(image, PressedScale, DragPressSeconds).SetEase(engine::Ease::InOutSine))
        .AppendInterval(DragHoldSeconds)
        .Append(engine::Tween::Move(image, {end.x, end.y, z}, DragMoveSeconds).SetEase(engine::Ease::Linear))
        .AppendInterval(DragHoldSeconds)
        .Append(engine::Tween::Scale(image, 1.f, DragPressSeconds).SetEase(engine::Ease::InOutSine))
        .AppendInterval(DragRestSeconds);
    return sequence;
}

} // namespace clawline::game
