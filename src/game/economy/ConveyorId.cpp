#include "game/economy/ConveyorId.hpp"

namespace clawline::game {

ConveyorId::ConveyorId(std::optional<std::string> value) : GameIdFamily(std::move(value)) {}

// Each constant holds its own name; the order here is the order GetAllIds() lists them in.
#define CLAWLINE_CONVEYORID(name)                                                                            \
    const ConveyorId ConveyorId::name {                                                                      \
        Constant{}, #name                                                                                    \
    }
CLAWLINE_CONVEYORID(Conveyor1);
CLAWLINE_CONVEYORID(Conveyor2);
CLAWLINE_CONVEYORID(Conveyor3);
CLAWLINE_CONVEYORID(Conveyor4);
CLAWLINE_CONVEYORID(Conveyor5);
CLAWLINE_CONVEYORID(Conveyor6);
CLAWLINE_CONVEYORID(Conveyor7);
CLAWLINE_CONVEYORID(Conveyor8);
CLAWLINE_CONVEYORID(Conveyor9);
CLAWLINE_CONVEYORID(Conveyor10);
#undef CLAWLINE_CONVEYORID

} // namespace clawline::game
