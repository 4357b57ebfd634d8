#pragma once
// The machine at the start of the conveyor: it shows how many toys are still to come and pulls its string
// faster, smokes and shakes while the chain rushes in.
#include "engine/canvas/Text.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/Tween.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace clawline::game {

class ToyProducerBehaviour final : public engine::Component {
public:
    // Seconds of one string pull while the chain rushes in, and while it runs normally.
    static constexpr float FastCycleSeconds = 0.4f;
    static constexpr float NormalCycleSeconds = 1.f;
    // How far the string's top comes down, and how short the string gets, at the bottom of a pull.
    static constexpr float StringPullDepth = 0.6f;
    static constexpr float StringPulledScale = 0.31f;
    // How far the machine may face toward a side before that side's computer is hidden.
    static constexpr float ComputerFacingLimit = -0.25f;

    // The producer's parts as its template authors them.
    struct Parts {
        engine::Transform& stringTop;
        engine::Transform& string;
        engine::GameObject& leftComputer;
        engine::GameObject& rightComputer;
        engine::Text& remainingToysText;
        std::vector<engine::ParticleEmitter*> smokeParticles;
    };
    explicit ToyProducerBehaviour(const Parts& parts);

    // Shows the number of toys still to spawn.
    void UpdateRemainingToys(int remainingToys);
    // Smoke, shaking and a quick string pull: the chain rushes in.
    void WorkFast();
    // No smoke, no shaking, a calm string pull: the chain runs normally.
    void WorkNormal();
    // The machine rests.
    void StopWorking();
    // Hides the computer on the side the machine faces clearly toward.
    void ToggleComputers();
    // Remembers the current local rotation as the one the shaking returns to.
    void SetBaseLocalRotation();
    // Restarts the string pull with a cycle of `time` seconds; a negative time leaves the string at rest.
    void StartAnimation(float time);
    // Starts or stops the shaking; either way the machine first returns to its base rotation.
    void ToggleVibrateTween(bool isEnabled);

    // The label's text.
    const std::string& RemainingToysText() const { return _remainingToysText->GetText(); }
    // True while the string is being pulled.
    bool IsPullingString() const { return _animationSequence.IsActive(); }
    // True while the machine shakes.
    bool IsVibrating() const { return _vibrateTween.IsActive(); }
    // True while any smoke plays.
    bool IsSmoking() const;
    glm::quat BaseLocalRotation() const noexcept { return _machineBaseLocalRotation; }
    engine::GameObject& LeftComputer() const { return *_leftComputer; }
    engine::GameObject& RightComputer() const { return *_rightComputer; }
    engine::Transform& StringTop() const { return *_stringTop; }
    engine::Transform& String() const { return *_string; }
    engine::Text& RemainingToysLabel() const { return *_remainingToysText; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ToggleSmoke(bool isEnabled);

    engine::Ref<engine::Transform> _stringTop;
    engine::Ref<engine::Transform> _string;
    engine::Ref<engine::GameObject> _leftComputer;
    engine::Ref<engine::GameObject> _rightComputer;
    engine::Ref<engine::Text> _remainingToysText;
    std::vector<engine::Ref<engine::ParticleEmitter>> _smokeParticles;
    engine::Sequence _animationSequence;
    engine::TweenHandle _vibrateTween;
    glm::vec3 _stringTopInitialPosition{0.f};
    glm::quat _machineBaseLocalRotation{1.f, 0.f, 0.f, 0.f};
};

} // namespace clawline::game
