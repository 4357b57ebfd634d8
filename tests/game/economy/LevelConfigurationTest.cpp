/*
 * Checks the level catalogue through hand-built levels and through JSON. Level() makes a minimal
 * specification, and Next() turns the out-parameter lookup into an optional, so a test can compare
 * a whole answer at once. Lookups by order and by id come first, then the looping pool, whose
 * content and identity between calls both matter. The last tests load the authored asset and then
 * faulty JSON, matching the error text word for word.
 */
#include "game/economy/LevelConfiguration.hpp"

#include "game/runtime/NoDataException.hpp"

#include <gtest/gtest.h>

namespace clawline::game {
namespace {

LevelSpecification Level(int order, int idNumber) {
    LevelSpecification level;
    level.LevelOrder = order;
    char name[16];
    // Id 7 becomes "Level007": zero-padded to three digits, eight characters and the terminator,
    // which fits the buffer.
    std::snprintf(name, sizeof name, "Level%03d", idNumber);
    level.LevelName = LevelId(std::string(name));
    level.BallsToSpawn = {ToyId::Duck};
    return level;
}

// Only the name of the temporary level is passed on, so its order 0 plays no part. An empty
// optional means that there is no next level.
std::optional<LevelId> Next(const LevelConfiguration& catalogue, int idNumber) {
    std::optional<LevelId> next;
    catalogue.TryGetNextLevel(Level(0, idNumber).LevelName, next);
    return next;
}

TEST(LevelCatalogue, TheNextLevelFollowsTheOrderNotTheArray) {
    // Array order 2, 0, 1, 4 (order 3 missing), 5; the ids differ from the orders on purpose.
    const auto catalogue = LevelConfiguration::FromLevels(
        {Level(2, 12), Level(0, 10), Level(1, 11), Level(4, 14), Level(5, 15)});
    EXPECT_EQ(Next(catalogue, 10), LevelId(std::string("Level011")));
    EXPECT_EQ(Next(catalogue, 11), LevelId(std::string("Level012")));
    // Level012 has order 2 and no level has order 3, so the search does not jump on to order 4.
    EXPECT_EQ(Next(catalogue, 12), std::nullopt) << "a gap ends the campaign";
    EXPECT_EQ(Next(catalogue, 15), std::nullopt) << "the last level has no next";
    // The gap limits only the step to the next level: the highest order is still 5, and order 4
    // behind the gap can be fetched directly.
    EXPECT_EQ(catalogue.LastLevelOrder(), 5);
    EXPECT_EQ(catalogue.GetLevelIdFromLevelOrder(4), LevelId(std::string("Level014")));
}

TEST(LevelCatalogue, ADuplicateOrderUsesTheEarlierEntry) {
    // Level007 and Level008 both claim order 1. The step from order 0 and the direct lookup must
    // settle on the same one.
    const auto catalogue = LevelConfiguration::FromLevels({Level(0, 0), Level(1, 7), Level(1, 8)});
    EXPECT_EQ(Next(catalogue, 0), LevelId(std::string("Level007")));
    EXPECT_EQ(catalogue.GetSpecificationOfLevel(1).LevelName, LevelId(std::string("Level007")));
}

TEST(LevelCatalogue, MissesNameTheKey) {
    const auto catalogue = LevelConfiguration::FromLevels({Level(0, 0)});
    try {
        catalogue.GetSpecificationOfLevel(7);
        FAIL();
    } catch (const NoDataException& error) {
        EXPECT_STREQ(error.what(), "No entry found for 7 in _levelSpecifications");
    }
    try {
        // A miss by id throws a different exception type than a miss by order, so each lookup
        // needs its own catch.
        catalogue.GetSpecificationOfLevel(LevelId(std::string("Level009")));
        FAIL();
    } catch (const engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "No entry for LevelName [Level009] in [_levelSpecifications]");
    }
}

TEST(LevelCatalogue, ThePoolSkipsTheFirstTwelveAndTheSelectedLevelAndIsBuiltOnce) {
    std::vector<LevelSpecification> levels;
    for (int i = 0; i < 16; ++i) {
        levels.push_back(Level(i, i));
    }
    const auto catalogue = LevelConfiguration::FromLevels(levels);
    // Of the orders 0 to 15, the first twelve (0 to 11) and the selected 15 drop out, leaving 12,
    // 13 and 14.
    const auto& pool = catalogue.LoopingLevels(Level(0, 15).LevelName);
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(pool[0].LevelOrder, 12);
    EXPECT_EQ(pool[2].LevelOrder, 14);
    // A pool made for Level013 would hold 12, 14 and 15, also three entries, so the size could not
    // tell them apart. Comparing addresses shows that the same vector comes back.
    EXPECT_EQ(&catalogue.LoopingLevels(Level(0, 13).LevelName), &pool) << "not rebuilt for another selection";
    EXPECT_EQ(pool.size(), 3u);
}

TEST(LevelCatalogue, TheRealCatalogueLoads) {
    // Load throws on the mistakes tested below, so reaching the checks already shows that the
    // authored asset has none of them.
    const auto catalogue = LevelConfiguration::Load(engine::AssetNode::ReadFile("LevelConfiguration.json"));
    EXPECT_GE(catalogue.AllLevels().size(), LevelConfiguration::MinimumLevelCount);
    EXPECT_EQ(catalogue.AllLevels().front().LevelName, LevelId::Level000);
}

TEST(LevelCatalogue, AuthoringMistakesAreNamed) {
    auto levelJson = [](int order, const char* name, const char* toy = "Duck") {
        return engine::Json{{"LevelOrder", order},
                            {"LevelName", name},
                            {"LevelType", "Default"},
                            {"BallsToSpawn", {toy}},
                            {"ConveyorIndexToUse", "Conveyor1"},
                            {"BaseChainFlowSpeed", 1.0},
                            {"EnvironmentId", "EnvironmentId1"}};
    };
    // Names run without gaps while the order jumps over skipOrder once: 15 levels skipping 5 get
    // orders 0 to 4 and 6 to 15. A skipOrder of -1 never matches, and a null badToy leaves every
    // toy a Duck.
    auto catalogueOf = [&](int count, int skipOrder, const char* badToy) {
        engine::Json levels = engine::Json::array();
        for (int i = 0, order = 0; i < count; ++i, ++order) {
            order += order == skipOrder ? 1 : 0;
            char name[16];
            std::snprintf(name, sizeof name, "Level%03d", i);
            // The faulty toy goes into the fourth level, which is why the message names index 3.
            levels.push_back(levelJson(order, name, i == 3 && badToy ? badToy : "Duck"));
        }
        return engine::Json{{"_levelSpecifications", levels}};
    };
    // The first two cases have 15 levels, so the minimum of 14 cannot be what fails; the third has
    // gapless orders but one level too few.
    const struct {
        engine::Json json;
        const char* message;
    } cases[] = {
        {catalogueOf(15, -1, "Rockett"), "levels.json: _levelSpecifications[3].BallsToSpawn[0]: unknown toy "
                                         "\"Rockett\" (one of: Duck, Dinosaur, "
                                         "Rocket, Octopus, Piggy, BeachBall, Radio, Strawberry)"},
        {catalogueOf(15, 5, nullptr), "levels.json: _levelSpecifications: level orders must run 0, 1, 2, ... "
                                      "without gaps; order 5 is missing"},
        {catalogueOf(13, -1, nullptr),
         "levels.json: _levelSpecifications: the campaign needs at least 14 levels, got 13"},
    };
    for (const auto& c : cases) {
        try {
            LevelConfiguration::Load(engine::AssetNode::FromJson(c.json, "levels.json"));
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const engine::AssetException& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

} // namespace
} // namespace clawline::game
