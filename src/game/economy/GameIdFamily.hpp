#pragma once
// The base of one family of ids: its constants register themselves, in declaration order, in a table of the
// family, which is how GetAllIds() lists them.
#include "game/economy/GameId.hpp"

#include <vector>

namespace clawline::game {

template <typename TFamily>
class GameIdFamily : public GameId {
public:
    // True when the id's value is one of the family's constants.
    static bool IsDeclared(const GameId& id) {
        for (const GameId* constant : Constants()) {
            if (constant->Equals(&id)) {
                return true;
            }
        }
        return false;
    }

protected:
    explicit GameIdFamily(std::optional<std::string> value) : GameId(std::move(value)) {}

    // Marks the constructor that only a family's own constants use.
    struct Constant {};
    GameIdFamily(Constant, const char* name) : GameId(std::string(name)) { Constants().push_back(this); }

    GameIdFamily(const GameIdFamily&) = default;
    GameIdFamily& operator=(const GameIdFamily&) = default;

    std::span<const GameId* const> FamilyConstants() const final { return Constants(); }

private:
    static std::vector<const GameId*>& Constants() {
        static std::vector<const GameId*> constants;
        return constants;
    }
};

} // namespace clawline::game
