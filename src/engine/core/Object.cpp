#include "engine/core/Object.hpp"

#include <vector>

namespace clawline::engine {
namespace {

struct Registry {
    std::vector<Object::Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

// At namespace scope, so that resolving a handle (thousands of times a frame) needs no guard; no object is
// made before main(). (Not constinit: the browser build's standard library has no constexpr vector.)
Registry theRegistry;

Registry& TheRegistry() {
    return theRegistry;
}

} // namespace

Object::Object() {
    Registry& registry = TheRegistry();
    if (registry.freeSlots.empty()) {
        registry.slots.push_back({});
        _handle.slot = static_cast<std::uint32_t>(registry.slots.size() - 1);
        theSlots = registry.slots.data();
        theSlotCount = static_cast<std::uint32_t>(registry.slots.size());
    } else {
        _handle.slot = registry.freeSlots.back();
        registry.freeSlots.pop_back();
    }
    Slot& slot = registry.slots[_handle.slot];
    slot.object = this;
    _handle.generation = slot.generation;
}

Object::~Object() {
    Registry& registry = TheRegistry();
    Slot& slot = registry.slots[_handle.slot];
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) {
        slot.generation = 1;
    }
    registry.freeSlots.push_back(_handle.slot);
}

} // namespace clawline::engine
