#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

// The console sink stays quiet under test; the ring still records every line for the assertions.
int main(int argc, char** argv) {
    clawline::engine::Log::SetConsoleEnabled(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
