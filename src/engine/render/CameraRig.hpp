#pragma once
// A rig of virtual cameras: each names a viewpoint with a priority; the brain on the real camera moves it to
// the live one (the highest priority among the enabled), blending over a short time when the live one
// changes.
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace clawline::engine {

class Camera;

class VirtualCamera final : public Component {
public:
    int Priority() const noexcept { return _priority; }
    void SetPriority(int priority) noexcept { _priority = priority; }
    float FieldOfView() const noexcept { return _fieldOfView; }
    void SetFieldOfView(float degrees) noexcept { _fieldOfView = degrees; }

    // The live virtual camera in the loaded scenes, or null; `scratch` is reused so a frame allocates
    // nothing.
    static VirtualCamera* Live(std::vector<VirtualCamera*>& scratch);

private:
    int _priority = 10;
    float _fieldOfView = 50.f;
};

class CameraRigBrain final : public Component {
public:
    float BlendSeconds() const noexcept { return _blendSeconds; }
    void SetBlendSeconds(float seconds) noexcept { _blendSeconds = seconds; }
    VirtualCamera* ActiveVirtualCamera() const noexcept { return _active.Get(); }

protected:
    void LateUpdate() override;

private:
    Ref<VirtualCamera> _active;
    std::vector<VirtualCamera*> _cameras;
    float _blendSeconds = 0.5f;
    float _blendLeft = 0.f;
};

} // namespace clawline::engine
