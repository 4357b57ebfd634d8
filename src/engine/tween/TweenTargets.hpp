#pragma once
// What the typed tween shortcuts accept as targets: transforms (given as a transform, a game object, a
// component, a pointer or a Ref), and UI and material types recognised by the members they have.
#include "engine/core/Errors.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Component.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <concepts>
#include <type_traits>

namespace clawline::engine {

class GameObject;
class Transform;

// The transform a shortcut moves, found from whatever names it; a null target throws ArgumentNullException.
class TransformTarget {
public:
    // The transform itself, a game object's transform, or a component's.
    TransformTarget(Transform& transform) noexcept : _transform(&transform) {}
    TransformTarget(GameObject& object) noexcept;
    TransformTarget(const Component& component) noexcept;
    // The same through a pointer or a Ref, which must not be empty.
    TransformTarget(Transform* transform);
    template <typename T>
    requires(std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject>) TransformTarget(T* object)
        : TransformTarget(Require(object)) {}
    template <typename T>
    TransformTarget(const Ref<T>& ref) : TransformTarget(ref.Get()) {}

    // The transform named.
    Transform& Get() const noexcept { return *_transform; }

private:
    template <typename T>
    static T& Require(T* object) {
        if (!object) {
            throw ArgumentNullException("target");
        }
        return *object;
    }

    Transform* _transform;
};

// The value types a tween can carry.
template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
    std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;

// A rect transform: its anchored position and size.
template <typename T>
concept HasAnchoredPosition = requires(T& target, glm::vec2 value) {
    { target.AnchoredPosition() } -> std::convertible_to<glm::vec2>;
    target.SetAnchoredPosition(value);
};
template <typename T>
concept HasSizeDelta = requires(T& target, glm::vec2 value) {
    { target.SizeDelta() } -> std::convertible_to<glm::vec2>;
    target.SetSizeDelta(value);
};
// A canvas group: the alpha of everything below it.
template <typename T>
concept HasAlpha = requires(T& target, float value) {
    { target.Alpha() } -> std::convertible_to<float>;
    target.SetAlpha(value);
};
// Anything coloured: images, texts.
template <typename T>
concept HasColor = requires(T& target, glm::vec4 value) {
    { target.Color() } -> std::convertible_to<glm::vec4>;
    target.SetColor(value);
};
// Materials.
template <typename T>
concept HasBaseColor = requires(T& target, glm::vec4 value) {
    { target.BaseColor() } -> std::convertible_to<glm::vec4>;
    target.SetBaseColor(value);
};
template <typename T>
concept HasEmissionColor = requires(T& target, glm::vec4 value) {
    { target.EmissionColor() } -> std::convertible_to<glm::vec4>;
    target.SetEmissionColor(value);
};

namespace tweening {

template <typename S>
concept PointerLike = std::is_pointer_v<S> || requires(const S& s) {
    s.get();
    *s;
};
template <typename S>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {};
template <typename S>
concept RefLike = IsRef<std::remove_cv_t<S>>::value;

// The object a target names: itself, or what a pointer, smart pointer or Ref points at.
template <typename S>
auto& Deref(S& target) {
    if constexpr (RefLike<S>) {
        auto* object = target.Get();
        if (!object) {
            throw ArgumentNullException("target");
        }
        return *object;
    } else if constexpr (PointerLike<S>) {
        if (!target) {
            throw ArgumentNullException("target");
        }
        return *target;
    } else {
        return target;
    }
}

template <typename S>
using TargetOf = std::remove_cvref_t<decltype(Deref(std::declval<std::remove_reference_t<S>&>()))>;

// The handle that guards a target: objects of the scene are never touched once destroyed. Other targets
// (materials) must outlive the tween; link it to the object that owns them.
template <typename T>
ObjectHandle GuardOf(T& target) noexcept {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<const Object&>(target).Handle();
    } else {
        return {};
    }
}

// Every tween value travels as four floats (rotations as x, y, z, w).
inline glm::vec4 Pack(float v) noexcept {
    return {v, 0.f, 0.f, 0.f};
}
inline glm::vec4 Pack(const glm::vec2& v) noexcept {
    return {v, 0.f, 0.f};
}
inline glm::vec4 Pack(const glm::vec3& v) noexcept {
    return {v, 0.f};
}
inline glm::vec4 Pack(const glm::vec4& v) noexcept {
    return v;
}
inline glm::vec4 Pack(const glm::quat& q) noexcept {
    return {q.x, q.y, q.z, q.w};
}
// The value of type T in four packed floats.
template <TweenValue T>
T Unpack(const glm::vec4& v) noexcept {
    if constexpr (std::same_as<T, float>) {
        return v.x;
    } else if constexpr (std::same_as<T, glm::quat>) {
        return glm::quat(v.w, v.x, v.y, v.z);
    } else {
        return T(v);
    }
}

} // namespace tweening
} // namespace clawline::engine
