#pragma once
// The framework side of a level object: initialised, started, and completed by its own checks or by debug.
#include "engine/core/Event.hpp"
#include "engine/render/Material.hpp"
#include "engine/scene/Component.hpp"

#include <string>

namespace clawline::game {

class TarqLevelBehaviourBase : public engine::Component {
public:
    engine::Event<> Initialized;
    engine::Event<> Started;
    // Raised after every completion request, also one the level ignored.
    engine::Event<bool> Completed;

    // Puts the level's sky up and reports the level as initialised.
    virtual void Initialize();
    virtual void StartLevel();
    // Asks the level to end; the first request decides, later ones still raise Completed.
    void CompleteLevel(bool isSuccess, const std::string& resultDescription);
    virtual void DoBeforeDispose() {}

    bool isInitialized() const noexcept { return _isInitialized; }
    const engine::Material& Skybox() const noexcept { return _skybox; }
    void SetSkybox(engine::Material skybox) { _skybox = std::move(skybox); }

protected:
    virtual void DoOnCompleteLevel(bool isSuccess, const std::string& resultDescription) = 0;

private:
    void SetInitialized();

    engine::Material _skybox;
    bool _isInitialized = false;
};

} // namespace clawline::game
