/*
 * Defines the level constants and, as each is constructed, registers it in the family's table.
 * That happens during static initialisation, in the order of the lines below. Static initialisers
 * in other source files may run earlier and find the table still empty.
 */
#include "game/economy/LevelId.hpp"

namespace clawline::game {

// Ids made here are not registered: one built from the text Level007 equals the constant Level007
// but adds nothing to the table.
LevelId::LevelId(std::optional<std::string> value) : GameIdFamily(std::move(value)) {}

// Each constant holds its own name; the order here is the order GetAllIds() lists them in.
#define CLAWLINE_LEVELID(name)                                                                               \
    const LevelId LevelId::name {                                                                            \
        Constant{}, #name                                                                                    \
    }
// First in the table, at index 0, so each constant's index equals the number in its name;
// inserting a line out of sequence would break that.
CLAWLINE_LEVELID(Level000);
CLAWLINE_LEVELID(Level001);
CLAWLINE_LEVELID(Level002);
CLAWLINE_LEVELID(Level003);
CLAWLINE_LEVELID(Level004);
CLAWLINE_LEVELID(Level005);
CLAWLINE_LEVELID(Level006);
CLAWLINE_LEVELID(Level007);
CLAWLINE_LEVELID(Level008);
CLAWLINE_LEVELID(Level009);
CLAWLINE_LEVELID(Level010);
CLAWLINE_LEVELID(Level011);
CLAWLINE_LEVELID(Level012);
CLAWLINE_LEVELID(Level013);
CLAWLINE_LEVELID(Level014);
CLAWLINE_LEVELID(Level015);
CLAWLINE_LEVELID(Level016);
CLAWLINE_LEVELID(Level017);
CLAWLINE_LEVELID(Level018);
CLAWLINE_LEVELID(Level019);
CLAWLINE_LEVELID(Level020);
CLAWLINE_LEVELID(Level021);
CLAWLINE_LEVELID(Level022);
CLAWLINE_LEVELID(Level023);
CLAWLINE_LEVELID(Level024);
CLAWLINE_LEVELID(Level025);
CLAWLINE_LEVELID(Level026);
CLAWLINE_LEVELID(Level027);
CLAWLINE_LEVELID(Level028);
CLAWLINE_LEVELID(Level029);
CLAWLINE_LEVELID(Level030);
CLAWLINE_LEVELID(Level031);
CLAWLINE_LEVELID(Level032);
CLAWLINE_LEVELID(Level033);
CLAWLINE_LEVELID(Level034);
CLAWLINE_LEVELID(Level035);
CLAWLINE_LEVELID(Level036);
CLAWLINE_LEVELID(Level037);
CLAWLINE_LEVELID(Level038);
CLAWLINE_LEVELID(Level039);
CLAWLINE_LEVELID(Level040);
CLAWLINE_LEVELID(Level041);
CLAWLINE_LEVELID(Level042);
CLAWLINE_LEVELID(Level043);
CLAWLINE_LEVELID(Level044);
CLAWLINE_LEVELID(Level045);
CLAWLINE_LEVELID(Level046);
CLAWLINE_LEVELID(Level047);
CLAWLINE_LEVELID(Level048);
CLAWLINE_LEVELID(Level049);
// The last of 51 entries, at index 50. A further level needs a line here and a declaration in the
// header.
CLAWLINE_LEVELID(Level050);
#undef CLAWLINE_LEVELID

} // namespace clawline::game
