#include "app/CommandLine.hpp"
#include "app/GameRun.hpp"
#include "app/LevelTable.hpp"
#include "app/StopSignals.hpp"
#include "engine/core/Log.hpp"

#include <exception>

int main(int argc, char** argv) {
    clawline::app::CatchStopSignals();
    const auto parsed = clawline::app::ParseCommandLine(argc, argv);
    if (parsed.exitCode) {
        return *parsed.exitCode;
    }
    try {
        if (parsed.options.levelTable > 0) {
            return clawline::app::PrintLevelTable(parsed.options);
        }
        return clawline::app::RunGame(parsed.options);
    } catch (const std::exception& error) {
        clawline::engine::Log::Error(error.what());
        return 1;
    }
}
