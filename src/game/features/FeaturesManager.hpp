#pragma once
// The gameplay scene's system that hears level starts and hands the level's new feature to the game's
// feature rule, which may pause the game for the feature's popup.
#include "engine/core/Event.hpp"
#include "game/features/GameSpecificFeaturesHandler.hpp"
#include "game/runtime/GameSystemBase.hpp"

#include <memory>

namespace clawline::game {

class TarqLevelBehaviourBase;

class FeaturesManager final : public GameSystemBase<FeaturesManager> {
public:
    // A level has started: its feature, if any, is presented.
    void DoOnLevelStarted(TarqLevelBehaviourBase& level);

protected:
    void OnInitialize() override;
    void OnShutdown() override;

private:
    std::unique_ptr<GameSpecificFeaturesHandler> _gameSpecificFeaturesHandler;
    engine::Subscription _onLevelStarted;
};

} // namespace clawline::game
