/*
 * Looks up the main camera and its rig brain once, at initialisation; a missing camera leaves both
 * null.
 */
#include "game/services/CameraManager.hpp"

#include "engine/scene/GameObject.hpp"

namespace clawline::game {

void CameraManager::OnInitialize() {
    engine::Camera* camera = engine::Camera::Main();
    _mainCam = camera;
    _mainCamRigBrain = camera ? camera->gameObject().GetComponent<engine::CameraRigBrain>() : nullptr;
}

} // namespace clawline::game
