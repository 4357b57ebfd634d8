#pragma once
// Position, rotation and scale of a game object relative to its parent. Every game object has exactly one.
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace clawline::engine {

class Scene;

class Transform final : public Component {
public:
    glm::vec3 LocalPosition() const noexcept { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position) noexcept {
        _localPosition = position;
        Moved();
    }
    glm::quat LocalRotation() const noexcept { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation) noexcept {
        _localRotation = rotation;
        Moved();
    }
    glm::vec3 LocalScale() const noexcept { return _localScale; }
    void SetLocalScale(const glm::vec3& scale) noexcept {
        _localScale = scale;
        Moved();
    }
    // Euler angles in degrees: a rotation turns about z, then x, then y; angles read back in [0, 360).
    static glm::quat EulerToRotation(const glm::vec3& degrees);
    static glm::vec3 RotationToEuler(const glm::quat& rotation);
    // The local rotation as Euler angles in degrees.
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    // Places the object in the world in one step: what SetPosition then SetRotation do.
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // The world scale, ignoring any skew from rotated parents.
    glm::vec3 LossyScale() const;

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    glm::vec3 Forward() const; // +z
    glm::vec3 Right() const;   // +x
    glm::vec3 Up() const;      // +y
    // Turns the object so that its forward axis points at the target.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0.f, 1.f, 0.f});

    Transform* Parent() const noexcept { return _parent; }
    // Moves the object under a new parent (null: to the root). With worldPositionStays the object keeps
    // its place in the world; otherwise it keeps its local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const noexcept { return _children.size(); }
    Transform& GetChild(std::size_t index) const { return *_children.at(index); }
    const std::vector<Transform*>& Children() const noexcept { return _children; }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    // Finds a child by name; a path "a/b" walks down the hierarchy.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class World;

    // Objects follow their root into its scene.
    void MoveToScene(Scene* scene);

    glm::vec3 _localPosition{0.f};
    glm::quat _localRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 _localScale{1.f};
    Transform* _parent = nullptr;
    // The world matrix and rotation and their inverses are kept until this object or an ancestor moves:
    // the belt places every toy under the conveyor each frame and the renderer reads every piece's matrix,
    // and walking the parents for each cost a large part of a frame. Each is made by the same arithmetic as
    // the walk, so a kept value has the bits a fresh one would.
    enum Stale : std::uint8_t {
        StaleMatrix = 1,
        StaleInverse = 2,
        StaleRotation = 4,
        StaleInverseRotation = 8,
        StaleAll = StaleMatrix | StaleInverse | StaleRotation | StaleInverseRotation,
    };
    // Marks this object and everything under it as moved. An object whose every cache is already stale has
    // stale children too (a child makes a cache only after its parent has made one), so the walk stops there.
    void Moved() noexcept {
        if (_stale != StaleAll) {
            MarkSubtreeMoved();
        }
    }
    void MarkSubtreeMoved() noexcept;
    const glm::mat4& WorldInverse() const;
    // The inverse of the world rotation, and a world rotation turned into this object's frame.
    glm::quat InverseRotation() const;
    glm::quat InverseTransformRotation(const glm::quat& rotation) const;

    mutable glm::mat4 _world{1.f};
    mutable glm::mat4 _worldInverse{1.f};
    mutable glm::quat _worldRotation{1.f, 0.f, 0.f, 0.f};
    mutable glm::quat _inverseRotation{1.f, 0.f, 0.f, 0.f};
    mutable std::uint8_t _stale = StaleAll;
    // Where the inverses are the identity (the conveyor that carries the toys stands at the origin), a world
    // place is the local one: the conversion is skipped, the same numbers but for the sign of a zero.
    mutable bool _inverseIsIdentity = false;
    mutable bool _inverseRotationIsIdentity = false;
    std::vector<Transform*> _children;
};

} // namespace clawline::engine
