/*
 * Keeps the chains in conveyor order in one vector and, beside it, a table of slots through which
 * an id finds its chain without a search. Insert takes a slot, builds the chain under that id and
 * enters it in both. Drop removes it from both but parks the object until ReleaseDropped, so code
 * still running inside the chain keeps a live object.
 */
#include "game/toychain/ZumaChainList.hpp"

#include "game/toychain/ZumaChainBehaviour.hpp"

#include <algorithm>

namespace clawline::game {

ZumaChainList::ZumaChainList() = default;

ZumaChainList::~ZumaChainList() = default;

ChainId ZumaChainList::TakeSlot() {
    if (_freeSlots.empty()) {
        _slots.emplace_back();
        // Counting up before use starts each slot at generation 1, which leaves 0 for ids that
        // name nothing, as Find expects.
        return {static_cast<std::uint32_t>(_slots.size() - 1), ++_slots.back().generation};
    }
    const std::uint32_t slot = _freeSlots.back();
    _freeSlots.pop_back();
    return {slot, ++_slots[slot].generation};
}

ZumaChainBehaviour& ZumaChainList::Insert(ToyList toys, int index) {
    const ChainId id = TakeSlot();
    auto chain = std::make_unique<ZumaChainBehaviour>(id, *this, std::move(toys));
    _slots[id.slot].chain = chain.get();
    return **_chains.insert(_chains.begin() + index, std::move(chain));
}

ZumaChainBehaviour* ZumaChainList::Find(ChainId id) const noexcept {
    if (id.generation == 0 || id.slot >= _slots.size()) {
        return nullptr;
    }
    const Slot& slot = _slots[id.slot];
    return slot.generation == id.generation ? slot.chain : nullptr;
}

int ZumaChainList::IndexOf(const ZumaChainBehaviour& chain) const {
    const auto it =
        std::find_if(_chains.begin(), _chains.end(), [&](const auto& c) { return c.get() == &chain; });
    return it == _chains.end() ? -1 : static_cast<int>(it - _chains.begin());
}

ZumaChainBehaviour* ZumaChainList::Holding(const ToyBehaviour& toy) const {
    for (const auto& chain : _chains) {
        if (chain->TryToGetIndexOfBall(toy) >= 0) {
            return chain.get();
        }
    }
    return nullptr;
}

void ZumaChainList::Drop(ZumaChainBehaviour& chain) {
    const int index = IndexOf(chain);
    if (index < 0) {
        return;
    }
    // The null pointer makes old ids fail while the slot lies free; once TakeSlot reuses it, the
    // raised generation does.
    _slots[chain.Id().slot].chain = nullptr;
    _freeSlots.push_back(chain.Id().slot);
    _dropped.push_back(std::move(_chains[static_cast<std::size_t>(index)]));
    _chains.erase(_chains.begin() + index);
}

ZumaChainBehaviour& ZumaChainList::Merge(ZumaChainBehaviour& back, ZumaChainBehaviour& front) {
    // When both chains are receiving toys, the back one is kept.
    ZumaChainBehaviour& kept = front.ReceivesToys() && !back.ReceivesToys() ? front : back;
    ZumaChainBehaviour::Join(back, front, kept);
    Drop(&kept == &back ? front : back);
    return kept;
}

void ZumaChainList::ReleaseDropped() noexcept {
    _dropped.clear();
}

} // namespace clawline::game
