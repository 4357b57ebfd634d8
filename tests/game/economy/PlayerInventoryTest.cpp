/*
 * Tests the inventory's entries and numbering together with the item catalogue behind them. The
 * fixture registers a stackable and a non-stackable item, boots, and then counts every Updated
 * notification, so a test can check how many changes were announced. Entries are addressed either
 * by item id or by instance number, and the tests cover both. The last two tests need no fixture
 * and load item configurations from JSON and from the authored asset.
 */
#include "game/economy/PlayerInventory.hpp"

#include "game/economy/ItemConfiguration.hpp"
#include "game/playerdata/PlayerSystemsFixture.hpp"

namespace clawline::game {
namespace {

const ItemId Fragment{"Fragment"};
const ItemId Sword{"Sword"};

// Adds nothing to its base. It exists so that lookups by C++ type have a derived kind to find and
// to reject.
class RareItem final : public ItemSpecification {
public:
    using ItemSpecification::ItemSpecification;
};

class PlayerInventoryTest : public PlayerSystemsFixture {
protected:
    PlayerInventoryTest() {
        items.Initialize();
        items.RegisterItem(std::make_unique<ItemSpecification>(Fragment, "FragmentIcon", true));
        // With false here, each added sword gets an entry of its own, while fragments pile up in
        // one.
        items.RegisterItem(std::make_unique<RareItem>(Sword, "SwordIcon", false));
        Boot();
        updates = inventory.Updated.Subscribe([this] { ++updateCount; });
    }

    PlayerInventory inventory;
    int updateCount = 0;
    // Declared last and so destroyed first, while the inventory and the counter used by its
    // callback still exist.
    engine::Subscription updates;
};

TEST_F(PlayerInventoryTest, StackableItemsShareTheirEntryOthersTakeTheNextNumber) {
    EXPECT_EQ(inventory.AddItem(Fragment, 3, 1), 0u);
    EXPECT_EQ(inventory.AddItem(Fragment, 3, 1), 0u);
    EXPECT_EQ(inventory.AddItem(Sword, 1, 1), 1u);
    EXPECT_EQ(inventory.AddItem(Sword, 1, 2), 2u);
    ASSERT_EQ(inventory.Items().size(), 3u);
    // Both additions of 3 fragments went into entry 0, giving 6.
    EXPECT_EQ(inventory.GetItemUnsafe(0).Amount(), 6);
    EXPECT_EQ(inventory.GetItemAmount(Sword), 2);
    EXPECT_EQ(inventory.GetItemAmount(ItemId("Shield")), 0);
    EXPECT_EQ(inventory.GetItem(2).Level(), 2);
    EXPECT_EQ(inventory.GetItemIdOf(1), Sword);
    // All four additions announce themselves, including the second one, which only raised an
    // amount.
    EXPECT_EQ(updateCount, 4);
}

TEST_F(PlayerInventoryTest, RemovingUnitsEmptiesAnEntryAndNumbersAreNeverReused) {
    inventory.AddItem(Fragment, 5, 1);
    inventory.AddItem(Sword, 1, 1);
    inventory.RemoveItemUnsafe(Fragment, 2);
    EXPECT_EQ(inventory.GetItemAmount(Fragment), 3);
    inventory.RemoveItemUnsafe(Fragment, 3);
    EXPECT_EQ(inventory.Items().size(), 1u) << "an entry holding nothing is removed";

    // With a number instead of an item id, the whole entry goes. The fragments took number 0, so
    // the sword is 1.
    inventory.RemoveItemUnsafe(std::uint64_t{1});
    EXPECT_EQ(inventory.AddItem(Sword, 1, 1), 2u) << "the removed newest number is not given again";
    // This is the number the next new entry will get: 0, 1 and 2 have been given out.
    EXPECT_EQ(inventory.CurrentInstanceId(), 3u);
    // Three additions, two removals by amount and one by number.
    EXPECT_EQ(updateCount, 6);
}

TEST_F(PlayerInventoryTest, MissingEntriesAndUnknownKindsAreErrors) {
    inventory.AddItem(Sword, 1, 1);
    try {
        inventory.SetItemLevelUnsafe(9, 2);
        FAIL() << "no error";
    } catch (const engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "There is no item in inventory with instance id 9");
    }
    EXPECT_THROW(inventory.GetItemUnsafe(9), engine::ArgumentException);
    // Fragment is in the catalogue but not held, which is a different error from Shield below, a
    // kind the catalogue does not know.
    EXPECT_THROW(inventory.RemoveItemUnsafe(Fragment, 1), engine::ArgumentException);
    EXPECT_THROW(inventory.RemoveItemUnsafe(std::uint64_t{9}), engine::ArgumentException);
    EXPECT_THROW(inventory.AddItem(ItemId("Shield"), 1, 1), engine::KeyNotFoundException)
        << "not in the catalogue";
    // The failed calls neither added an entry nor removed the sword.
    EXPECT_EQ(inventory.Items().size(), 1u);

