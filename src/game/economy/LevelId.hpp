/*
 * Gives level ids a type of their own, with one constant for each authored level. Code can use a
 * constant directly or build an id from text, and the two compare equal when their values match.
 * Building an id does not check that the level exists; IsDeclared answers that.
 */
#pragma once
// The ids of the authored levels, Level000 to Level050.
#include "game/economy/GameIdFamily.hpp"

namespace clawline::game {

// Passing itself to the base gives this class a table separate from the conveyor ids. Being final,
// it has no subclasses whose ids would fail the concrete type check in EqualsObject.
class LevelId final : public GameIdFamily<LevelId> {
public:
    // Defined beside the constants, so that every program that makes an id also links (and registers) them.
    explicit LevelId(std::optional<std::string> value);

    // These lines only declare; the order of the definitions in LevelId.cpp decides the listing
    // order.
    static const LevelId Level000;
    static const LevelId Level001;
    static const LevelId Level002;
    static const LevelId Level003;
    static const LevelId Level004;
    static const LevelId Level005;
    static const LevelId Level006;
    static const LevelId Level007;
    static const LevelId Level008;
    static const LevelId Level009;
    static const LevelId Level010;
    static const LevelId Level011;
    static const LevelId Level012;
    static const LevelId Level013;
    static const LevelId Level014;
    static const LevelId Level015;
    static const LevelId Level016;
    static const LevelId Level017;
    static const LevelId Level018;
    static const LevelId Level019;
    static const LevelId Level020;
    static const LevelId Level021;
    static const LevelId Level022;
    static const LevelId Level023;
    static const LevelId Level024;
    static const LevelId Level025;
    static const LevelId Level026;
    static const LevelId Level027;
    static const LevelId Level028;
    static const LevelId Level029;
    static const LevelId Level030;
    static const LevelId Level031;
    static const LevelId Level032;
    static const LevelId Level033;
    static const LevelId Level034;
    static const LevelId Level035;
    static const LevelId Level036;
    static const LevelId Level037;
    static const LevelId Level038;
    static const LevelId Level039;
    static const LevelId Level040;
    static const LevelId Level041;
    static const LevelId Level042;
    static const LevelId Level043;
    static const LevelId Level044;
    static const LevelId Level045;
    static const LevelId Level046;
    static const LevelId Level047;
    static const LevelId Level048;
    static const LevelId Level049;
    static const LevelId Level050;

private:
    // Stores this object's address in the family's table, and nothing removes it, so it suits only
    // objects that live as long as the program, as the static constants do.
    LevelId(Constant constant, const char* name) : GameIdFamily(constant, name) {}
};

} // namespace clawline::game
