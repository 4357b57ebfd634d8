/*
 * Holds amounts per currency type and reports each change. Every change of an amount passes
 * through Set, which stores the value and then calls FireUpdate, so listeners that read the
 * container already see the new amount. Arithmetic is done in a wider type and clamped before it
 * is stored. Operations over whole containers walk a copy of the entries, because the container
 * may change while they run.
 */
#include "game/economy/ResourceContainer.hpp"

#include "engine/core/Errors.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace clawline::game {
namespace {

// A wrapped amount would turn a rich player's money negative; it stops at the ends of the range instead.
std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t FloorClamped(double value) {
    // NaN fails both range comparisons below and would reach the cast, whose result is then
    // undefined.
    if (std::isnan(value)) {
        return 0;
    }
    const double floored = std::floor(value);
    if (floored <= std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    // Both ends are tested before the cast because converting a double outside the integer range
    // is undefined; infinities are caught here too.
    if (floored >= std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(floored);
}

// Being marked as never returning lets GetAmountUnsafe end with this call and no return value.
[[noreturn]] void ThrowMissing(const ResourceType& type) {
    throw engine::KeyNotFoundException("The given key '" + type.Value() +
                                       "' was not present in the dictionary.");
}

} // namespace

const std::shared_ptr<const ResourceContainer>& ResourceContainer::Empty() {
    static const std::shared_ptr<const ResourceContainer> empty = std::make_shared<const ResourceContainer>();
    return empty;
}

std::int32_t ResourceContainer::GetAmountUnsafe(const ResourceType& type) const {
    if (const std::int32_t* amount = Find(type)) {
        return *amount;
    }
    ThrowMissing(type);
}

bool ResourceContainer::TryGetAmount(const ResourceType& type, std::int32_t& ownedAmount) const {
    if (const std::int32_t* amount = Find(type)) {
        ownedAmount = *amount;
        return true;
    }
    return false;
}

std::shared_ptr<const ResourceContainer> ResourceContainer::Clone() const {
    if (IsEmpty()) {
        return Empty();
    }
    // Created as non-const so the amounts can be filled in, then handed out as a pointer to const.
    auto copy = std::make_shared<ResourceContainer>();
    copy->_resources = _resources;
    return copy;
}

void ResourceContainer::Add(const Resource& resourceToAdd) {
    const std::int32_t* held = Find(resourceToAdd.Type());
    // The sum is formed in 64 bits: 2147483600 held plus 100 gives 2147483700, which is stored as
    // 2147483647.
    Set(resourceToAdd.Type(), Saturated(std::int64_t{held ? *held : 0} + resourceToAdd.Amount()));
}

void ResourceContainer::Add(const ResourceContainer& resourcesToAdd) {
    // Copied first: adding a container to itself must not see its own additions.
    const std::vector<Entry> entries = resourcesToAdd._resources;
    for (const auto& [type, amount] : entries) {
        Add(Resource(type, amount));
    }
}

void ResourceContainer::SubtractUnsafe(const Resource& resourceToSubtract) {
    const std::int32_t* held = Find(resourceToSubtract.Type());
    Set(resourceToSubtract.Type(), Saturated(std::int64_t{held ? *held : 0} - resourceToSubtract.Amount()));
}

void ResourceContainer::SubtractUnsafe(const ResourceContainer& resourcesToSubtract) {
    // The copy lets a container be subtracted from itself, and keeps the loop valid if a listener
    // adds a type meanwhile.
    const std::vector<Entry> entries = resourcesToSubtract._resources;
    for (const auto& [type, amount] : entries) {
        SubtractUnsafe(Resource(type, amount));
    }
}

void ResourceContainer::Multiply(std::int32_t multiplier) {
    // Set notifies listeners inside the loop; one that adds a new type could reallocate the list,
    // so the loop runs over a copy.
    const std::vector<Entry> entries = _resources;
    for (const auto& [type, amount] : entries) {
        // Widened before multiplying: 100000 times 100000 does not fit in 32 bits and ends at
        // 2147483647.
        Set(type, Saturated(std::int64_t{amount} * multiplier));
    }
}

void ResourceContainer::MultiplyAndRoundFloor(double multiplier) {
    const std::vector<Entry> entries = _resources;
    for (const auto& [type, amount] : entries) {
        // Rounding goes towards negative infinity: 7 times 1.5 is 10.5 and becomes 10, while -7
        // times 1.5 becomes -11.
        Set(type, FloorClamped(amount * multiplier));
    }
}

bool ResourceContainer::HasEnough(const Resource& resource) const {
    return (*this)[resource.Type()] >= resource.Amount();
}

bool ResourceContainer::HasEnough(const ResourceContainer& resourceContainer) const {
    // Stops at the first entry that is not covered, so a type not held throws only if the loop
    // gets as far as it.
    for (const auto& [type, amount] : resourceContainer) {
        if (!HasEnough(Resource(type, amount))) {
            return false;
        }
    }
    return true;
}

engine::Subscription ResourceContainer::RegisterForUpdate(const ResourceType& type,
                                                          std::function<void(std::int32_t)> listener) {
    for (Listeners& listeners : _listeners) {
        if (listeners.type == type) {
            return listeners.changed->Subscribe(std::move(listener));
        }
    }
    // One event exists per type, created on first registration. It lives behind a pointer, so it
    // stays in place when the list grows.
    _listeners.push_back({type, std::make_unique<engine::Event<std::int32_t>>()});
    return _listeners.back().changed->Subscribe(std::move(listener));
}

void ResourceContainer::UnRegister(const ResourceType& type, engine::Subscription& listener) {
    for (Listeners& listeners : _listeners) {
        if (listeners.type == type) {
            listeners.changed->Unsubscribe(listener);
        }
    }
}

std::int32_t* ResourceContainer::Find(const ResourceType& type) {
    for (auto& [heldType, amount] : _resources) {
        if (heldType == type) {
            return &amount;
        }
    }
    return nullptr;
}

const std::int32_t* ResourceContainer::Find(const ResourceType& type) const {
    // The cast selects the non-const overload; without it this function would call itself forever.
    // That overload only searches, and the result becomes const again on return.
    return const_cast<ResourceContainer*>(this)->Find(type);
}

void ResourceContainer::Set(const ResourceType& type, std::int32_t amount) {
    if (std::int32_t* held = Find(type)) {
        *held = amount;
    } else {
        _resources.emplace_back(type, amount);
    }
    FireUpdate(type, amount);
}

void ResourceContainer::FireUpdate(const ResourceType& type, std::int32_t newAmount) {
    for (const Listeners& listeners : _listeners) {
        if (listeners.type == type) {
            listeners.changed->Raise(newAmount);
            // At most one event exists per type. Leaving at once also avoids stepping through a
            // list that a listener may have enlarged by registering another type.
            break;
        }
    }
    Updated.Raise();
}

} // namespace clawline::game