    inventory.SetItemLevelUnsafe(0, 4);
    EXPECT_EQ(inventory.GetItem(0).Level(), 4);
}

TEST_F(PlayerInventoryTest, CurrencyChangesBecomeInventoryUpdatesOnceInitialised) {
    inventory.Currencies().Add(Resource(ResourceType::Money, 1));
    EXPECT_EQ(updateCount, 0);
    // Only from here on do currency changes reach Updated. The earlier one is not announced
    // afterwards, so the count ends at 1 and not 2.
    inventory.Initialize();
    inventory.Currencies().Add(Resource(ResourceType::Money, 1));
    EXPECT_EQ(updateCount, 1);
}

TEST_F(PlayerInventoryTest, TheCatalogueAnswersByKind) {
    const RareItem* rare = nullptr;
    EXPECT_TRUE(items.TryGetItemSpecification<RareItem>(Sword, rare));
    EXPECT_EQ(rare->Icon(), "SwordIcon");
    // The item exists but has the wrong kind. The failed lookup also clears the pointer, which
    // still held the sword from the call above.
    EXPECT_FALSE(items.TryGetItemSpecification<RareItem>(Fragment, rare));
    EXPECT_EQ(rare, nullptr);
    EXPECT_TRUE(items.IsTypeOf<ItemSpecification>(Fragment));
    // An unknown item gives false here instead of an exception.
    EXPECT_FALSE(items.IsTypeOf<RareItem>(ItemId("Shield")));
    EXPECT_THROW(items.GetSpecificationOfItem<RareItem>(Fragment), std::bad_cast);
    EXPECT_EQ(items.GetIconOf(Fragment), "FragmentIcon");
}

TEST(ItemConfiguration, UpgradeCostsAreLookedUpByLevel) {
    // Level 2 appears twice, with costs 25 and 99, to show which record wins.
    const auto configuration = ItemConfiguration::Load(engine::AssetNode::FromJson(
        engine::Json::parse(R"({"_upgradeSpecifications": {"LevelSpecifications": [
            {"Level": 1, "RequiredFragmentAmount": 2, "UpgradeCost": {"Type": "Money", "Amount": 10}},
            {"Level": 2, "RequiredFragmentAmount": 4, "UpgradeCost": {"Type": "Money", "Amount": 25}},
            {"Level": 2, "RequiredFragmentAmount": 9, "UpgradeCost": {"Type": "Money", "Amount": 99}}]}})"),
        "test items"));
    EXPECT_EQ(configuration.GetUpgradeCostOfLevel(2), Resource(ResourceType::Money, 25))
        << "the first record";
    try {
        configuration.GetUpgradeCostOfLevel(7);
        FAIL() << "no error";
    } catch (const engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "No entry for Level [7] in [LevelSpecifications]");
    }
    EXPECT_THROW(configuration.GetSpecificationOfItem(Sword), engine::KeyNotFoundException)
        << "registers no items";
}

TEST(ItemConfiguration, TheAuthoredAssetLoads) {
    EXPECT_NO_THROW(ItemConfiguration::Load(engine::AssetNode::ReadFile("ItemConfiguration.json")));
}

} // namespace
} // namespace clawline::game
