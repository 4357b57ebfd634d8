/*
 * Animates the toy machine through three modes, fast, normal and at rest, each of which sets
 * smoke, shaking and the string pull together. The string pull and the shaking are endless tweens,
 * so each restart first kills the running one and puts the parts back to a remembered pose. Awake
 * records the string's rest position and SetBaseLocalRotation the machine's rest rotation; both
 * must have run before a mode is chosen, or the parts return to the default values.
 */
#include "game/toychain/ToyProducerBehaviour.hpp"

#include <string>

namespace clawline::game {
namespace {

constexpr glm::vec3 WorldUp{0.f, 1.f, 0.f};
constexpr glm::vec3 WorldForward{0.f, 0.f, 1.f};
constexpr glm::vec3 WorldRight{1.f, 0.f, 0.f};

// The rotation whose forward axis is `forward` and whose up axis is as close to `up` as it can be.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const glm::vec3 z = glm::normalize(forward);
    // `up` must not be parallel to `forward`, or the cross product is zero and cannot be
    // normalized. For the label, forward (0,-1,0) and up (0,0,1) give x = (1,0,0) and y = (0,0,1).
    const glm::vec3 x = glm::normalize(glm::cross(up, z));
    const glm::vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

} // namespace

ToyProducerBehaviour::ToyProducerBehaviour(const Parts& parts)
    : _stringTop(parts.stringTop), _string(parts.string), _leftComputer(parts.leftComputer),
      _rightComputer(parts.rightComputer), _remainingToysText(parts.remainingToysText) {
    for (engine::ParticleEmitter* smoke : parts.smokeParticles) {
        _smokeParticles.emplace_back(smoke);
    }
}

void ToyProducerBehaviour::Awake() {
    _stringTopInitialPosition = _stringTop->LocalPosition();
}

void ToyProducerBehaviour::Update() {
    // The count lies flat and reads from the camera above, however the machine stands.
    if (engine::Text* label = _remainingToysText.Get()) {
        label->transform().SetRotation(LookRotation(-WorldUp, WorldForward));
    }
}

void ToyProducerBehaviour::UpdateRemainingToys(int remainingToys) {
    _remainingToysText->SetText(std::to_string(remainingToys));
}

void ToyProducerBehaviour::WorkFast() {
    ToggleSmoke(true);
    ToggleVibrateTween(true);
    StartAnimation(FastCycleSeconds);
}

void ToyProducerBehaviour::WorkNormal() {
    ToggleSmoke(false);
    ToggleVibrateTween(false);
    StartAnimation(NormalCycleSeconds);
}

void ToyProducerBehaviour::StopWorking() {
    ToggleSmoke(false);
    ToggleVibrateTween(false);
    StartAnimation(-1.f);
}

void ToyProducerBehaviour::ToggleComputers() {
    const glm::vec3 forward = transform().Forward();
    // Facing along +X, the right side scores -1 and its computer hides, while the left scores 1
    // and shows. Facing along +Z both score 0, above -0.25, so both show.
    _rightComputer->SetActive(glm::dot(forward, -WorldRight) > ComputerFacingLimit);
    _leftComputer->SetActive(glm::dot(forward, WorldRight) > ComputerFacingLimit);
}

void ToyProducerBehaviour::SetBaseLocalRotation() {
    // Call this while the machine is not shaking, or a tilted pose becomes the base.
    _machineBaseLocalRotation = transform().LocalRotation();
}

void ToyProducerBehaviour::StartAnimation(float time) {
    _animationSequence.Kill(true);
    // Back to rest first, so a pull cut off halfway does not become the start of the next one.
    _stringTop->SetLocalPosition(_stringTopInitialPosition);
    _string->SetLocalScale(glm::vec3(1.f));
    if (time < 0.f) {
        return;
    }
    // A fast cycle of 0.4 s takes 0.2 s down and 0.2 s up. It ends in the pose it began with, so
    // the restarting loop shows no jump.
    const float half = time * 0.5f;
    const float restY = _stringTopInitialPosition.y;
    _animationSequence =
        engine::Tweens::Sequence().Link(gameObject()).SetLoops(-1, engine::LoopType::Restart);
    _animationSequence
        .Append(engine::Tween::LocalMoveY(_stringTop, restY - StringPullDepth, half)
                    .SetEase(engine::Ease::InOutSine))
        .Join(engine::Tween::ScaleY(_string, StringPulledScale, half).SetEase(engine::Ease::InOutSine))
        .Append(engine::Tween::LocalMoveY(_stringTop, restY, half).SetEase(engine::Ease::InOutSine))
        .Join(engine::Tween::ScaleY(_string, 1.f, half).SetEase(engine::Ease::InOutSine));
}

void ToyProducerBehaviour::ToggleVibrateTween(bool isEnabled) {
    _vibrateTween.Kill(true);
    // The shake starts from the current rotation, so without this reset tilts would add up over
    // repeated calls.
    transform().SetLocalRotation(_machineBaseLocalRotation);
    if (!isEnabled) {
        return;
    }
    _vibrateTween = engine::Tween::ShakeRotation(transform(), 1.f, glm::vec3(0.5f), 20, 90.f, true)
                        .SetLoops(-1, engine::LoopType::Yoyo)
                        .SetEase(engine::Ease::Linear)
                        .OnKill([this] { transform().SetLocalRotation(_machineBaseLocalRotation); })
                        .Link(gameObject());
}

bool ToyProducerBehaviour::IsSmoking() const {
    for (const auto& smoke : _smokeParticles) {
        if (smoke && smoke->IsPlaying()) {
            return true;
        }
    }
    return false;
}

void ToyProducerBehaviour::ToggleSmoke(bool isEnabled) {
    for (const auto& smoke : _smokeParticles) {
        if (engine::ParticleEmitter* emitter = smoke.Get()) {
            isEnabled ? emitter->Play() : emitter->Stop();
        }
    }
}

void ToyProducerBehaviour::OnDestroy() {
    _animationSequence.Kill();
    _vibrateTween.Kill();
}

} // namespace clawline::game
