/*
 * Puts a resource container through a table of changes and checks the amounts, the order of the
 * entries and the number of notifications. Held() copies the entries out in iteration order, so
 * comparing them covers their order too, and Fill() puts entries in through Add. The other tests
 * cover listeners for a single type, lookups of types that are not held, cloning, and how resource
 * types compare.
 */
#include "game/economy/ResourceContainer.hpp"

#include "engine/core/Errors.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace clawline::game {
namespace {

using Entries = std::vector<ResourceContainer::Entry>;
const ResourceType Money = ResourceType::Money;
// A type made from a name that AllResourceTypes() does not list. The container handles it like
// Money, which gives the tests a second type.
const ResourceType Gems{"Gems"};

Entries Held(const ResourceContainer& container) {
    return Entries(container.begin(), container.end());
}

void Fill(ResourceContainer& container, const Entries& entries) {
    for (const auto& [type, amount] : entries) {
        container.Add(Resource(type, amount));
    }
}

TEST(ResourceContainer, ChangesAmountsAndNotifiesOncePerChangedEntry) {
    // Each case names a start, one change, the entries expected in order and the expected number
    // of Updated calls. Rounding goes towards minus infinity: 5 times 0.5 is 2.5 and becomes 2,
    // while -5 times 0.5 is -2.5 and becomes -3. In the last case 2^30 times 8 is 2^33, far above
    // the 32-bit maximum.
    const struct {
        const char* what;
        Entries start;
        std::function<void(ResourceContainer&)> change;
        Entries expected;
        int updates;
    } cases[] = {
        {"adding to an empty container creates the entry",
         {},
         [](auto& c) { c.Add(Resource(Money, 7)); },
         {{Money, 7}},
         1},
        {"adding zero still creates the entry and notifies",
         {},
         [](auto& c) { c.Add(Resource(Money, 0)); },
         {{Money, 0}},
         1},
        {"adding sums", {{Money, 5}}, [](auto& c) { c.Add(Resource(Money, 6)); }, {{Money, 11}}, 1},
        {"a new type joins after the held ones",
         {{Gems, 1}},
         [](auto& c) { c.Add(Resource(Money, 2)); },
         {{Gems, 1}, {Money, 2}},
         1},
        {"subtracting may go below zero",
         {{Money, 3}},
         [](auto& c) { c.SubtractUnsafe(Resource(Money, 10)); },
         {{Money, -7}},
         1},
        {"subtracting a type not held starts from zero",
         {},
         [](auto& c) { c.SubtractUnsafe(Resource(Gems, 4)); },
         {{Gems, -4}},
         1},
        {"adding a container adds each entry",
         {{Money, 1}},
         [](auto& c) {
             ResourceContainer other;
             // Gems comes first here on purpose: Money keeps its place in the target, and Gems
             // joins behind it. Each of the two entries causes one update.
             Fill(other, {{Gems, 2}, {Money, 3}});
             c.Add(other);
         },
         {{Money, 4}, {Gems, 2}},
         2},
        {"adding a container to itself doubles it",
         {{Money, 4}, {Gems, 1}},
         [](auto& c) { c.Add(c); },
         {{Money, 8}, {Gems, 2}},
         2},
        {"subtracting a container subtracts each entry",
         {{Money, 10}, {Gems, 10}},
         [](auto& c) {
             ResourceContainer other;
             // Only the types in the subtracted container are touched, so Money stays at 10 and
             // there is a single update.
             Fill(other, {{Gems, 3}});
             c.SubtractUnsafe(other);
         },
         {{Money, 10}, {Gems, 7}},
         1},
        {"multiplying changes every entry",
         {{Money, 3}, {Gems, -2}},
         [](auto& c) { c.Multiply(4); },
         {{Money, 12}, {Gems, -8}},
         2},
        {"rounding down after multiplying",
         {{Money, 5}, {Gems, -5}},
         [](auto& c) { c.MultiplyAndRoundFloor(0.5); },
         {{Money, 2}, {Gems, -3}},
         2},
        {"multiplying an empty container notifies nobody", {}, [](auto& c) { c.Multiply(2); }, {}, 0},
        {"amounts stop at the 32-bit limits instead of wrapping",
         {{Money, std::numeric_limits<std::int32_t>::max()},
          {Gems, std::numeric_limits<std::int32_t>::min() + 1}},
         [](auto& c) {
             // Money is already at the maximum and stays there. Gems starts one above the minimum,
             // so taking 2 away would pass it and stops at the minimum. Multiply then leaves both
             // at their limits. The updates are one for each single change and two for Multiply,
             // even where the stored amount stays the same.
             c.Add(Resource(Money, 45));
             c.SubtractUnsafe(Resource(Gems, 2));
             c.Multiply(3);
         },
         {{Money, std::numeric_limits<std::int32_t>::max()},
          {Gems, std::numeric_limits<std::int32_t>::min()}},
         4},
        {"a product out of range is clamped",
         {{Money, 1 << 30}},
         [](auto& c) { c.MultiplyAndRoundFloor(8.0); },
         {{Money, std::numeric_limits<std::int32_t>::max()}},
         1},
    };
    for (const auto& c : cases) {
        ResourceContainer container;
        Fill(container, c.start);
        int updates = 0;
        // Subscribed only after Fill, because every Add in there notifies too and would be
        // counted.
        engine::Subscription counting = container.Updated.Subscribe([&] { ++updates; });
        c.change(container);
        EXPECT_EQ(Held(container), c.expected) << c.what;
        EXPECT_EQ(updates, c.updates) << c.what;
    }
}

TEST(ResourceContainer, ATypeListenerHearsTheNewAmountBeforeTheUpdate) {
    ResourceContainer container;
    std::vector<std::string> heard;
    engine::Subscription money = container.RegisterForUpdate(
        Money, [&](std::int32_t amount) { heard.push_back("Money " + std::to_string(amount)); });
    engine::Subscription updated = container.Updated.Subscribe([&] { heard.push_back("Updated"); });
    // Money has its own listener, so this addition is heard twice, first with the new amount and
    // then as the general update. The Gems addition below is heard only as an update.
    container.Add(Resource(Money, 7));
    container.Add(Resource(Gems, 1));
    EXPECT_EQ(heard, (std::vector<std::string>{"Money 7", "Updated", "Updated"}));

    // Takes the type listener away but leaves the Updated subscription, so the next Money addition
    // adds just one line to the three already heard.
    container.UnRegister(Money, money);
    container.UnRegister(Gems, money); // a type without listeners: nothing happens
    container.Add(Resource(Money, 1));
    EXPECT_EQ(heard.back(), "Updated");
    EXPECT_EQ(heard.size(), 4u);
}

TEST(ResourceContainer, MissingTypesAreErrorsOnlyWhereAnAmountMustBeHeld) {
    ResourceContainer container;
    container.Add(Resource(Money, 5));
    // Starts at a value the container does not hold, so the 5 read below must have been written by
    // the lookup.
    std::int32_t amount = -1;
    EXPECT_FALSE(container.TryGetAmount(Gems, amount));
    EXPECT_TRUE(container.TryGetAmount(Money, amount));
    EXPECT_EQ(amount, 5);
    EXPECT_THROW(container[Gems], engine::KeyNotFoundException);
    // Even an amount of 0 throws when the type is not held: a missing entry does not count as zero
    // here.
    EXPECT_THROW(container.HasEnough(Resource(Gems, 0)), engine::KeyNotFoundException);

    // Holding exactly the price is enough.
    EXPECT_TRUE(container.HasEnough(Resource(Money, 5)));
    EXPECT_FALSE(container.HasEnough(Resource(Money, 6)));
    // An empty price has no entry that could fail or be missing.
    EXPECT_TRUE(container.HasEnough(*ResourceContainer::Empty()));
    // The 5 Money covers the 2 asked for, but Gems is not held, so the whole comparison throws
    // instead of answering false.
    ResourceContainer price;
    price.Add(Resource(Money, 2));
    price.Add(Resource(Gems, 1));
    EXPECT_THROW(container.HasEnough(price), engine::KeyNotFoundException);
}

TEST(ResourceContainer, CloningAnEmptyContainerGivesTheSharedEmptyOneAndOtherwiseACopyWithoutListeners) {
    ResourceContainer empty;
    // Compares pointers: an empty container's clone is the one shared empty object, not a new one.
    EXPECT_EQ(empty.Clone(), ResourceContainer::Empty());
    EXPECT_TRUE(ResourceContainer::Empty()->IsEmpty());

    ResourceContainer held;
    held.Add(Resource(Money, 5));
    int heard = 0;
    engine::Subscription listener = held.Updated.Subscribe([&] { ++heard; });
    const auto copy = held.Clone();
    EXPECT_NE(copy.get(), &held);
    // The copy has the same entries in the same order, yet the listener registered on the original
    // is not carried over.
    EXPECT_EQ(Held(*copy), Held(held));
    EXPECT_EQ(copy->Updated.ListenerCount(), 0u);
    EXPECT_FALSE(copy->IsEmpty());
    // The original now holds 6, while the copy must stay at 5.
    held.Add(Resource(Money, 1));
    EXPECT_EQ((*copy)[Money], 5) << "the copy is independent";
}

TEST(ResourceType, ComparesByNameCaseSensitively) {
    // The two sides are built separately, so equality rests on the characters of the name and not
    // on object identity.
    EXPECT_EQ(ResourceType(std::string("Money")), ResourceType::Money);
    EXPECT_FALSE(ResourceType("money") == ResourceType::Money);
    EXPECT_EQ(ResourceType::AllResourceTypes(), std::vector<std::string>{"Money"});
}

} // namespace
} // namespace clawline::game
