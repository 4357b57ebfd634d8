/*
 * Stores position, rotation and scale relative to the parent and works out world values from them
 * on demand. World setters convert through the parent into local values; a change then marks the
 * caches of the object and its subtree stale, and the next read refills what it needs. The parent
 * link and the parent's child list change together in SetParent, which also carries the scene
 * along.
 */
#include "engine/scene/Transform.hpp"

#include "engine/core/Errors.hpp"
#include "engine/scene/GameObject.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

namespace clawline::engine {
namespace {

// fmod keeps the sign of its input, so a negative remainder is lifted by a full turn: -90 gives
// 270, 450 gives 90.
float Wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.f);
    return wrapped < 0.f ? wrapped + 360.f : wrapped;
}

glm::vec3 ToEulerDegrees(const glm::quat& rotation) {
    return Transform::RotationToEuler(rotation);
}
glm::quat FromEulerDegrees(const glm::vec3& degrees) {
    return Transform::EulerToRotation(degrees);
}

} // namespace

glm::quat Transform::EulerToRotation(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0.f, 1.f, 0.f)) * glm::angleAxis(r.x, glm::vec3(1.f, 0.f, 0.f)) *
           glm::angleAxis(r.z, glm::vec3(0.f, 0.f, 1.f));
}

glm::vec3 Transform::RotationToEuler(const glm::quat& rotation) {
    // Undoes y * x * z; glm matrices are m[column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // The third column is the turned z axis, whose y part is -sin(x). Rounding can carry it just
    // past 1, where asin gives NaN, hence the clamp. A pitch of -30 degrees reads -0.5 here and
    // comes out as 330.
    const float sinX = std::clamp(-m[2][1], -1.f, 1.f);
    const float x = std::asin(sinX);
    float y = 0.f;
    float z = 0.f;
    if (std::abs(sinX) < 0.99999f) {
        // Both arguments carry the same factor cos(x), which is positive here and cancels inside
        // atan2; near a pitch of 90 degrees it vanishes and yaw and roll can no longer be told
        // apart.
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]); // looking straight up or down: the roll folds into the yaw
    }
    const glm::vec3 result = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(result.x), Wrap360(result.y), Wrap360(result.z)};
}

glm::vec3 Transform::LocalEulerAngles() const {
    return ToEulerDegrees(_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(FromEulerDegrees(degrees));
}

glm::mat4 Transform::LocalMatrix() const {
    // Scale acts on a point first, then rotation, then translation: with scale 2, no rotation and
    // position (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
    glm::mat4 matrix = glm::translate(glm::mat4(1.f), _localPosition);
    matrix *= glm::mat4_cast(_localRotation);
    return glm::scale(matrix, _localScale);
}

void Transform::MarkSubtreeMoved() noexcept {
    _stale = StaleAll;
    for (Transform* child : _children) {
        child->Moved();
    }
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    if (_stale & StaleMatrix) {
        // The recursion fills the stale matrices of ancestors on the way, which keeps the rule
        // Moved relies on: a valid matrix here means a valid one in the parent.
        _world = _parent ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        _stale &= ~StaleMatrix;
    }
    return _world;
}

const glm::mat4& Transform::WorldInverse() const {
    if (_stale & StaleInverse) {
        _worldInverse = glm::inverse(LocalToWorldMatrix());
        // The flag belongs to the cached inverse and is current only after this call, so callers
        // fetch the inverse before they read it.
        _inverseIsIdentity = _worldInverse == glm::mat4(1.f);
        _stale &= ~StaleInverse;
    }
    return _worldInverse;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return WorldInverse();
}

glm::vec3 Transform::Position() const {
    // Needs only the parent's matrix, as an object's own rotation and scale do not shift its
    // origin.
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    if (_stale & StaleRotation) {
        _worldRotation = _parent ? _parent->Rotation() * _localRotation : _localRotation;
        _stale &= ~StaleRotation;
    }
    return _worldRotation;
}

glm::quat Transform::InverseRotation() const {
    if (_stale & StaleInverseRotation) {
        _inverseRotation = glm::inverse(Rotation());
        _inverseRotationIsIdentity = _inverseRotation == glm::quat(1.f, 0.f, 0.f, 0.f);
        _stale &= ~StaleInverseRotation;
    }
    return _inverseRotation;
}

glm::quat Transform::InverseTransformRotation(const glm::quat& rotation) const {
    const glm::quat inverse = InverseRotation();
    return _inverseRotationIsIdentity ? rotation : inverse * rotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    SetLocalRotation(_parent ? _parent->InverseTransformRotation(rotation) : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    if (_parent) {
        _localPosition = _parent->InverseTransformPoint(position);
        _localRotation = _parent->InverseTransformRotation(rotation);
    } else {
        _localPosition = position;
        _localRotation = rotation;
    }
    Moved();
}

glm::vec3 Transform::EulerAngles() const {
    return ToEulerDegrees(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEulerDegrees(degrees));
}

glm::vec3 Transform::LossyScale() const {
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    const glm::mat4& inverse = WorldInverse();
    return _inverseIsIdentity ? point : glm::vec3(inverse * glm::vec4(point, 1.f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    return Rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return InverseRotation() * direction;
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0.f, 0.f, 1.f);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1.f, 0.f, 0.f);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0.f, 1.f, 0.f);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - Position();
    // A target at the object's own place gives no direction to normalize, so the rotation is left
    // as it was.
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    // A loop in the parent links would keep upward walks such as ActiveInHierarchy from ending.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        throw InvalidOperationException("\"" + gameObject().Name() + "\" cannot be put under its own child");
    }
    // World values are read while the old parent is still linked; after the relink they would
    // follow the new one.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    if (_parent) {
        std::erase(_parent->_children, this);
    }
    _parent = parent;
    Moved();
    if (parent) {
        parent->_children.push_back(this);
        MoveToScene(parent->gameObject().GetScene());
    }
    if (worldPositionStays) {
        SetPositionAndRotation(position, rotation);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.f);
        // The new local scale undoes the new parent's: a world scale of 2 under a parent of 4
        // becomes 0.5.
        SetLocalScale(scale / parentScale);
    }
    for (const auto& component : gameObject().Components()) {
        component->OnParentChanged();
    }
}

void Transform::MoveToScene(Scene* scene) {
    gameObject()._scene = scene;
    for (Transform* child : _children) {
        child->MoveToScene(scene);
    }
}

std::size_t Transform::SiblingIndex() const {
    if (!_parent) {
        return 0;
    }
    const auto& siblings = _parent->_children;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!_parent) {
        return;
    }
    auto& siblings = _parent->_children;
    // The index counts places in the list without this object: moving a to 1 in a, b, c gives b,
    // a, c. An index past the end is clamped to the last place.
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(SIZE_MAX);
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // Only the first child with the name is followed; if the rest of the path fails below it, the
    // result is null.
    for (Transform* child : _children) {
        if (child->gameObject().Name() == head) {
            return slash == std::string_view::npos ? child : child->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = _parent; at; at = at->_parent) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace clawline::engine
