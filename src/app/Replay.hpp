#pragma once
// A replay of a played game: what the game needs to play itself again and nothing more. The build's version,
// the seed, the screen, the language, the first scene and the saved data it started from, then every input
// with the simulation step it fell in (pointers in fractions of the screen, keys, fingers, screen sizes, the
// debug panel's actions and sliders, and the screen area the drawn panel keeps from the game).
// One JSON object a line, written as the game goes and flushed every second, so a killed game leaves a
// replay up to its last second.
#include "engine/core/EngineModule.hpp"
#include "engine/core/Event.hpp"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace clawline::engine {
class DebugPanel;
class Engine;
struct DebugPanelUse;
struct InputReport;
} // namespace clawline::engine

namespace clawline::app {

struct RunOptions;

// A replay that cannot be played: one line that says why (exit 3).
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a game starts from.
struct ReplayStart {
    std::uint64_t seed = 0;
    glm::ivec2 screen{720, 1280};
    float pixelRatio = 1.f;
    std::string language;
    std::string scene = "MainMenu";
    nlohmann::ordered_json save = nlohmann::ordered_json::object(); // every key of the store and its value
    std::uint64_t outboxSequence = 0; // the analytics outbox's last report number, which the next ones follow

    // What the game in `dataDir` starts from, read before the game opens it.
    static ReplayStart ReadFrom(const std::string& dataDir);
};

// One input and the step it falls in.
struct ReplayInput {
    std::uint64_t step = 0;
    // {"p": [id, x, y, pressed]}, {"k": "F1"}, {"f": fingers}, {"screen": [w, h]}, {"claim": [x0, y0, x1, y1]
    // or null}, {"debug": [category, name]}, {"slider": [label, value]} or {"insets": [top, right, bottom,
    // left] in pixels}; points in fractions of the screen
    nlohmann::json report;
};

struct Replay {
    ReplayStart start;
    std::vector<ReplayInput> inputs;
    std::uint64_t endStep = 0;
    bool truncated = false; // the file ended in the middle of a line: played up to the last whole one

    // Reads a replay; throws ReplayError naming the file, the line and what is wrong.
    static Replay Load(const std::string& path);
    // Makes the options play it: its seed, screen, language and scene, headless (or in a window to watch),
    // stopping where it ended.
    void ApplyTo(RunOptions& options) const;
    // Writes the saved data it started from into `dataDir`: the store, and the outbox's numbering.
    void WriteSave(const std::string& dataDir) const;
};

// Hands a replay's inputs to the game, each for its step.
class ReplayFeed {
public:
    explicit ReplayFeed(const Replay& replay) : _replay(replay) {}
    // Reports every input that falls in the next step and carries out the panel's uses of it; call before
    // each step.
    void BeforeStep(engine::Engine& engine);

private:
    const Replay& _replay;
    std::size_t _next = 0;
};

// Writes the replay of the game being played: a module of its engine, which ends it with the engine.
class ReplayRecorder final : public engine::EngineModule {
public:
    // Opens `path`, writes the start and listens to the engine's input; throws ReplayError when the file
    // cannot be written.
    ReplayRecorder(const std::string& path, ReplayStart start, engine::Engine& engine);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Writes down the panel's actions and slider moves too, and gives the panel "Save replay".
    void HearPanel(engine::DebugPanel& panel);
    // Writes down the safe-area insets a page handed over, which the HUD keeps clear of.
    void HearPageInsets(const glm::vec4& pixels);
    // The replay up to the step the game has come to (written down first, as a second's flush would).
    std::string SoFar();
    // The file it writes to.
    const std::string& Path() const noexcept;
    // Writes down how far the game has come, once a second of steps.
    void Update() override;

private:
    void Write(const nlohmann::json& line);
    void Hear(const engine::InputReport& report);
    void HearPanelUse(const engine::DebugPanelUse& use);
    void WriteEnd();

    std::ofstream _out;
    std::string _path;
    engine::Engine& _engine;
    std::uint64_t _writtenEnd = 0;
    engine::Subscription _onPanelUsed;
};

// Runs the game's debug option of that name through the engine's debug panel, where a recorder hears it;
// false when there is none or it had nothing to act on.
bool RunDebugOption(engine::Engine& engine, const std::string& name);

// Where a game in a browser page records itself, so the page can save it at any moment.
inline constexpr const char* BrowserReplayPath = "/tmp/clawline-replay.jsonl";

// The version a replay must come from to play here.
std::string ReplayVersion();

} // namespace clawline::app
