#include "app/CommandLine.hpp"
#include "engine/core/Log.hpp"

int main(int argc, char** argv) {
    const auto parsed = clawline::app::ParseCommandLine(argc, argv);
    if (parsed.exitCode) {
        return *parsed.exitCode;
    }
    clawline::engine::Log::Info("Clawline");
    return 0;
}
