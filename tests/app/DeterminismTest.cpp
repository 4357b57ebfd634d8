// A seed is the whole of a headless game: the lengths of its paths and the size of its environment, which
// move everything the heap holds, change nothing in what it plays.
#include "HarnessRun.hpp"

#include <cstdlib>

namespace clawline::app {
namespace {

class Determinism : public HarnessRun {
protected:
    json PlayWith(const std::string& folderName, std::size_t environmentBytes) {
        // The tutorial's move: a grab, a drop and the match it makes.
        RunOptions options = Options(json::array({
            {{"at", 1.0}, {"tapToy", {{"chain", 0}, {"index", 0}}}},
            {{"at", 2.3}, {"tapToy", {{"chain", 0}, {"index", 3}}}},
        }));
        options.until = "time:5.2";
        options.dataDir = (_folder / folderName).string();
        setenv("CLAWLINE_TEST_PADDING", std::string(environmentBytes, 'x').c_str(), 1);
        EXPECT_EQ(RunGame(options), ExitNormal) << folderName;
        unsetenv("CLAWLINE_TEST_PADDING");
        json state = State();
        state.erase("log"); // the lines that name the folders
        return state;
    }
};

TEST_F(Determinism, ASeedPlaysTheSameWhateverItsPathsAndEnvironment) {
    const json base = PlayWith("d", 0);
    ASSERT_GE(base["level"]["matches"].get<int>(), 1);
    const struct {
        std::string folder;
        std::size_t environment;
    } cases[] = {
        {std::string(40, 'p'), 0},
        {std::string(150, 'q'), 3000},
        {"e", 70000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayWith(c.folder, c.environment), base)
            << "a folder name of " << c.folder.size() << " and " << c.environment << " bytes of environment";
    }
}

} // namespace
} // namespace clawline::app
