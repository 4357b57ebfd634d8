#pragma once
// The game system through which every part reaches the authored configuration assets. Its template fills the
// asset references from the resource store; they never change at run time.
#include "engine/core/Errors.hpp"
#include "game/runtime/GameSystemBase.hpp"

namespace clawline::game {

class ItemConfiguration;
class LevelConfiguration;
class ZumaSystemConfiguration;
class EnvironmentSystemConfiguration;

class GameConfiguration final : public GameSystemBase<GameConfiguration> {
public:
    // The assets a template hands over; every one must be set.
    struct Assets {
        const game::LevelConfiguration* levels = nullptr;
        const game::ZumaSystemConfiguration* zuma = nullptr;
        const game::EnvironmentSystemConfiguration* environment = nullptr;
        const game::ItemConfiguration* items = nullptr;
    };

    explicit GameConfiguration(const Assets& assets) : _assets(assets) {}

    const game::LevelConfiguration& LevelConfiguration() const { return Require(_assets.levels); }
    const game::ZumaSystemConfiguration& ZumaSystemConfiguration() const { return Require(_assets.zuma); }
    const game::EnvironmentSystemConfiguration& EnvironmentSystemConfiguration() const {
        return Require(_assets.environment);
    }
    const game::ItemConfiguration& ItemConfiguration() const { return Require(_assets.items); }

protected:
    void OnInitialize() override {}
    void OnShutdown() override {}

private:
    template <typename T>
    static const T& Require(const T* asset) {
        if (!asset) {
            throw engine::InvalidOperationException("The game configuration's template left an asset unset");
        }
        return *asset;
    }

    Assets _assets;
};

} // namespace clawline::game
