#pragma once
// The eye the scene is seen through: a perspective or orthographic projection placed by its object's
// transform, and the conversions between world, viewport (0..1) and screen (pixels) points the game's taps
// and the UI need. Screen and viewport origins are at the bottom left.
//
// View space is the camera's own frame (+x right, +y up, +z forward along Transform::Forward), and the
// projections are the left-handed OpenGL ones: depth -1 at the near plane, +1 at the far plane.
#include "engine/render/Ray.hpp"
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>

#include <optional>

namespace clawline::engine {

enum class Projection { Perspective, Orthographic };

class Camera final : public Component {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera tagged "MainCamera" in the loaded scenes, or null.
    static Camera* Main();

    Projection GetProjection() const noexcept { return _projection; }
    void SetProjection(Projection projection) noexcept { _projection = projection; }
    // Vertical field of view in degrees (perspective).
    float FieldOfView() const noexcept { return _fieldOfView; }
    void SetFieldOfView(float degrees) noexcept { _fieldOfView = degrees; }
    // Half the height of the view in world units (orthographic).
    float OrthographicSize() const noexcept { return _orthographicSize; }
    void SetOrthographicSize(float size) noexcept { _orthographicSize = size; }
    float NearClipPlane() const noexcept { return _near; }
    void SetNearClipPlane(float distance) noexcept { _near = distance; }
    float FarClipPlane() const noexcept { return _far; }
    void SetFarClipPlane(float distance) noexcept { _far = distance; }
    // The colour the view is cleared to before the scene is drawn.
    glm::vec4 ClearColor() const noexcept { return _clearColor; }
    void SetClearColor(glm::vec4 color) noexcept { _clearColor = color; }

    // Renders into a target of that size instead of the screen (aspect and pixel conversions follow it).
    void SetTargetSize(glm::ivec2 size) noexcept { _targetSize = size; }
    // Goes back to following the screen size.
    void ClearTargetSize() noexcept { _targetSize.reset(); }
    // The size in pixels of what the camera draws into: the target, else the screen.
    glm::ivec2 PixelSize() const;
    // Width over height of the pixel size.
    float Aspect() const;

    // View space to clip space.
    glm::mat4 ProjectionMatrix() const;
    // World space to view space, from the object's position and rotation (its scale is ignored).
    glm::mat4 ViewMatrix() const;

    // A world point to (x px, y px, depth along the forward axis in world units).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // A world point to (x 0..1, y 0..1, depth in world units).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // A viewport point with z = depth in world units to the world point it shows.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    // A screen point with z = depth in world units to the world point it shows.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // Pixels to 0..1 (z is kept).
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    // 0..1 to pixels (z is kept).
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // The ray from the near plane through a viewport point.
    Ray ViewportPointToRay(glm::vec2 viewport) const;
    // The ray from the near plane through a screen point.
    Ray ScreenPointToRay(glm::vec2 screen) const;

private:
    // The view-space point at a viewport point and depth.
    glm::vec3 ViewPointAt(glm::vec2 viewport, float depth) const;

    Projection _projection = Projection::Perspective;
    float _fieldOfView = 60.f;
    float _orthographicSize = 5.f;
    float _near = 0.3f;
    float _far = 1000.f;
    glm::vec4 _clearColor{0.19f, 0.3f, 0.47f, 1.f};
    std::optional<glm::ivec2> _targetSize;
};

} // namespace clawline::engine
