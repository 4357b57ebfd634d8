/*
 * Animates the hand by calling Pose with a world position and a press amount from looping tweens.
 * Play ends the running sequence and builds a tap or a drag; a drag is a glide followed by the
 * same tap. Pose projects the position through the main camera on each call, so the hand follows
 * the spot when the camera moves, and it records what PointedAt and Side return.
 */
#include "game/screens/TutorialHand.hpp"

#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/services/CameraManager.hpp"

#include <algorithm>
#include <cmath>

namespace clawline::game {
namespace {

const engine::Camera* MainCamera() {
    const CameraManager* cameras = CameraManager::Instance();
    return cameras ? cameras->MainCam() : nullptr;
}

} // namespace

void TutorialHand::Play(TutorialHandMovementType type, const std::vector<glm::vec3>& positions) {
    gameObject().SetActive(true);
    _moveSequence.Kill(true);
    _moveSequence = {};
    if (!_tutorialHand) {
        return;
    }
    if (type == TutorialHandMovementType::Drag && positions.size() >= 2) {
        _moveSequence = DragSequence(positions[0], positions[1]);
    } else if (type == TutorialHandMovementType::Tap && !positions.empty()) {
        _moveSequence = TapSequence(positions[0]);
    }
}

void TutorialHand::Stop() {
    _moveSequence.Kill(true);
    _moveSequence = {};
    gameObject().SetActive(false);
}

glm::vec3 TutorialHand::ScreenPointOf(glm::vec3 worldPosition) {
    const engine::Camera* camera = MainCamera();
    return camera ? camera->WorldToScreenPoint(worldPosition) : glm::vec3(0.f);
}

glm::vec2 TutorialHand::SideOf(glm::vec2 spot, glm::vec2 screen) {
    // From the middle of the screen, where there is room: below the spot, or beside it, never above, where
    // the hand would cover the toys that ride after.
    glm::vec2 side = screen * 0.5f - spot;
    side.y = std::min(side.y, 0.f);
    // A spot straight below the middle leaves nothing after the clamp, and a zero vector can't be
    // normalized. On a 1000 by 2000 screen, (500, 400) gives (0, 600), then (0, 0), and so
    // straight down.
    if (glm::length(side) < 1.f) {
        side = {0.f, -1.f};
    }
    return glm::normalize(side);
}

void TutorialHand::Pose(glm::vec3 worldPosition, float press) {
    engine::Transform* image = _tutorialHand.Get();
    const engine::Camera* camera = MainCamera();
    if (!image || !camera) {
        return;
    }
    const glm::vec2 spot(ScreenPointOf(worldPosition));
    // A toy's half width on the screen here, so the hand keeps clear of the toys at any size of screen.
    const glm::vec3 across = camera->transform().Right() * ToyRadius;
    const float radius = glm::distance(spot, glm::vec2(ScreenPointOf(worldPosition + across)));
    const glm::vec2 side = SideOf(spot, glm::vec2(camera->PixelSize()));
    _pointedAt = spot;
    _side = side;
    // With a radius of 40 pixels the lifted tip rests 76 pixels from the spot (1.9 radii), and the
    // pressed one 40, right at the toy's edge.
    const glm::vec2 tip = spot + side * radius * (1.f + LiftInRadii * (1.f - press));
    image->SetPosition({tip.x, tip.y, image->Position().z});
    // The picture points up; turn it to point back along `side` at the spot.
    const float degrees = glm::degrees(std::atan2(-side.y, -side.x)) - 90.f;
    // With the hand below, `side` is (0, -1) and the turn is 90 - 90 = 0; with the hand to the
    // left, (-1, 0) gives -90, so it points right.
    image->SetLocalEulerAngles({0.f, 0.f, degrees + _tilt});
    image->SetLocalScale(glm::vec3(1.f - (1.f - PressedScale) * press));
}

void TutorialHand::AppendTap(engine::Sequence& sequence, glm::vec3 worldPosition) {
    const engine::Ref<TutorialHand> self(this);
    const auto pose = [self, worldPosition](float press) {
        if (TutorialHand* hand = self.Get()) {
            hand->Pose(worldPosition, press);
        }
    };
    // Hold and rest run between equal values so that Pose keeps being called and the hand stays on
    // its spot. OutBack overshoots, taking `press` briefly below 0, so the hand lifts a little
    // past its rest. One tap lasts 1.07 s.
    sequence.Append(engine::Tween::Value(0.f, 1.f, PressSeconds, pose).SetEase(engine::Ease::InQuad))
        .Append(engine::Tween::Value(1.f, 1.f, HoldSeconds, pose))
        .Append(engine::Tween::Value(1.f, 0.f, LiftSeconds, pose).SetEase(engine::Ease::OutBack))
        .Append(engine::Tween::Value(0.f, 0.f, RestSeconds, pose));
}

engine::Sequence TutorialHand::TapSequence(glm::vec3 worldPosition) {
    // Puts the hand in place at once, before the sequence takes its first step.
    Pose(worldPosition, 0.f);
    engine::Sequence sequence = engine::Tweens::Sequence().Link(gameObject()).SetLoops(-1);
    AppendTap(sequence, worldPosition);
    return sequence;
}

engine::Sequence TutorialHand::DragSequence(glm::vec3 from, glm::vec3 to) {
    Pose(from, 0.f);
    const engine::Ref<TutorialHand> self(this);
    engine::Sequence sequence = engine::Tweens::Sequence().Link(gameObject()).SetLoops(-1);
    sequence.Append(engine::Tween::Value(0.f, 1.f, GlideSeconds, [self, from, to](float along) {
                        if (TutorialHand* hand = self.Get()) {
                            hand->Pose(glm::mix(from, to, along), 0.f);
                        }
                    }).SetEase(engine::Ease::InOutSine));
    AppendTap(sequence, to);
    return sequence;
}

} // namespace clawline::game
