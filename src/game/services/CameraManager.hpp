#pragma once
// Holds the scene's main camera, through which positions turn into screen points and touches into rays.
#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "game/runtime/GameSystemBase.hpp"

namespace clawline::game {

class CameraManager final : public GameSystemBase<CameraManager> {
public:
    // The main camera found at initialisation; null when the scene has none.
    engine::Camera* MainCam() const noexcept { return _mainCam.Get(); }
    engine::CameraRigBrain* MainCamRigBrain() const noexcept { return _mainCamRigBrain.Get(); }

protected:
    void OnInitialize() override;
    void OnShutdown() override {}

private:
    engine::Ref<engine::Camera> _mainCam;
    engine::Ref<engine::CameraRigBrain> _mainCamRigBrain;
};

} // namespace clawline::game
