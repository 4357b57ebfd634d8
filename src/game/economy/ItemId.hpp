#pragma once
// Names an item kind of the inventory. Ids compare by value, so an id read from saved data equals the one it
// was written from. The game declares no item ids.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace clawline::game {

class ItemId {
public:
    // Equality and hash for maps keyed by item ids.
    struct ValueEqualityComparer {
        bool operator()(const ItemId& x, const ItemId& y) const noexcept { return x.Equals(y); }
        std::size_t operator()(const ItemId& id) const noexcept { return id.GetHashCode(); }
    };
    static const ValueEqualityComparer ValueComparer;

    explicit ItemId(std::string value) : _value(std::move(value)) {}

    const std::string& Value() const noexcept { return _value; }
    const std::string& ToString() const noexcept { return _value; }
    operator const std::string&() const noexcept { return _value; }

    // Ordinal, case-sensitive equality of the values.
    bool Equals(const ItemId& other) const noexcept { return _value == other._value; }
    std::size_t GetHashCode() const noexcept { return std::hash<std::string>{}(_value); }
    friend bool operator==(const ItemId& left, const ItemId& right) noexcept { return left.Equals(right); }

    // The values of every declared item id, in declaration order: none in this game.
    static const std::vector<std::string>& AllItemIds();

private:
    std::string _value;
};

} // namespace clawline::game
