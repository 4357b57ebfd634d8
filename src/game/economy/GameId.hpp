#pragma once
// String-valued identifiers of levels and conveyors. An id read from an asset or the saved record is a
// different object from its family's constant and must still compare equal to it, so ids compare by value,
// never by identity. Ids are values; an absent id is an empty std::optional of its family, and
// std::optional's comparisons then give the usual rules (two absent ids are equal, one absent is not).
#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace clawline::game {

class GameId {
public:
    // Equality and hash for maps keyed by ids: same concrete family and same value.
    class ValueEqualityComparer {
    public:
        bool Equals(const GameId* x, const GameId* y) const;
        std::size_t GetHashCode(const GameId& obj) const;
        bool operator()(const GameId& x, const GameId& y) const { return Equals(&x, &y); }
        std::size_t operator()(const GameId& obj) const { return GetHashCode(obj); }
    };
    class IdEnumerator;
    class IdSequence;

    static const ValueEqualityComparer ValueComparer;

    virtual ~GameId() = default;

    // The whole state of the id; empty for a null value.
    const std::optional<std::string>& Value() const { return _value; }
    std::optional<std::string> ToString() const { return _value; }
    // The value of an id that may be missing: no id and a null value both give no text.
    static std::optional<std::string> ValueOf(const GameId* id);
    // The value as text; a null value reads as the empty string.
    operator std::string() const { return _value.value_or(std::string()); }

    // Same value, whatever the family.
    bool Equals(const GameId* other) const;
    // Same concrete family and same value; what == and the comparer use.
    bool EqualsObject(const GameId* obj) const;
    // The string hash of the value; 0 for a null value.
    std::size_t GetHashCode() const;

    friend bool operator==(const GameId& left, const GameId& right) { return left.EqualsObject(&right); }

    // The values of every constant of this id's family, in declaration order, read one per step.
    IdSequence GetAllIds() const;

protected:
    explicit GameId(std::optional<std::string> value) : _value(std::move(value)) {}
    GameId(const GameId&) = default;
    GameId& operator=(const GameId&) = default;

    // The constants of the concrete family, in declaration order.
    virtual std::span<const GameId* const> FamilyConstants() const = 0;

private:
    std::optional<std::string> _value;
};

// One pass over a family's values; it cannot be restarted.
class GameId::IdEnumerator {
public:
    explicit IdEnumerator(std::span<const GameId* const> constants) : _constants(constants) {}
    bool MoveNext();
    const std::string& Current() const { return _current; }
    // Fails: an enumeration runs once.
    [[noreturn]] void Reset();

private:
    std::span<const GameId* const> _constants;
    std::size_t _next = 0;
    std::string _current;
};

// Hands out fresh, independent enumerators.
class GameId::IdSequence {
public:
    explicit IdSequence(std::span<const GameId* const> constants) : _constants(constants) {}
    IdEnumerator GetEnumerator() const { return IdEnumerator(_constants); }

private:
    std::span<const GameId* const> _constants;
};

} // namespace clawline::game
