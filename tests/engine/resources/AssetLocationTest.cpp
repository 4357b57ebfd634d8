/*
 * Builds small folder trees under the temporary directory and checks which one FindAssetDirectory
 * picks as the game's assets. The order it pins down is the folder asked for, the CLAWLINE_ASSETS
 * variable, the places around the program's own folder, and last the source tree. Each test lays
 * out its folders with AssetsAt and passes the rest as an AssetSearch, so only the environment
 * variable is shared with the process, and the fixture clears and restores it.
 */
#include "engine/resources/AssetLocation.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace clawline::engine {
namespace {

namespace fs = std::filesystem;

// A folder tree of the places a game may be put, with CLAWLINE_ASSETS cleared (and restored after).
class AssetLocationTest : public testing::Test {
protected:
    // The process id and the test's name keep runs side by side out of each other's folders.
    AssetLocationTest()
        : _root(fs::temp_directory_path() / ("clawline-assets-" + std::to_string(getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name())) {
        if (const char* value = std::getenv("CLAWLINE_ASSETS")) {
            // Copied into a string before unsetenv, which may invalidate the pointer getenv gave.
            // An empty optional means the variable was not set, which is different from set but
            // empty.
            _savedEnvironment = value;
        }
        unsetenv("CLAWLINE_ASSETS");
        // Leftovers of an earlier run with the same name would be found as assets, so the tree
        // starts empty.
        fs::remove_all(_root);
        fs::create_directories(_root);
    }
    ~AssetLocationTest() override {
        if (_savedEnvironment) {
            setenv("CLAWLINE_ASSETS", _savedEnvironment->c_str(), 1);
        } else {
            unsetenv("CLAWLINE_ASSETS");
        }
        fs::remove_all(_root);
    }

    // Makes `relative` an asset folder (it holds the game systems' configuration).
    fs::path AssetsAt(const fs::path& relative) {
        const fs::path folder = _root / relative;
        fs::create_directories(folder);
        std::ofstream(folder / "GameSystemsConfig.json") << "{}";
        return folder;
    }

    fs::path _root;
    std::optional<std::string> _savedEnvironment;
};

TEST_F(AssetLocationTest, TheProgramsOwnPlacesComeBeforeTheSourceTree) {
    const fs::path source = AssetsAt("source/assets");
    const fs::path installed = AssetsAt("prefix/share/clawline/assets");
    fs::create_directories(_root / "prefix" / "bin");
    // With the program in prefix/bin, the match is ../share/clawline/assets, and it wins although
    // the source tree exists too.
    const AssetSearch fromInstall{std::nullopt, _root / "prefix" / "bin", source};
    std::string looked;
    EXPECT_EQ(FindAssetDirectory(fromInstall, looked), installed) << "an installed game uses its own assets";

    const fs::path beside = AssetsAt("moved/assets");
    EXPECT_EQ(FindAssetDirectory({std::nullopt, _root / "moved", source}, looked), beside)
        << "a game copied with its assets beside it uses those";

    fs::create_directories(_root / "build");
    EXPECT_EQ(FindAssetDirectory({std::nullopt, _root / "build", source}, looked), source)
        << "a build run where it was built falls back on the source tree";
}

TEST_F(AssetLocationTest, AnAskedOrNamedFolderIsTakenOnItsWord) {
    const fs::path beside = AssetsAt("game/assets");
    const fs::path asked = AssetsAt("mine");
    std::string looked;
    EXPECT_EQ(FindAssetDirectory({asked, _root / "game", {}}, looked), asked);

    const fs::path named = AssetsAt("named");
    // From here the variable is set for the rest of the test; the destructor undoes it.
    setenv("CLAWLINE_ASSETS", named.c_str(), 1);
    EXPECT_EQ(FindAssetDirectory({std::nullopt, _root / "game", {}}, looked), named);
    EXPECT_EQ(FindAssetDirectory({asked, _root / "game", {}}, looked), asked)
        << "--assets beats the variable";

    // A mistyped folder is not passed over for other assets: reading from it fails and names it.
    EXPECT_EQ(FindAssetDirectory({_root / "typo", _root / "game", {}}, looked), _root / "typo");
}

TEST_F(AssetLocationTest, NoAssetFolderAnywhereListsEveryPlaceLookedIn) {
    std::string looked;
    EXPECT_TRUE(FindAssetDirectory({std::nullopt, _root / "bin", _root / "gone"}, looked).empty());
    // The list follows the search order, and the path through the parent folder is written
    // resolved: bin/../share appears as share.
    EXPECT_EQ(looked, (_root / "bin" / "assets").string() + ", " +
                          (_root / "share/clawline/assets").string() + ", " + (_root / "gone").string());
}

} // namespace
} // namespace clawline::engine
