#include "engine/resources/AssetLocation.hpp"

#include <cstdlib>
#include <system_error>

namespace clawline::engine {
namespace {

// Every asset folder has this file; a folder without it is not one.
constexpr const char* MarkerFile = "GameSystemsConfig.json";

bool HoldsAssets(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / MarkerFile, error);
}

} // namespace

std::vector<std::filesystem::path> AssetCandidates(const std::optional<std::filesystem::path>& asked,
                                                   const std::filesystem::path& programDirectory,
                                                   const std::filesystem::path& sourceTree) {
    std::vector<std::filesystem::path> candidates;
    if (asked) {
        candidates.push_back(*asked);
    }
    if (const char* named = std::getenv("CLAWLINE_ASSETS"); named && *named) {
        candidates.emplace_back(named);
    }
    if (!programDirectory.empty()) {
        candidates.push_back(programDirectory / "assets");
        candidates.push_back((programDirectory / ".." / "share" / "clawline" / "assets").lexically_normal());
    }
    if (!sourceTree.empty()) {
        candidates.push_back(sourceTree);
    }
    return candidates;
}

std::filesystem::path ProgramDirectory() {
#ifdef __EMSCRIPTEN__
    return "/";
#else
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
#endif
}

std::filesystem::path FindAssetDirectory(const std::optional<std::filesystem::path>& asked,
                                         std::string& tried) {
    const bool named = asked || (std::getenv("CLAWLINE_ASSETS") && *std::getenv("CLAWLINE_ASSETS"));
#ifdef CLAWLINE_SOURCE_ASSETS
    const std::filesystem::path sourceTree = CLAWLINE_SOURCE_ASSETS;
#else
    const std::filesystem::path sourceTree;
#endif
    tried.clear();
    for (const std::filesystem::path& candidate : AssetCandidates(asked, ProgramDirectory(), sourceTree)) {
        tried += (tried.empty() ? "" : ", ") + candidate.string();
        if (named || HoldsAssets(candidate)) {
            return candidate;
        }
    }
    return {};
}

} // namespace clawline::engine
