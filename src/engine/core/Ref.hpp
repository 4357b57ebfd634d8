#pragma once
// A weak handle to a game object or component: empty once its object has been destroyed.
#include "engine/core/Object.hpp"

#include <type_traits>

namespace clawline::engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _handle(object ? static_cast<const Object*>(object)->Handle() : ObjectHandle{}) {}
    Ref(T& object) : _handle(static_cast<const Object&>(object).Handle()) {}
    template <typename U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : _handle(other.Handle()) {}

    // The object, or null when it is gone (or was never set).
    T* Get() const noexcept { return static_cast<T*>(Object::Resolve(_handle)); }
    T* operator->() const noexcept { return Get(); }
    T& operator*() const noexcept { return *Get(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    bool IsEmpty() const noexcept { return Get() == nullptr; }
    void Reset() noexcept { _handle = {}; }

    ObjectHandle Handle() const noexcept { return _handle; }
    bool operator==(const Ref& other) const noexcept { return _handle == other._handle; }
    bool operator==(const T* other) const noexcept { return Get() == other; }

private:
    ObjectHandle _handle;
};

} // namespace clawline::engine
