/*
 * Compares, hashes and lists string-valued ids. Maps go through the comparer to EqualsObject,
 * which demands the same concrete class, while Equals looks at the value alone. Listing passes a
 * view of the family's table to a sequence, whose enumerators step through it.
 */
#include "game/economy/GameId.hpp"

#include "engine/core/Errors.hpp"

#include <functional>
#include <typeinfo>

namespace clawline::game {

const GameId::ValueEqualityComparer GameId::ValueComparer{};

bool GameId::ValueEqualityComparer::Equals(const GameId* x, const GameId* y) const {
    if (x == y) {
        return true;
    }
    return x != nullptr && x->EqualsObject(y);
}

std::size_t GameId::ValueEqualityComparer::GetHashCode(const GameId& obj) const {
    return obj.GetHashCode();
}

std::optional<std::string> GameId::ValueOf(const GameId* id) {
    return id != nullptr ? id->_value : std::nullopt;
}

bool GameId::Equals(const GameId* other) const {
    if (other == nullptr) {
        return false;
    }
    return other == this || _value == other->_value;
}

bool GameId::EqualsObject(const GameId* obj) const {
    if (obj == nullptr) {
        return false;
    }
    if (obj == this) {
        return true;
    }
    return typeid(*obj) == typeid(*this) && _value == obj->_value;
}

std::size_t GameId::GetHashCode() const {
    // The family plays no part, so a level id and a conveyor id with the same text share a hash;
    // EqualsObject still tells them apart.
    return _value ? std::hash<std::string>{}(*_value) : 0;
}

GameId::IdSequence GameId::GetAllIds() const {
    return IdSequence(FamilyConstants());
}

bool GameId::IdEnumerator::MoveNext() {
    if (_next >= _constants.size()) {
        return false;
    }
    // Copies the value, so the text from Current() changes with the next successful step; at the
    // end it keeps the last value.
    _current = _constants[_next++]->_value.value_or(std::string());
    return true;
}

void GameId::IdEnumerator::Reset() {
    throw engine::NotSupportedException("An id enumeration cannot be restarted.");
}

} // namespace clawline::game
