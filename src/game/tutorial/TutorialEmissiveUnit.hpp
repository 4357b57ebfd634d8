#pragma once
// Makes the objects a tutorial points out blink green: one after the other, then all together twice,
// over and over. Authored onto the objects that are to blink; it starts when it is created and stops, back
// to white, when it is destroyed.
#include "engine/core/Ref.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace clawline::game {

class TutorialEmissiveUnit final : public engine::Component {
public:
    static constexpr float BlinkStepSeconds = 0.2f;
    static constexpr glm::vec4 Lit{0.f, 1.f, 0.f, 1.f};
    static constexpr glm::vec4 Unlit{1.f, 1.f, 1.f, 1.f};

    explicit TutorialEmissiveUnit(std::vector<engine::Ref<engine::MeshRenderer>> emissiveTutorialObjects)
        : _emissiveTutorialObjects(std::move(emissiveTutorialObjects)) {}

    // Starts (true) or stops the blinking; either way every object is first set back to white.
    void ToggleAnimation(bool isEnabled);

protected:
    void Awake() override { ToggleAnimation(true); }
    void OnDestroy() override { ToggleAnimation(false); }

private:
    engine::Routine Blink();
    void SetColour(engine::MeshRenderer& renderer, glm::vec4 colour) const;
    void SetAll(glm::vec4 colour) const;

    std::vector<engine::Ref<engine::MeshRenderer>> _emissiveTutorialObjects;
    engine::RoutineHandle _emissiveRoutine;
};

} // namespace clawline::game
