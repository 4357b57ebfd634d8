// Two levels played in a real window on an X server of their own (Xvfb), with real pointer and key events
// from outside the game (xdotool), recorded as a replay; the replay played headless, and watched in the
// window, ends in the very state the played game wrote.
#include "HarnessRun.hpp"

#include "app/StateDump.hpp"
#include "engine/host/Engine.hpp"
#include "engine/platform/DebugPanel.hpp"
#include "engine/platform/DebugPanelOverlay.hpp"
#include "engine/render/OffscreenRenderTest.hpp"
#include "game/content/DebugPanelEntries.hpp"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

extern char** environ;

namespace clawline::app {
namespace {

constexpr glm::ivec2 Screen{360, 640};
constexpr const char* Xvfb = "/usr/bin/Xvfb";
constexpr const char* Xdotool = "/usr/bin/xdotool";

void Wait(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// A program started with this process's environment and `extra`; its output to `out` when given.
pid_t Start(std::vector<std::string> arguments, const std::vector<std::string>& extra, int out = -1) {
    std::vector<std::string> variables(extra);
    for (char** variable = environ; *variable; ++variable) {
        variables.emplace_back(*variable);
    }
    std::vector<char*> env;
    for (std::string& variable : variables) {
        env.push_back(variable.data());
    }
    env.push_back(nullptr);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out >= 0) {
        posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    }
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : child;
}

int ExitOf(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// An X server of the test's own, on a display it picks itself.
class XServer {
public:
    XServer() {
        int pipe[2];
        if (::pipe(pipe) != 0) {
            return;
        }
        _pid =
            Start({Xvfb, "-displayfd", "1", "-screen", "0", "800x800x24", "-nolisten", "tcp"}, {}, pipe[1]);
        close(pipe[1]);
        char number[16] = {};
        const ssize_t read = ::read(pipe[0], number, sizeof number - 1);
        close(pipe[0]);
        if (_pid > 0 && read > 0) {
            _display = ":" + std::string(number, number + std::strcspn(number, "\n"));
        }
    }
    ~XServer() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            ExitOf(_pid);
        }
    }
    const std::string& Display() const noexcept { return _display; }

    // Runs xdotool on this display; its first line of output.
    std::string Xdotool(const std::string& arguments) const {
        const std::string command = "DISPLAY=" + _display + " " + app::Xdotool + " " + arguments;
        FILE* pipe = popen(command.c_str(), "r");
        char line[256] = {};
        if (pipe && !std::fgets(line, sizeof line, pipe)) {
            line[0] = '\0';
        }
        if (pipe) {
            pclose(pipe);
        }
        return std::string(line, std::strcspn(line, "\n"));
    }

private:
    pid_t _pid = -1;
    std::string _display;
};

// Where the debug panel draws its "WinLevel" button on a screen of this size, measured offscreen: the same
// panel as the game's, drawn the same way.
std::optional<glm::vec2> WinLevelButton() {
    const std::unique_ptr<engine::Window> window = engine::OpenOffscreenWindow(Screen);
    if (!window) {
        return std::nullopt;
    }
    engine::EngineConfig config;
    config.screenSize = window->DrawableSize();
    engine::Engine engine(config);
    engine.Scenes().RegisterScene("Test", [](engine::Scene&) {});
    engine.Scenes().LoadScene("Test");
    engine::Renderer& renderer = engine.AddModule(std::make_unique<engine::Renderer>());
    auto drawn = std::make_unique<engine::DebugPanelOverlay>();
    const engine::DebugPanelOverlay& overlay = *drawn;
    renderer.AddOverlay(std::move(drawn));
    engine::DebugPanel& panel = engine.AddModule(std::make_unique<engine::DebugPanel>());
    game::DebugPanelEntries::AddTo(panel);
    panel.SetOpen(true);
    for (int frame = 0; frame < 3; ++frame) {
        engine.Tick(1.f / 60.f);
    }
    const std::optional<engine::ScreenArea> button = overlay.ButtonArea(0, 0);
    if (!button) {
        return std::nullopt;
    }
    return (button->min + button->max) * 0.5f;
}

class WindowReplays : public HarnessRun {
protected:
    // The centre of a button in a state dump, in screen pixels from the bottom left.
    static std::optional<glm::vec2> ButtonCentre(const json& state, const std::string& name) {
        for (const json& button : state["ui"]["buttons"]) {
            if (button["name"] == name) {
                const json& rect = button["rect"];
                return glm::vec2(rect["x"].get<float>() + rect["width"].get<float>() / 2.f,
                                 rect["y"].get<float>() + rect["height"].get<float>() / 2.f);
            }
        }
        return std::nullopt;
    }
    // Where the victory panel's next button stands on this screen, from a headless win.
    std::optional<glm::vec2> NextButton() {
        RunOptions options = Options(json::array({
            {{"at", 0.5}, {"debug", "WinLevel"}},
            {{"whenButton", "NextButton"}, {"quit", true}},
        }));
        options.windowSize = Screen;
        EXPECT_EQ(RunGame(options), ExitNormal);
        return ButtonCentre(State(), "NextButton");
    }
    // A window's sound and vibration go to the devices, which keep no list of what they played.
    static json Comparable(json state) {
        for (const char* field : {"log", "sound", "haptics"}) {
            state.erase(field);
        }
        for (const char* field : WallClockFields) {
            state.erase(field);
        }
        return state;
    }
    // A click at a point of the screen (pixels from the bottom left) in the window.
    static void Click(const XServer& x, const std::string& window, glm::vec2 point) {
        x.Xdotool("mousemove --window " + window + " " + std::to_string(static_cast<int>(point.x)) + " " +
                  std::to_string(Screen.y - static_cast<int>(point.y)) +
                  " mousedown 1 sleep 0.1 mouseup 1"); // two frames apart, as a finger is
        Wait(0.25);
    }
    static void TapTheBelt(const XServer& x, const std::string& window) {
        for (const glm::vec2 viewport :
             {glm::vec2(0.3f, 0.6f), glm::vec2(0.5f, 0.45f), glm::vec2(0.7f, 0.3f)}) {
            Click(x, window, viewport * glm::vec2(Screen));
            Wait(0.4);
        }
    }
    std::vector<std::string> Game(const std::vector<std::string>& more) const {
        std::vector<std::string> arguments{CLAWLINE_GAME, "--windowed", "360x640", "--sdk-delay", "0"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }
};

TEST_F(WindowReplays, TwoLevelsPlayedInAWindowReplayToTheSameStateHeadlessAndWatched) {
    if (access(Xvfb, X_OK) != 0 || access(Xdotool, X_OK) != 0) {
        GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps installs them)";
    }
    const std::optional<glm::vec2> winLevel = WinLevelButton();
    const std::optional<glm::vec2> next = NextButton();
    ASSERT_TRUE(winLevel && next) << "the panel's and the victory panel's buttons are found";
    const XServer x;
    ASSERT_FALSE(x.Display().empty()) << "Xvfb started";
    const std::vector<std::string> env{"DISPLAY=" + x.Display(), "ALSOFT_DRIVERS=null",
                                       "ASAN_OPTIONS=detect_leaks=0", "SDL_VIDEODRIVER=x11"};

