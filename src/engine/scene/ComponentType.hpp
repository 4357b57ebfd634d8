#pragma once
// Finding components by type without a cast per look-up. Every component learns the number of its own class
// when it is added; whether a class is a T is learnt once, with one cast, and kept in a table per T, so a
// look-up is an index into that table.
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace clawline::engine {

class Component;

namespace component_type {

inline constexpr std::uint32_t Unknown = ~std::uint32_t{0};

std::uint32_t Next() noexcept;

// The number of class T, the same in every translation unit.
template <typename T>
std::uint32_t Of() noexcept {
    static const std::uint32_t id = Next();
    return id;
}

// The component as a T, or null. `id` is the number of the component's own class.
template <typename T>
T* As(Component* component, std::uint32_t id) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(component);
    } else {
        // 0: not learnt yet, 1: a T, 2: not a T.
        static std::vector<std::uint8_t> known;
        if (id < known.size() && known[id] != 0) {
            return known[id] == 1 ? static_cast<T*>(component) : nullptr;
        }
        T* typed = dynamic_cast<T*>(component);
        if (id != Unknown) {
            if (id >= known.size()) {
                known.resize(std::max<std::size_t>(id + 1, 64), 0);
            }
            known[id] = typed ? 1 : 2;
        }
        return typed;
    }
}

} // namespace component_type
} // namespace clawline::engine
