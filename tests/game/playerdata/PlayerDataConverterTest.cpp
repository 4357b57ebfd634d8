/*
 * Pins the text form of the player's record and how it is read back. A record is built in memory,
 * serialized and compared as exact text, then parsed again and compared field by field. Unreadable
 * input must raise an exception that names the source and the field at fault. The money container
 * is also tested alone, because its converter has rules of its own for order and repeated names.
 */
#include "game/playerdata/PlayerDataConverter.hpp"

#include "game/playerdata/ResourceContainerConverter.hpp"

#include <gtest/gtest.h>

namespace clawline::game {
namespace {

// A resource type defined only in this test, which shows that amounts are stored under whatever
// name the type carries and not just under Money.
const ResourceType Gems{"Gems"};

// Gives the lists, the wallet, the inventory, the selection and the passed count non-default
// values, so a field lost in saving or loading shows up.
std::unique_ptr<PlayerData> RecordWithProgressAndMoney() {
    auto data = std::make_unique<PlayerData>();
    data->LevelProgresses.emplace_back(LevelId::Level000);
    data->LevelProgresses.emplace_back(LevelId::Level001);
    data->LevelPlayCounts.push_back({"Level001", 2});
    data->Inventory.Currencies().Add(Resource(ResourceType::Money, 120));
    // The numbers are the instance id, level and amount of the item, as the saved text below
    // shows. The last argument, 5, is the instance id counter, which is saved separately from the
    // items.
    data->Inventory.Restore({InventoryItem(ItemId("Hammer"), 4, 2, 1)}, 5);
    data->SelectedLevelToPlay = LevelId::Level002;
    data->CumulativePassedLevelCount = 2;
    return data;
}

std::unique_ptr<PlayerData> Read(const std::string& text) {
    // The second argument is the label that error messages start with; the unreadable cases below
    // check for it.
    return PlayerDataConverter::Deserialize(text, "saved PlayerData");
}

TEST(SavedRecord, IsWrittenInFieldOrderWithCamelCaseNamesIdsAsValueObjectsAndMoneyByName) {
    // Existing saves depend on these names and this shape, so a mismatch here means that the
    // stored format has changed.
    EXPECT_EQ(PlayerDataConverter::Serialize(*RecordWithProgressAndMoney()),
              R"({"levelProgresses":[{"levelName":{"value":"Level000"}},{"levelName":{"value":"Level001"}}],)"
              R"("levelPlayCounts":[{"worldName":"Level001","playCount":2}],)"
              R"("inventory":{"_currencies":{"Money":120},)"
              R"("_items":[{"itemId":{"value":"Hammer"},"instanceId":4,"level":2,"amount":1}],)"
              R"("_currentInstanceId":5,"currencies":{"Money":120}},)"
              R"("selectedLevelToPlay":{"value":"Level002"},"cumulativePassedLevelCount":2,)"
              R"("allLevelsCompleted":false})");
}

TEST(SavedRecord, ReadsBackToTheSameRecordWithIdsEqualToTheConstants) {
    const std::string saved = PlayerDataConverter::Serialize(*RecordWithProgressAndMoney());
    const auto read = Read(saved);
    ASSERT_EQ(read->LevelProgresses.size(), 2u);
    EXPECT_EQ(read->LevelProgresses[1].LevelName, LevelId::Level001);
    EXPECT_EQ(read->SelectedLevelToPlay, LevelId::Level002);
    EXPECT_EQ(read->Inventory.Currencies()[ResourceType::Money], 120);
    ASSERT_EQ(read->Inventory.Items().size(), 1u);
    EXPECT_EQ(read->Inventory.Items()[0].InstanceId(), 4u);
    EXPECT_EQ(read->Inventory.CurrentInstanceId(), 5u);
    EXPECT_EQ(read->CumulativePassedLevelCount, 2);
    // Writing the record again covers what the checks above leave out, such as play counts and the
    // item's level and amount.
    EXPECT_EQ(PlayerDataConverter::Serialize(*read), saved);
}

// The field is written as null and not omitted, and null reads back as no selection, not as an id
// with an empty name.
TEST(SavedRecord, AnAbsentSelectedLevelIsNullAndReadsBackAbsent) {
    PlayerData data;
    const std::string saved = PlayerDataConverter::Serialize(data);
    EXPECT_NE(saved.find(R"("selectedLevelToPlay":null)"), std::string::npos) << saved;
    EXPECT_EQ(Read(saved)->SelectedLevelToPlay, std::nullopt);
}

TEST(SavedRecord, TheReadOnlyCurrenciesCopyIsIgnoredWhenReading) {
    // The two amounts differ on purpose: 5 has to win over 999. The other fields are absent, which
    // also shows that a partial record can be read.
    const auto read = Read(R"({"inventory":{"_currencies":{"Money":5},"currencies":{"Money":999}}})");
    EXPECT_EQ(read->Inventory.Currencies()[ResourceType::Money], 5);
}

// The expected texts are fragments of the message, so a row may pin only the path to the field.
// List positions belong to that path, as in levelProgresses[0].levelName.
TEST(SavedRecord, ValuesOfTheWrongKindMakeItUnreadableNamingTheField) {
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {"", "saved PlayerData: not JSON at character"},
        {R"({"levelProgresses":[)", "saved PlayerData: not JSON"},
        {"null", "saved PlayerData: (the record): expected an object"},
        {R"({"cumulativePassedLevelCount":"three"})", "cumulativePassedLevelCount: expected a whole number"},
        {R"({"inventory":{"_currencies":{"Money":1.5}}})",
         "inventory._currencies.Money: expected a whole number"},
        {R"({"inventory":{"_currencies":[120]}})", "inventory._currencies: expected an object"},
        {R"({"inventory":{"_currencies":{"Money":{"amount":1}}}})", "inventory._currencies.Money"},
        {R"({"levelProgresses":[{"levelName":"Level000"}]})",
         "levelProgresses[0].levelName: expected an object"},
        {R"({"inventory":{"_currentInstanceId":-1}})", "inventory._currentInstanceId"},
        {R"({"allLevelsCompleted":1})", "allLevelsCompleted: expected true or false"},
    };
    for (const auto& c : cases) {
        try {
            // Has to throw for the row to pass. An exception of another type is not caught below
            // and fails the test as well.
            Read(c.text);
            ADD_FAILURE() << c.text << " was read";
        } catch (const SaveFormatException& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos)
                << c.text << ": " << error.what();
        }
    }
}

