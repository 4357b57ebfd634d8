// A kill, a closed terminal or Ctrl-C ends the game as a quit does from the first moment its own code runs,
// before the libraries it stands on have started.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

TEST(StopSignals, ASignalWhileTheGameLoadsEndsItAsAQuit) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / ("clawline-stop-at-load-" + std::to_string(getpid()));
    fs::remove_all(data);
    char preload[4096];
    std::snprintf(preload, sizeof preload, "LD_PRELOAD=%s", CLAWLINE_STOP_AT_LOAD);
    char sanitizer[] = "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0";
    std::vector<char*> env;
    for (char** variable = environ; *variable; ++variable) {
        env.push_back(*variable);
    }
    env.push_back(preload);
    env.push_back(sanitizer);
    env.push_back(nullptr);
    char game[] = CLAWLINE_GAME;
    char headless[] = "--headless", frames[] = "--frames", many[] = "600000", dataDir[] = "--data-dir";
    std::string folder = data.string();
    char* arguments[] = {game, headless, frames, many, dataDir, folder.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, game, nullptr, nullptr, arguments, env.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    fs::remove_all(data);
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status) << " before its handler";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "ended as a quit does";
}

} // namespace
