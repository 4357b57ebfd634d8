#pragma once
// Turns touches into points on the play plane for the claw; it listens only while enabled.
#include "game/runtime/GameSystemBase.hpp"

namespace clawline::game {

class GameSpecificInputManager final : public GameSystemBase<GameSpecificInputManager> {
public:
    bool IsEnabled() const noexcept { return _isEnabled; }
    void SetEnabled(bool enabled) noexcept { _isEnabled = enabled; }

protected:
    void OnInitialize() override {}
    void OnShutdown() override {}

private:
    bool _isEnabled = false;
};

} // namespace clawline::game