// Entries keep the order in which their names first appear, and a repeated name is added up: 100
// and then 20 give one entry of 120. Negative amounts pass through unchanged here; it is the
// controller that raises them to 0 when booting.
TEST(MoneyConverter, WritesAndReadsAnObjectOfAmountsByTypeName) {
    const struct {
        const char* text;
        std::vector<ResourceContainer::Entry> read;
        const char* writtenBack;
    } cases[] = {
        {"{}", {}, "{}"},
        {R"({"Money":120})", {{ResourceType::Money, 120}}, R"({"Money":120})"},
        {R"({"Money":120,"Gems":-3})",
         {{ResourceType::Money, 120}, {Gems, -3}},
         R"({"Money":120,"Gems":-3})"},
        {R"({"Gems":1,"Money":2})", {{Gems, 1}, {ResourceType::Money, 2}}, R"({"Gems":1,"Money":2})"},
        {R"({"Money":100,"Money":20})", {{ResourceType::Money, 120}}, R"({"Money":120})"},
    };
    for (const auto& c : cases) {
        // The parsed form has to keep both entries of a repeated name. If it kept just the last
        // one, the repeated Money row would read 20 and not 120.
        const SaveJson json = ParseSaveJson(c.text, "test");
        ResourceContainer container;
        ResourceContainerConverter::ReadJson(SaveNode(json, "test"), container);
        // Compared as a list, so the order of the entries is checked along with the amounts.
        EXPECT_EQ(std::vector<ResourceContainer::Entry>(container.begin(), container.end()), c.read)
            << c.text;
        EXPECT_EQ(ResourceContainerConverter::WriteJson(container).dump(), c.writtenBack) << c.text;
    }
}

// Differs from money, where repeats are summed: here 1 followed by 4 gives 4, not 5.
TEST(SavedRecord, ARepeatedPlainFieldTakesItsLastValue) {
    EXPECT_EQ(Read(R"({"cumulativePassedLevelCount":1,"cumulativePassedLevelCount":4})")
                  ->CumulativePassedLevelCount,
              4);
}

} // namespace
} // namespace clawline::game
