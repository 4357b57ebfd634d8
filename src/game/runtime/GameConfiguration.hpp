/*
 * Serves authored configuration assets to the rest of the game as const references. A template
 * supplies the pointers in one Assets struct, the constructor keeps a copy of it, and each
 * accessor passes its pointer through Require, which turns an unset one into an exception. The
 * shared Instance comes from the base class and is set when the system host initialises this
 * system.
 */
#pragma once
// The game system through which every part reaches the authored configuration assets. Its template fills the
// asset references from the resource store; they live for the whole run and never change.
#include "engine/core/Errors.hpp"
#include "game/runtime/GameSystemBase.hpp"

namespace clawline::game {

// Forward declarations are enough here, since only pointers and references to these types are
// handled; code that reads a member of one needs its full definition.
class LevelConfiguration;
class ItemConfiguration;
class SoundConfiguration;
class ParticleConfiguration;
class EnvironmentSystemConfiguration;
class ZumaSystemConfiguration;
class BoxingSystemConfiguration;
class FeaturesConfiguration;
class TutorialConfiguration;

class GameConfiguration final : public GameSystemBase<GameConfiguration> {
public:
    // The assets a template hands over; reading one that was left unset is an error.
    struct Assets {
        // The accessors below share their names with the asset types, so within this class the
        // plain name would find the method; the game:: prefix reaches the type.
        const game::LevelConfiguration* levelConfiguration = nullptr;
        const game::ItemConfiguration* itemConfiguration = nullptr;
        const game::SoundConfiguration* soundConfiguration = nullptr;
        const game::ParticleConfiguration* particleConfiguration = nullptr;
        const game::EnvironmentSystemConfiguration* environmentSystemConfiguration = nullptr;
        const game::ZumaSystemConfiguration* zumaSystemConfiguration = nullptr;
        const game::BoxingSystemConfiguration* boxingSystemConfiguration = nullptr;
        const game::FeaturesConfiguration* featuresConfiguration = nullptr;
        const game::TutorialConfiguration* tutorialConfiguration = nullptr;
    };

    // Nothing is checked here: a missing asset shows up only when its accessor is first called.
    explicit GameConfiguration(const Assets& assets) : _assets(assets) {}

    const game::LevelConfiguration& LevelConfiguration() const { return Require(_assets.levelConfiguration); }
    const game::ItemConfiguration& ItemConfiguration() const { return Require(_assets.itemConfiguration); }
    const game::SoundConfiguration& SoundConfiguration() const { return Require(_assets.soundConfiguration); }
    const game::ParticleConfiguration& ParticleConfiguration() const {
        return Require(_assets.particleConfiguration);
    }
    const game::EnvironmentSystemConfiguration& EnvironmentSystemConfiguration() const {
        return Require(_assets.environmentSystemConfiguration);
    }
    const game::ZumaSystemConfiguration& ZumaSystemConfiguration() const {
        return Require(_assets.zumaSystemConfiguration);
    }
    const game::BoxingSystemConfiguration& BoxingSystemConfiguration() const {
        return Require(_assets.boxingSystemConfiguration);
    }
    const game::FeaturesConfiguration& FeaturesConfiguration() const {
        return Require(_assets.featuresConfiguration);
    }
    const game::TutorialConfiguration& TutorialConfiguration() const {
        return Require(_assets.tutorialConfiguration);
    }

protected:
    // Both hooks are pure virtual in the base, so they need bodies even though there is nothing to
    // set up or release.
    void OnInitialize() override {}
    void OnShutdown() override {}

private:
    // With only levelConfiguration set, LevelConfiguration() returns that asset while
    // SoundConfiguration() throws, so callers never have to test for null.
    template <typename T>
    static const T& Require(const T* asset) {
        if (!asset) {
            throw engine::InvalidOperationException("The game configuration's template left an asset unset");
        }
        return *asset;
    }

    // Holds plain pointers and does not own the assets.
    Assets _assets;
};

} // namespace clawline::game
