#pragma once
// The game system through which every part reaches the authored configuration assets. Its properties are
// filled by its template and never change at run time; each subsystem adds its asset here when it comes to
// exist.
#include "engine/core/Errors.hpp"
#include "game/runtime/GameSystemBase.hpp"

namespace clawline::game {

class SoundConfiguration;
class ParticleConfiguration;

class GameConfiguration final : public GameSystemBase<GameConfiguration> {
public:
    // What the template fills in: assets of the resource store, which live for the whole run.
    struct Assets {
        const game::SoundConfiguration* soundConfiguration = nullptr;
        const game::ParticleConfiguration* particleConfiguration = nullptr;
    };

    GameConfiguration() = default;
    explicit GameConfiguration(const Assets& assets) : _assets(assets) {}

    // Every clip of the game; throws InvalidOperationException when the template set none.
    const game::SoundConfiguration& SoundConfiguration() const {
        return Required(_assets.soundConfiguration, "SoundConfiguration");
    }
    // The pooled particle effects; throws InvalidOperationException when the template set none.
    const game::ParticleConfiguration& ParticleConfiguration() const {
        return Required(_assets.particleConfiguration, "ParticleConfiguration");
    }

protected:
    void OnInitialize() override {}
    void OnShutdown() override {}

private:
    template <typename T>
    static const T& Required(const T* asset, const char* name) {
        if (!asset) {
            throw engine::InvalidOperationException(std::string("GameConfiguration has no ") + name);
        }
        return *asset;
    }

    Assets _assets;
};

} // namespace clawline::game