    const std::string data = (_folder / "played").string();
    const std::string replay = (_folder / "replay.jsonl").string();
    const std::string played = (_folder / "played.json").string();
    const pid_t game = Start(Game({"--scene", "Gameplay", "--seed", "5", "--data-dir", data, "--record",
                                   replay, "--state-out", played}),
                             env);
    ASSERT_GT(game, 0);
    const std::string window = x.Xdotool("search --sync --onlyvisible --name Clawline");
    x.Xdotool("windowfocus --sync " + window);
    Wait(1.0);
    TapTheBelt(x, window);
    x.Xdotool("key F1");
    Wait(0.5);
    Click(x, window, *winLevel);
    x.Xdotool("key F1");
    for (int tries = 0; tries < 4; ++tries) { // the next button comes in with the victory panel
        Wait(1.0);
        Click(x, window, *next);
    }
    Wait(2.0);
    TapTheBelt(x, window);
    kill(game, SIGTERM); // ends the game as a quit does: it writes its state and the replay's end
    ASSERT_EQ(ExitOf(game), 0);
    const json recorded = Comparable(json::parse(std::ifstream(played)));
    EXPECT_EQ(recorded["level"]["id"], "Level001") << "the second level is being played";
    EXPECT_EQ(recorded["player"].value("cumulativePassedLevelCount", 0), 1);
    EXPECT_LT(fs::file_size(replay), 8000u) << "a replay of two short levels is a few KB";

    RunOptions headless;
    headless.replay = replay;
    headless.dataDir = (_folder / "replayed").string();
    headless.stateOut = (_folder / "state.json").string();
    ASSERT_EQ(RunGame(headless), ExitNormal);
    EXPECT_EQ(Comparable(State()), recorded);

    const std::string watchedState = (_folder / "watched.json").string();
    const pid_t watcher = Start(Game({"--replay", replay, "--watch", "--data-dir",
                                      (_folder / "watched").string(), "--state-out", watchedState}),
                                env);
    ASSERT_EQ(ExitOf(watcher), 0);
    EXPECT_EQ(Comparable(json::parse(std::ifstream(watchedState))), recorded);
}

} // namespace
} // namespace clawline::app
