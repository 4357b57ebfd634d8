#pragma once
// Names of the game's enumerations, for authored JSON and for the keys of lookup errors. Each enumeration
// declares its table by specialising EnumNames; a value without a name reads as its number.
#include "engine/resources/AssetNode.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace clawline::game {

template <typename E>
struct EnumNames; // static constexpr std::array<std::pair<E, std::string_view>, N> table;

// The enumerator's name, or its number when it has none.
template <typename E>
std::string EnumName(E value) {
    for (const auto& [entry, name] : EnumNames<E>::table) {
        if (entry == value) {
            return std::string(name);
        }
    }
    return std::to_string(static_cast<long long>(value));
}

template <typename E>
std::optional<E> ParseEnum(std::string_view text) {
    for (const auto& [entry, name] : EnumNames<E>::table) {
        if (name == text) {
            return entry;
        }
    }
    return std::nullopt;
}

// Reads an enumerator authored by name; an unknown name fails naming the field and the valid names.
template <typename E>
E ReadEnum(const engine::AssetNode& node, std::string_view what) {
    const std::string text = node.As<std::string>();
    if (auto value = ParseEnum<E>(text)) {
        return *value;
    }
    std::string valid;
    for (const auto& [entry, name] : EnumNames<E>::table) {
        valid += (valid.empty() ? "" : ", ") + std::string(name);
    }
    node.Fail("unknown " + std::string(what) + " \"" + text + "\" (one of: " + valid + ")");
}

} // namespace clawline::game
