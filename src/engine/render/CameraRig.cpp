/*
 * Each late update picks the live virtual camera and eases the real camera's position, rotation
 * and field of view towards it, keeping the current pick and the blend time left between frames.
 */
#include "engine/render/CameraRig.hpp"

#include "engine/render/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"

#include <algorithm>
#include <vector>

namespace clawline::engine {

VirtualCamera* VirtualCamera::Live(std::vector<VirtualCamera*>& cameras) {
    cameras.clear();
    World::Current().FindComponents<VirtualCamera>(cameras, false);
    VirtualCamera* live = nullptr;
    for (VirtualCamera* camera : cameras) {
        // On equal priority the newest wins, as a freshly made level camera should.
        if (camera->Enabled() && (!live || camera->Priority() >= live->Priority())) {
            live = camera;
        }
    }
    return live;
}

void CameraRigBrain::LateUpdate() {
    VirtualCamera* live = VirtualCamera::Live(_cameras);
    if (!live) {
        return;
    }
    if (live != _active.Get()) {
        // With no earlier pick there is nothing to blend from, so the camera snaps (blend stays
        // 1); a later change restarts the countdown.
        _blendLeft = _active ? _blendSeconds : 0.f;
        _active = live;
    }
    Transform& self = transform();
    const Transform& target = live->transform();
    float blend = 1.f;
    if (_blendLeft > 0.f) {
        const float step = Time::DeltaTime();
        // Dividing by the time left keeps the pace even towards a still target: with 0.5 s left
        // and steps of 0.1 s the shares are 0.2, 0.25, 0.33, 0.5 and 1.
        blend = std::clamp(step / _blendLeft, 0.f, 1.f);
        _blendLeft = std::max(0.f, _blendLeft - step);
    }
    self.SetPosition(glm::mix(self.Position(), target.Position(), blend));
    self.SetRotation(glm::slerp(self.Rotation(), target.Rotation(), blend));
    if (Camera* camera = gameObject().GetComponent<Camera>()) {
        camera->SetFieldOfView(camera->FieldOfView() + (live->FieldOfView() - camera->FieldOfView()) * blend);
    }
}

} // namespace clawline::engine
