/*
 * Two components that turn their own transform anew in each Update, one by fixed world axes and
 * the other by the main camera.
 */
#include "game/ui/WorldSpaceFacing.hpp"

#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"

namespace clawline::game {

void SetUpDirectionToZPlus::Update() {
    engine::Transform& self = transform();
    // Up has to be +z here, since +y would be parallel to the view direction.
    self.LookAt(self.Position() + glm::vec3(0.f, -1.f, 0.f), {0.f, 0.f, 1.f});
}

void LookAtTheCamera::Update() {
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::Transform& eye = camera->transform();
        engine::Transform& self = transform();
        // Uses the camera's direction, not its position, so labels in different places all stay
        // parallel.
        self.LookAt(self.Position() + eye.Forward(), eye.Up());
    }
}

} // namespace clawline::game
