/*
 * Projects a world position through the camera manager's main camera, or through the engine's own
 * when there is no manager or it has no camera, and drops the depth.
 */
#include "game/screens/ScreenPoint.hpp"

#include "engine/host/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "game/services/CameraManager.hpp"

namespace clawline::game {

glm::vec2 MainCameraScreenPoint(glm::vec3 worldPosition) {
    const CameraManager* cameras = CameraManager::Instance();
    engine::Camera* camera = cameras && cameras->MainCam() ? cameras->MainCam() : engine::Camera::Main();
    if (!camera) {
        return glm::vec2(engine::Engine::Current().GetInput().ScreenSize()) * 0.5f;
    }
    return glm::vec2(camera->WorldToScreenPoint(worldPosition));
}

} // namespace clawline::game
