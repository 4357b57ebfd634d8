#pragma once
// The gameplay scene's system that has the level object made when the scene starts and starts it when asked.
#include "engine/core/Ref.hpp"
#include "game/gamecycle/GameSpecificLevelBehaviour.hpp"
#include "game/runtime/GameSystemBase.hpp"

namespace clawline::game {

class LevelManager final : public GameSystemBase<LevelManager> {
public:
    // The level object of the current gameplay scene.
    GameSpecificLevelBehaviour* LevelBehaviour() const noexcept { return _levelBehaviour.Get(); }
    void StartLevel();

protected:
    void OnInitialize() override;
    void OnShutdown() override;

private:
    engine::Ref<GameSpecificLevelBehaviour> _levelBehaviour;
};

} // namespace clawline::game
