#pragma once
// The kinds of currency a player can hold. The game has one, Money; a type read from saved data is a new
// value that compares equal to the constant with the same name.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace clawline::game {

class ResourceType {
public:
    explicit ResourceType(std::string value) : _value(std::move(value)) {}

    static const ResourceType Money;

    // The name of the type ("Money"); saved data keys amounts by it.
    const std::string& Value() const noexcept { return _value; }
    const std::string& ToString() const noexcept { return _value; }
    operator const std::string&() const noexcept { return _value; }

    // Ordinal, case-sensitive equality of the names.
    bool Equals(const ResourceType& other) const noexcept { return _value == other._value; }
    std::size_t GetHashCode() const noexcept { return std::hash<std::string>{}(_value); }
    friend bool operator==(const ResourceType& left, const ResourceType& right) noexcept {
        return left.Equals(right);
    }

    // The names of every declared type, in declaration order (for tools).
    static const std::vector<std::string>& AllResourceTypes();

private:
    std::string _value;
};

} // namespace clawline::game

template <>
struct std::hash<clawline::game::ResourceType> {
    std::size_t operator()(const clawline::game::ResourceType& type) const noexcept {
        return type.GetHashCode();
    }
};
