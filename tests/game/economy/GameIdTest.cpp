/*
 * Pins down how level and conveyor ids compare, hash and list themselves. Two ids are equal by
 * their text, but most of the comparisons also require the same family, and a missing id is kept
 * apart from an id whose value is null. The same comparer keys hash maps, and GetAllIds gives out
 * enumerators that each keep their own position.
 */
#include "game/economy/ConveyorId.hpp"
#include "game/economy/LevelId.hpp"

#include "engine/core/Errors.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace clawline::game {
namespace {

// Takes the enumerator by value, so the caller's own copy is not advanced by it. MoveNext comes
// before the first Current, because an enumerator starts ahead of its first element.
std::vector<std::string> Drain(GameId::IdEnumerator enumerator) {
    std::vector<std::string> values;
    while (enumerator.MoveNext()) {
        values.push_back(enumerator.Current());
    }
    return values;
}

} // namespace

TEST(GameId, ComparesByValueNotByInstance) {
    const ConveyorId readFromAsset("Conveyor1");
    // The addresses differ, so the equality that follows can only come from the values.
    EXPECT_NE(&readFromAsset, &ConveyorId::Conveyor1);
    EXPECT_TRUE(ConveyorId::Conveyor1 == readFromAsset);
    EXPECT_TRUE(LevelId::Level000 == LevelId("Level000"));
    EXPECT_TRUE(LevelId::Level000 != LevelId("level000"));
    EXPECT_TRUE(LevelId::Level000 != LevelId::Level001);
    EXPECT_EQ(LevelId("Level007").GetHashCode(), LevelId::Level007.GetHashCode());
    EXPECT_EQ(std::string(LevelId::Level007), "Level007");
}

TEST(GameId, OnlyTheTypedEqualityIgnoresTheFamily) {
    const LevelId level("Shared");
    const ConveyorId conveyor("Shared");
    // Both ids hold the same text, so only the family can set them apart. The operators, the
    // comparer and EqualsObject look at it; Equals with a pointer to an id does not.
    EXPECT_FALSE(level == conveyor);
    EXPECT_TRUE(level != conveyor);
    EXPECT_FALSE(GameId::ValueComparer.Equals(&level, &conveyor));
    EXPECT_FALSE(level.EqualsObject(&conveyor));
    EXPECT_TRUE(level.Equals(&conveyor));
    EXPECT_FALSE(level.Equals(nullptr));
    EXPECT_FALSE(level.EqualsObject(nullptr));
}

TEST(GameId, MissingIdsAndNullValues) {
    const std::optional<LevelId> none;
    const std::optional<LevelId> some = LevelId::Level003;
    EXPECT_TRUE(none == std::optional<LevelId>());
    EXPECT_FALSE(some == none);
    EXPECT_FALSE(none == some);
    EXPECT_TRUE(some == std::optional<LevelId>(LevelId("Level003")));
    EXPECT_FALSE(some == std::optional<ConveyorId>(ConveyorId("Level003")));
    EXPECT_EQ(GameId::ValueOf(nullptr), std::nullopt);

    const LevelId nullValue(std::nullopt);
    EXPECT_TRUE(nullValue == LevelId(std::nullopt));
    EXPECT_FALSE(nullValue == LevelId(""));
    EXPECT_EQ(nullValue.GetHashCode(), 0u);
    EXPECT_EQ(GameId::ValueComparer.GetHashCode(nullValue), 0u);
    EXPECT_EQ(nullValue.ToString(), std::nullopt);
    EXPECT_EQ(GameId::ValueOf(&nullValue), std::nullopt);

    // Two null pointers are equal, but a null pointer differs from an id that holds a null value,
    // whichever side it is on.
    const struct {
        const GameId* x;
        const GameId* y;
        bool equal;
    } cases[] = {{nullptr, nullptr, true}, {&nullValue, nullptr, false}, {nullptr, &nullValue, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameId::ValueComparer.Equals(c.x, c.y), c.equal);
    }
}

TEST(GameId, ComparerKeysMapsByValue) {
    // The comparer serves as both hash and equality. Level004 built from text and the constant
    // therefore share one entry, which goes from 3 to 4, and Level005 makes the second.
    std::unordered_map<LevelId, int, GameId::ValueEqualityComparer, GameId::ValueEqualityComparer> progress;
    progress[LevelId("Level004")] = 3;
    progress[LevelId::Level004] += 1;
    progress[LevelId::Level005] = 1;
    EXPECT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress.at(LevelId("Level004")), 4);
}

TEST(GameId, ListsEveryConstantOfItsFamilyInOrder) {
    std::vector<std::string> levels;
    for (int i = 0; i <= 50; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Level%03d", i);
        levels.emplace_back(name);
    }
    std::vector<std::string> conveyors;
    for (int i = 1; i <= 10; ++i) {
        conveyors.push_back("Conveyor" + std::to_string(i));
    }
    // The list belongs to the family and not to the instance, so even an id that is none of the
    // constants returns all 51 levels.
    EXPECT_EQ(Drain(LevelId("not a level").GetAllIds().GetEnumerator()), levels);
    EXPECT_EQ(Drain(LevelId::Level050.GetAllIds().GetEnumerator()), levels);
    EXPECT_EQ(Drain(ConveyorId::Conveyor3.GetAllIds().GetEnumerator()), conveyors);
}

TEST(GameId, EnumeratorsRunOnceAndIndependently) {
    const auto ids = ConveyorId::Conveyor1.GetAllIds();
    auto first = ids.GetEnumerator();
    ASSERT_TRUE(first.MoveNext());
    ASSERT_TRUE(first.MoveNext());
    EXPECT_EQ(first.Current(), "Conveyor2");
    auto second = ids.GetEnumerator();
    ASSERT_TRUE(second.MoveNext());
    EXPECT_EQ(second.Current(), "Conveyor1");
    EXPECT_THROW(first.Reset(), engine::NotSupportedException);
    // Two of the ten conveyors were already passed, so eight remain. The refused Reset and the
    // second enumerator have not moved this one.
    EXPECT_EQ(Drain(first).size(), 8u);
}

} // namespace clawline::game
