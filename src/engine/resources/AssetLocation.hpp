#pragma once
// Where the game's assets are: asked for (--assets), named by CLAWLINE_ASSETS, beside the program
// (assets/), under its install prefix (share/clawline/assets), or, for a build run where it was built, the
// source tree's. In the browser the program sits at the root of its packed file system, beside /assets.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace clawline::engine {

// What the asset folder is looked for from.
struct AssetSearch {
    std::optional<std::filesystem::path> asked; // --assets DIR
    std::filesystem::path programDirectory;     // empty: none
    std::filesystem::path sourceTree;           // empty: none
};

// The folders looked in, first choice first: the asked one (when given), then CLAWLINE_ASSETS, then the
// program's own places, then the source tree (when given).
std::vector<std::filesystem::path> AssetCandidates(const AssetSearch& search);

// The first candidate that holds the game systems' configuration; empty when none does. The asked-for folder
// or the environment's is taken on its word, never passed over, so that a mistyped folder fails loudly
// instead of the game playing other assets. `looked` lists the folders tried, for the error.
std::filesystem::path FindAssetDirectory(const AssetSearch& search, std::string& looked);

// This program's search: its own folder ("/" in the browser's file system) and, for a build run where it was
// built, the source tree's assets.
AssetSearch ProgramAssetSearch();

} // namespace clawline::engine
