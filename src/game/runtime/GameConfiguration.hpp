#pragma once
// The game system through which every part reaches the authored configuration assets. Its properties are
// filled by its template and never change at run time; each subsystem adds its asset here when it comes to
// exist.
#include "game/runtime/GameSystemBase.hpp"

namespace clawline::game {

class GameConfiguration final : public GameSystemBase<GameConfiguration> {
protected:
    void OnInitialize() override {}
    void OnShutdown() override {}
};

} // namespace clawline::game
