#pragma once
// The ids of the conveyor layouts a level can name, Conveyor1 to Conveyor10.
#include "game/economy/GameIdFamily.hpp"

namespace clawline::game {

class ConveyorId final : public GameIdFamily<ConveyorId> {
public:
    // Defined beside the constants, so that every program that makes an id also links (and registers) them.
    explicit ConveyorId(std::optional<std::string> value);

    static const ConveyorId Conveyor1;
    static const ConveyorId Conveyor2;
    static const ConveyorId Conveyor3;
    static const ConveyorId Conveyor4;
    static const ConveyorId Conveyor5;
    static const ConveyorId Conveyor6;
    static const ConveyorId Conveyor7;
    static const ConveyorId Conveyor8;
    static const ConveyorId Conveyor9;
    static const ConveyorId Conveyor10;

private:
    ConveyorId(Constant constant, const char* name) : GameIdFamily(constant, name) {}
};

} // namespace clawline::game
