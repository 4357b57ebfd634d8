/*
 * Checks the text of the level table for a fixed set of outcomes, and the time limit given to one
 * play of the campaign.
 */
#include "app/LevelTable.hpp"

#include "app/CommandLine.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace clawline::app {
namespace {

// Level001 has tries of 20 s and 30 s that ended by themselves, so avg s is 25.0; the stalled one
// of 600.5 s counts as a try but stays out of the averages. Level001 comes first in input and
// table, so rows are not sorted by name.
TEST(LevelTable, ARowAveragesTheTriesThatEndedByThemselvesAndCountsTheStalledOnes) {
    const std::vector<LevelOutcome> outcomes = {
        {"Level001", false, 20.0, 4, 1, 1.0, false, 7.0},
        {"Level000", true, 5.0, 3, 2, 0.25, false, 2.5},
        {"Level001", false, 600.5, 1, 0, 0.5, true, 40.0},
        {"Level001", true, 30.0, 6, 3, 0.75, false, 4.0},
    };
    std::ostringstream table;
    WriteLevelTable(outcomes, table);
    EXPECT_EQ(table.str(),
              "level       tries  wins      avg s  matches  combos worst front  stalled toys last q\n"
              "Level001        3     1       25.0      5.0     2.0       1.000        1         5.5\n"
              "Level000        1     1        5.0      3.0     2.0       0.250        0         2.5\n");
}

// A try is given up as stalled after 600 s; a play of the whole campaign may hold that many tries.
TEST(LevelTable, APlayOfTheCampaignIsBoundedPerLevelEnd) {
    const char* table[] = {"clawline", "--level-table", "1"};
    const RunOptions defaults = ParseCommandLine(3, table).options;
    const std::filesystem::path base = std::filesystem::temp_directory_path() / "clawline-table-bound";
    EXPECT_GE(TablePlayOptions(defaults, base, 0).maxSeconds, 600.0 * LevelEndsPerPlay);
    const char* bounded[] = {"clawline", "--level-table", "1", "--max-seconds", "30"};
    EXPECT_DOUBLE_EQ(TablePlayOptions(ParseCommandLine(5, bounded).options, base, 0).maxSeconds,
                     30.0 * LevelEndsPerPlay);
    // remove_all accepts a path that does not exist, so this works whether or not a folder was
    // made.
    std::filesystem::remove_all(base);
}

} // namespace
} // namespace clawline::app
