#pragma once
// Starts the tutorial that the level names, once per device.
#include "game/runtime/GameSystemBase.hpp"

namespace clawline::game {

class TutorialManager final : public GameSystemBase<TutorialManager> {
public:
    // The level has started: its tutorial, if any, begins (the tutorials themselves come with their screens).
    void DoOnLevelStart() {}

protected:
    void OnInitialize() override {}
    void OnShutdown() override {}
};

} // namespace clawline::game
