#pragma once
// The amounts of currency a player (or a box, or a price) holds, with change notifications: a listener per
// type hears the new amount, then `Updated` is raised, after every single change. The player's container is
// saved whenever it reports an update.
//
// Amounts are kept in the order their types were first added (the order saved data lists them in), in a flat
// list: the game has one currency, so a search beats a hash map. Amounts are 32-bit and stop at the ends of
// that range instead of wrapping around.
#include "engine/core/Event.hpp"
#include "game/economy/Resource.hpp"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace clawline::game {

class ResourceContainer {
public:
    using Entry = std::pair<ResourceType, std::int32_t>;

    ResourceContainer() = default;
    ResourceContainer(const ResourceContainer&) = delete;
    ResourceContainer& operator=(const ResourceContainer&) = delete;

    // Raised after every change of any amount.
    engine::Event<> Updated;

    // The shared container with no entries; it cannot be changed.
    static const std::shared_ptr<const ResourceContainer>& Empty();

    // The amount held; a type that is not held throws engine::KeyNotFoundException.
    std::int32_t operator[](const ResourceType& type) const { return GetAmountUnsafe(type); }
    std::int32_t GetAmountUnsafe(const ResourceType& type) const;
    // True and the amount when the type is held.
    bool TryGetAmount(const ResourceType& type, std::int32_t& ownedAmount) const;
    // True for the shared empty container and for a container without entries.
    bool IsEmpty() const noexcept { return this == Empty().get() || _resources.empty(); }
    // The shared empty container when this one is empty, otherwise a copy of the amounts (without listeners).
    std::shared_ptr<const ResourceContainer> Clone() const;

    // Adds the amount (a type not held starts from 0) and notifies.
    void Add(const Resource& resourceToAdd);
    // Adds every entry of the other container, one notification each.
    void Add(const ResourceContainer& resourcesToAdd);
    // Subtracts the amount (a type not held starts from 0; the result may be negative) and notifies.
    void SubtractUnsafe(const Resource& resourceToSubtract);
    void SubtractUnsafe(const ResourceContainer& resourcesToSubtract);
    // Multiplies every amount, one notification each.
    void Multiply(std::int32_t multiplier);
    // Multiplies every amount and rounds down (clamped to the 32-bit range), one notification each.
    void MultiplyAndRoundFloor(double multiplier);

    // True when at least the amount is held; a type not held throws engine::KeyNotFoundException.
    bool HasEnough(const Resource& resource) const;
    // True when every entry of the other container is covered (true for an empty one).
    bool HasEnough(const ResourceContainer& resourceContainer) const;

    // Calls `listener` with the new amount of the type after each change of it, before `Updated`; keep the
    // subscription for as long as it should hear.
    [[nodiscard]] engine::Subscription RegisterForUpdate(const ResourceType& type,
                                                         std::function<void(std::int32_t)> listener);
    // Stops the listener of the subscription (nothing happens when the type has none).
    void UnRegister(const ResourceType& type, engine::Subscription& listener);

    // The held (type, amount) entries, in the order the types were first added.
    std::vector<Entry>::const_iterator begin() const noexcept { return _resources.begin(); }
    std::vector<Entry>::const_iterator end() const noexcept { return _resources.end(); }
    std::size_t Count() const noexcept { return _resources.size(); }

private:
    std::int32_t* Find(const ResourceType& type);
    const std::int32_t* Find(const ResourceType& type) const;
    void Set(const ResourceType& type, std::int32_t amount);
    void FireUpdate(const ResourceType& type, std::int32_t newAmount);

    struct Listeners {
        ResourceType type;
        std::unique_ptr<engine::Event<std::int32_t>> changed;
    };

    std::vector<Entry> _resources;
    std::vector<Listeners> _listeners;
};

} // namespace clawline::game
