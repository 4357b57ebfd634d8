#pragma once
// Where the game's assets are: asked for (--assets), named by CLAWLINE_ASSETS, beside the program
// (assets/), under its install prefix (share/clawline/assets), or, for a build run where it was built, the
// source tree's. In the browser the program sits at the root of its packed file system, beside /assets.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace clawline::engine {

// The folders looked in, first choice first: `asked` (when given), then the environment's, then the
// program's own places, then `sourceTree` (when given).
std::vector<std::filesystem::path> AssetCandidates(const std::optional<std::filesystem::path>& asked,
                                                   const std::filesystem::path& programDirectory,
                                                   const std::filesystem::path& sourceTree);

// The first candidate that holds the game systems' configuration; empty (with every folder tried listed in
// `tried`) when none does. An asked-for folder or the environment's is taken on its own word, never passed
// over, so a mistyped folder fails loudly instead of playing other assets.
std::filesystem::path FindAssetDirectory(const std::optional<std::filesystem::path>& asked,
                                         std::string& tried);

// The folder of the running program ("/" in the browser's file system).
std::filesystem::path ProgramDirectory();

} // namespace clawline::engine
