#include "app/CommandLine.hpp"
#include "app/GameRun.hpp"
#include "app/LevelTable.hpp"
#include "app/StopSignals.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/PlatformStart.hpp"
#include "engine/resources/AssetNode.hpp"

#include <exception>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// The game's first code to run: before the libraries it loads have started (SDL, Mesa and the sound
// servers' clients take milliseconds), so a kill in that time already ends the game as a quit does.
extern "C" void CatchStopSignalsAtLoad(int, char**, char**) {
    clawline::app::CatchStopSignals();
}
__attribute__((section(".preinit_array"),
               used)) static void (*const catchAtLoad)(int, char**, char**) = CatchStopSignalsAtLoad;
#endif

int main(int argc, char** argv) {
    clawline::app::CatchStopSignals(); // where the program has no earlier place (the browser)
    const auto parsed = clawline::app::ParseCommandLine(argc, argv);
    if (parsed.exitCode) {
        return *parsed.exitCode;
    }
    try {
        clawline::engine::StartPlatform();
        if (!parsed.options.assets.empty()) {
            clawline::engine::AssetNode::SetAssetDirectory(parsed.options.assets);
        }
        if (parsed.options.levelTable > 0) {
            return clawline::app::PrintLevelTable(parsed.options);
        }
        // Where the page owns the frame loop, this returns while the game plays on (see RunFrameLoop).
        return clawline::app::RunGame(parsed.options);
    } catch (const std::exception& error) {
        clawline::engine::Log::Error(error.what());
        return 1;
    }
}
