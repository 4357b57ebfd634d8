/*
 * Runs the registered benchmarks with the engine's console log off, and returns 1 if an argument
 * is not recognised.
 */
#include "engine/core/Log.hpp"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    clawline::engine::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
