#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

// The sanitizers' settings for every test run, however it is started (ctest, or the binary by hand): leaks
// are reported and undefined behaviour prints where it happened. Variables set by hand still win.
// The GL driver keeps thread-local data in a library it loads itself; the leak checker's record of such
// data can hold a range that is not memory, and reading it at exit crashed the checker after a test had
// passed. Not following those ranges can only add a leak report, never hide one.
extern "C" const char* __asan_default_options() { // NOLINT(bugprone-reserved-identifier)
    return "detect_leaks=1:intercept_tls_get_addr=0";
}
// Mesa's software rasteriser keeps a multisampled window's sample buffer after the window is gone (a window
// opened and closed without a frame drawn in it): the driver's, not the game's.
extern "C" const char* __lsan_default_suppressions() { // NOLINT(bugprone-reserved-identifier)
    return "leak:swrast_dri.so\n";
}
extern "C" const char* __ubsan_default_options() { // NOLINT(bugprone-reserved-identifier)
    return "print_stacktrace=1";
}

// The console sink stays quiet under test; the ring still records every line for the assertions.
int main(int argc, char** argv) {
    clawline::engine::Log::SetConsoleEnabled(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
