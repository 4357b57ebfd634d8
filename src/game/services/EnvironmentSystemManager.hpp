#pragma once
// Dresses the gameplay scene for the level's environment: the floor, its material and pattern, and the props.
#include "engine/core/Ref.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/runtime/GameSystemBase.hpp"
#include "game/services/EnvironmentSystemConfiguration.hpp"

namespace clawline::game {

class EnvironmentSystemManager final : public GameSystemBase<EnvironmentSystemManager> {
public:
    void SetupEnvironment();
    // The running world's level's environment (the conveyor takes its colour from it); an error while no
    // level has named one.
    static const EnvironmentSpecification& CurrentEnvironment();
    // The level names its environment once it has its record; it holds for as long as that level exists.
    static void SetLevelEnvironment(engine::Component& level, EnvironmentId environment);
    engine::GameObject* Floor() const noexcept { return _floor.Get(); }

protected:
    void OnInitialize() override { SetupEnvironment(); }
    void OnShutdown() override {}

private:
    struct LevelEnvironment {
        engine::Ref<engine::Component> level;
        EnvironmentId environment; // read only while `level` lives
    };

    engine::Ref<engine::GameObject> _floor;
};

} // namespace clawline::game
