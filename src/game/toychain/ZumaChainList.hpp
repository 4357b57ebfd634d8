#pragma once
// The chains on the conveyor, in order from the one nearest the producer to the one nearest the grinder. The
// list owns them and names each by a generation-checked `ChainId`.
#include "game/toychain/ChainId.hpp"
#include "game/toychain/ToyBehaviour.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace clawline::game {

class ZumaChainBehaviour;

class ZumaChainList {
public:
    ZumaChainList();
    ~ZumaChainList();
    ZumaChainList(const ZumaChainList&) = delete;
    ZumaChainList& operator=(const ZumaChainList&) = delete;

    const std::vector<std::unique_ptr<ZumaChainBehaviour>>& InOrder() const noexcept { return _chains; }
    // Makes a chain of `toys` (front-most first) at `index`, 0 being nearest the producer.
    ZumaChainBehaviour& Insert(ToyList toys, int index);
    // The chain the id names, or null once that chain has been dropped or merged away.
    ZumaChainBehaviour* Find(ChainId id) const noexcept;
    // The chain's place in the order, -1 when it is not in the list.
    int IndexOf(const ZumaChainBehaviour& chain) const;
    // The chain the toy is in, or null.
    ZumaChainBehaviour* Holding(const ToyBehaviour& toy) const;
    // Takes the chain out of the list; its id names nothing from now on. A chain is dropped from inside its
    // own call (the split it raises), so the chain itself lasts until ReleaseDropped.
    void Drop(ZumaChainBehaviour& chain);
    // Joins `front` onto `back`, the chain just behind it, and drops one of them: the one kept is the one
    // toys are flying onto (so that their landing still finds it by its id), else the back one.
    ZumaChainBehaviour& Merge(ZumaChainBehaviour& back, ZumaChainBehaviour& front);
    // Frees the chains dropped since the last call; the chain manager calls it at the start of a frame.
    void ReleaseDropped() noexcept;

private:
    struct Slot {
        std::uint32_t generation = 0;
        ZumaChainBehaviour* chain = nullptr;
    };

    ChainId TakeSlot();

    std::vector<std::unique_ptr<ZumaChainBehaviour>> _chains;
    std::vector<std::unique_ptr<ZumaChainBehaviour>> _dropped;
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
};

} // namespace clawline::game
