// A kill, a closed terminal or Ctrl-C ends the game as a quit does from the first moment its own code runs,
// before the libraries it stands on have started.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

TEST(StopSignals, ASignalWhileTheGameLoadsEndsItAsAQuit) {
    namespace fs = std::filesystem;
    const fs::path data = fs::temp_directory_path() / ("clawline-stop-at-load-" + std::to_string(getpid()));
    fs::remove_all(data);
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        environment.emplace_back(*variable);
    }
    environment.push_back(std::string("LD_PRELOAD=") + CLAWLINE_STOP_AT_LOAD);
    environment.push_back("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0");
    std::vector<char*> env;
    for (std::string& variable : environment) {
        env.push_back(variable.data());
    }
    env.push_back(nullptr);
    std::string game = CLAWLINE_GAME, headless = "--headless", frames = "--frames", many = "600000",
                dataDir = "--data-dir", folder = data.string();
    char* arguments[] = {game.data(),    headless.data(), frames.data(), many.data(),
                         dataDir.data(), folder.data(),   nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, game.c_str(), nullptr, nullptr, arguments, env.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    fs::remove_all(data);
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status) << " before its handler";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "ended as a quit does";
}

} // namespace
