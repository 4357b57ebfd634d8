/*
 * Finds the main camera and converts points between world, viewport and screen. World points go
 * through ViewMatrix and ProjectionMatrix to the viewport; the way back skips the matrices and
 * rebuilds the view-space point in ViewPointAt, then applies the object's rotation and position.
 * The screen conversions are the viewport ones scaled by PixelSize, so a target size set on the
 * camera changes them and the aspect together.
 */
#include "engine/render/Camera.hpp"

#include "engine/input/Input.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <vector>

namespace clawline::engine {
namespace {

// An object without a scene does not count; a persistent scene counts even if it does not report
// itself loaded.
bool InLoadedScene(const GameObject& object) {
    const Scene* scene = object.GetScene();
    return scene && (scene->IsLoaded() || scene->IsPersistent());
}

} // namespace

Camera::Camera() = default;

Camera::~Camera() = default;

// The running world's cameras come from its index of components by type, in creation order.
Camera* Camera::Main() {
    if (!World::Exists()) {
        return nullptr;
    }
    for (Component* component : World::Current().ComponentsOfType<Camera>()) {
        Camera* camera = component->As<Camera>();
        if (!camera->IsDestroyPending() && camera->IsActiveAndEnabled() &&
            camera->gameObject().Tag() == "MainCamera" && InLoadedScene(camera->gameObject())) {
            return camera;
        }
    }
    return nullptr;
}

glm::ivec2 Camera::PixelSize() const {
    return _targetSize ? *_targetSize : gameObject().GetWorld().GetInput().ScreenSize();
}

float Camera::Aspect() const {
    const glm::vec2 size = PixelSize();
    // A target of zero height gives a square aspect instead of a division by zero.
    return size.y > 0.f ? size.x / size.y : 1.f;
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (_projection == Projection::Orthographic) {
        // The size is half the height: 5 at an aspect of 2 shows 10 units to each side and 5 up
        // and down.
        const float halfWidth = _orthographicSize * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -_orthographicSize, _orthographicSize, _near, _far);
    }
    return glm::perspectiveLH_NO(glm::radians(_fieldOfView), aspect, _near, _far);
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // The inverse of the object's placement: the position is taken off first, then the rotation
    // undone. The conjugate is the inverse only for a unit quaternion.
    return glm::mat4_cast(glm::conjugate(t.Rotation())) * glm::translate(glm::mat4(1.f), -t.Position());
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // In perspective clip.w is the view depth, so a point behind the camera comes out mirrored;
    // the negative z returned is what tells it apart.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc + 1.f) * 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// Undoes the projection by hand. In perspective the half height grows with depth: at 60 degrees
// and depth 10 it is 0.577 * 10, so viewport (0.5, 1) gives (0, 5.77, 10). In orthographic x and y
// do not depend on depth.
glm::vec3 Camera::ViewPointAt(glm::vec2 viewport, float depth) const {
    const glm::vec2 ndc = viewport * 2.f - 1.f;
    if (_projection == Projection::Orthographic) {
        return {ndc.x * _orthographicSize * Aspect(), ndc.y * _orthographicSize, depth};
    }
    const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
    return {ndc.x * tanHalf * Aspect() * depth, ndc.y * tanHalf * depth, depth};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Transform& t = transform();
    return t.Position() + t.Rotation() * ViewPointAt(glm::vec2(viewport), viewport.z);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const glm::vec2 size = PixelSize();
    return {glm::vec2(screen) / size, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const glm::vec2 size = PixelSize();
    return {glm::vec2(viewport) * size, viewport.z};
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    const Transform& t = transform();
    const glm::vec3 nearPoint = ViewPointAt(viewport, _near);
    // In perspective the eye is the origin of view space, so the near point is also the direction
    // through it; orthographic rays all run straight ahead.
    const glm::vec3 direction =
        _projection == Projection::Orthographic ? glm::vec3(0.f, 0.f, 1.f) : nearPoint;
    return {t.Position() + t.Rotation() * nearPoint, glm::normalize(t.Rotation() * direction)};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    return ViewportPointToRay(glm::vec2(ScreenToViewportPoint(glm::vec3(screen, 0.f))));
}

} // namespace clawline::engine
