/*
 * Gathers possible asset folders in order of preference and picks one. ProgramAssetSearch supplies
 * the starting points, AssetCandidates orders them, and FindAssetDirectory walks the list and
 * notes each folder it tries. The last two both read CLAWLINE_ASSETS and must agree that an empty
 * value counts as unset.
 */
#include "engine/resources/AssetLocation.hpp"

#include <cstdlib>
#include <system_error>

namespace clawline::engine {
namespace {

// Every asset folder has this file; a folder without it is not one.
constexpr const char* MarkerFile = "GameSystemsConfig.json";

// The error-code overload does not throw on a file system error; such a folder simply counts as
// holding no assets.
bool HoldsAssets(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / MarkerFile, error);
}

} // namespace

std::vector<std::filesystem::path> AssetCandidates(const AssetSearch& search) {
    std::vector<std::filesystem::path> candidates;
    if (search.asked) {
        candidates.push_back(*search.asked);
    }
    if (const char* named = std::getenv("CLAWLINE_ASSETS"); named && *named) {
        candidates.emplace_back(named);
    }
    if (!search.programDirectory.empty()) {
        candidates.push_back(search.programDirectory / "assets");
        // /usr/bin becomes /usr/share/clawline/assets. This works on the text alone and follows no
        // links.
        candidates.push_back(
            (search.programDirectory / ".." / "share" / "clawline" / "assets").lexically_normal());
    }
    if (!search.sourceTree.empty()) {
        candidates.push_back(search.sourceTree);
    }
    return candidates;
}

std::filesystem::path FindAssetDirectory(const AssetSearch& search, std::string& looked) {
    const char* named = std::getenv("CLAWLINE_ASSETS");
    // When true, the first candidate is the asked or named folder, so the loop returns it without
    // checking for the marker.
    const bool takenOnItsWord = search.asked || (named && *named);
    looked.clear();
    for (const std::filesystem::path& candidate : AssetCandidates(search)) {
        looked += (looked.empty() ? "" : ", ") + candidate.string();
        if (takenOnItsWord || HoldsAssets(candidate)) {
            return candidate;
        }
    }
    return {};
}

AssetSearch ProgramAssetSearch() {
    AssetSearch search;
#ifdef __EMSCRIPTEN__
    search.programDirectory = "/";
#else
    std::error_code error;
    // If the link cannot be read, programDirectory stays empty and AssetCandidates leaves out both
    // places derived from it.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        search.programDirectory = program.parent_path();
    }
#endif
#ifdef CLAWLINE_SOURCE_ASSETS
    search.sourceTree = CLAWLINE_SOURCE_ASSETS;
#endif
    return search;
}

} // namespace clawline::engine
