#pragma once
// The real game booted headless into the gameplay scene with the conveyor's and the toys' templates, and a
// conveyor made from its template.
#include "scenarios/GameRunFixture.hpp"

#include "engine/resources/Resources.hpp"
#include "game/content/ConveyorContent.hpp"
#include "game/content/ToysContent.hpp"
#include "game/toychain/ZumaPathBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"

namespace clawline::game {

class ConveyorRun : public GameRunFixture {
protected:
    ConveyorRun() {
        content::RegisterConveyorContent(engine.Resources());
        content::RegisterToysContent(engine.Resources());
        Boot();
    }
    ZumaPathBehaviour& MakeConveyor(const std::vector<ZumaPathPointData>& points) {
        engine::GameObject& object =
            engine::Instantiate(engine::Resources::Load<engine::Template>(content::ConveyorTemplatePath));
        auto& conveyor = *object.GetComponent<ZumaPathBehaviour>();
        conveyor.Initialize(points);
        return conveyor;
    }
    // A straight belt along x at z = 5, `length` units long.
    static std::vector<ZumaPathPointData> Straight(float length) {
        const glm::vec3 from{-length / 2.f, 0.f, 5.f};
        const glm::vec3 to{length / 2.f, 0.f, 5.f};
        const glm::vec3 third{length / 3.f, 0.f, 0.f};
        return {{from - third, from + third, from, {0.f, 1.f, 0.f}},
                {to - third, to + third, to, {0.f, 1.f, 0.f}}};
    }
    ZumaSystemManager& Chain() { return *ZumaSystemManager::Instance(); }
};

} // namespace clawline::game
