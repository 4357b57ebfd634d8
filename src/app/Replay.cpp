/*
 * Records a game's input as JSON lines and plays it back step by step. The first line of a file
 * holds the start conditions; after it come inputs stamped with a step number, mixed with end
 * markers. ReplayRecorder writes them from the input listener, the debug panel and the page's
 * insets. Replay::Load checks them, ApplyTo and WriteSave set up the run's options and saved data,
 * and ReplayFeed hands each input over before its step. Recorder and feed both take the coming
 * step to be frameCount + 1, and the two must stay in agreement.
 */
#include "app/Replay.hpp"

#include "app/AppInfo.hpp"
#include "app/CommandLine.hpp"
#include "app/StateDump.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/platform/DebugPanel.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "game/content/DebugOptions.hpp"
#include "game/screens/SafeAreaInset.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Hands the page's player a file to keep, as a download.
EM_JS(void, DownloadReplay, (const char* text), {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([UTF8ToString(text)], {
        type:
            'application/x-ndjson'
    }));
    link.download = 'clawline-replay.jsonl';
    document.body.appendChild(link);
    link.click();
    link.remove();
});
#endif
#include <optional>

namespace clawline::app {
namespace {

using json = nlohmann::json;

// Written into the first line and compared by ReadStart, so raising it makes files of the older
// format unreadable here.
constexpr int Format = 1;
constexpr const char* StoreFile = "preferences.sqlite3";
constexpr const char* OutboxFile = "publisher-outbox.jsonl";
// One second of steps between end markers, so a game that is killed loses about a second of its
// replay at most.
constexpr std::uint64_t StepsBetweenFlushes = engine::Engine::StepsPerSecond;
constexpr const char* PanelCategory = "Replay";

// The names written here have to stay the ones CheckKey accepts and Feed turns back into keys.
const char* KeyName(engine::Key key) {
    return key == engine::Key::F1 ? "F1" : "Backquote";
}

// A fraction of the screen a pointer may stand at; a little past the edge is a finger sliding off it.
bool OnScreen(const json& fraction) {
    return fraction.is_number() && fraction.get<double>() >= -0.5 && fraction.get<double>() <= 1.5;
}

bool Text(const json& value) {
    return value.is_string() && !value.get<std::string>().empty();
}

// Each kind of input and what is wrong with one of it (empty: nothing).
std::string CheckPointer(const json& p) {
    // The type and size tests come first, so the && chain never indexes into something that is not
    // an array of four.
    const bool right = p.is_array() && p.size() == 4 && p[0].is_number_integer() && OnScreen(p[1]) &&
                       OnScreen(p[2]) && p[3].is_boolean();
    return right ? "" : "a pointer is [id, x, y, pressed] with x and y fractions of the screen";
}

std::string CheckKey(const json& k) {
    return k == "F1" || k == "Backquote" ? "" : "unknown key";
}

std::string CheckFingers(const json& f) {
    return f.is_number_integer() && f >= 0 && f <= 10 ? "" : "fingers on the screen are 0 to 10";
}

std::string CheckScreen(const json& size) {
    const bool right = size.is_array() && size.size() == 2 && size[0].is_number_integer() &&
                       size[1].is_number_integer() && size[0] >= 1 && size[1] >= 1;
    return right ? "" : "a screen is [width, height] in pixels";
}

std::string CheckClaim(const json& area) {
    // Null is a proper value here: it says that no area is claimed any more.
    const bool right = area.is_null() ||
                       (area.is_array() && area.size() == 4 &&
                        std::all_of(area.begin(), area.end(), [](const json& at) { return OnScreen(at); }));
    return right ? "" : "a claimed area is null or [x0, y0, x1, y1] in fractions of the screen";
}

std::string CheckDebug(const json& action) {
    const bool right = action.is_array() && action.size() == 2 && Text(action[0]) && Text(action[1]);
    return right ? "" : "a debug action is [category, name]";
}

std::string CheckSlider(const json& slider) {
    const bool right = slider.is_array() && slider.size() == 2 && Text(slider[0]) && slider[1].is_number() &&
                       std::isfinite(slider[1].get<double>());
    return right ? "" : "a slider move is [label, value]";
}

std::string CheckInsets(const json& insets) {
    const bool right = insets.is_array() && insets.size() == 4 &&
                       std::all_of(insets.begin(), insets.end(), [](const json& inset) {
                           return inset.is_number() && std::isfinite(inset.get<double>());
                       });
    return right ? "" : "a page's safe-area insets are [top, right, bottom, left] in pixels";
}

// Pairs the JSON key of an input with its check. A new kind needs an entry in the table below, a
// branch in Feed and a line written by the recorder; without the entry, ReadInput refuses the
// recording.
struct InputKind {
    const char* name;
    std::string (*check)(const json&);
};

constexpr InputKind InputKinds[] = {{"p", CheckPointer},     {"k", CheckKey},        {"f", CheckFingers},
                                    {"screen", CheckScreen}, {"claim", CheckClaim},  {"debug", CheckDebug},
                                    {"slider", CheckSlider}, {"insets", CheckInsets}};

// Splits a line into its step and its report: {"s":120,"k":"F1"} becomes step 120 with the report
// {"k":"F1"}. A negative or fractional step is refused, since it is not an unsigned number.
ReplayInput ReadInput(const json& line, const std::string& where) {
    if (!line.is_object() || !line.contains("s") || !line["s"].is_number_unsigned()) {
        throw ReplayError(where + ": an input needs its step as a whole number \"s\"");
    }
    for (const InputKind& kind : InputKinds) {
        if (const auto value = line.find(kind.name); value != line.end()) {
            if (const std::string wrong = kind.check(*value); !wrong.empty()) {
                throw ReplayError(where + ": " + wrong + ", got " + value->dump());
            }
            ReplayInput input{line["s"].get<std::uint64_t>(), line};
            input.report.erase("s");
            return input;
        }
    }
    throw ReplayError(where + ": an input of no kind this game knows: " + line.dump());
}

ReplayStart ReadStart(const json& line, const std::string& where) {
    if (!line.is_object() || line.value("clawlineReplay", 0) != Format) {
        throw ReplayError(where + ": not a Clawline replay");
    }
    // The version has to match exactly. A replay holds inputs and not their results, so game rules
    // that differ could lead the same inputs elsewhere.
    if (line.value("version", std::string()) != ReplayVersion()) {
        throw ReplayError(where + ": recorded by version " + line.value("version", std::string("(none)")) +
                          "; this is " + ReplayVersion());
    }
    ReplayStart start;
    // The at() calls throw on a missing field, which is turned into a ReplayError naming the line.
    // Only the outbox sequence may be absent, and then counts as 0.
    try {
        start.seed = line.at("seed").get<std::uint64_t>();
        start.screen = {line.at("screen").at(0).get<int>(), line.at("screen").at(1).get<int>()};
        start.pixelRatio = line.at("pixelRatio").get<float>();
        start.language = line.at("language").get<std::string>();
        start.scene = line.at("scene").get<std::string>();
        start.save = line.at("save");
        start.outboxSequence = line.value("outboxSequence", std::uint64_t{0});
    } catch (const json::exception& error) {
        throw ReplayError(where + ": the start is incomplete: " + error.what());
    }
    // The bounds protect later arithmetic: the screen size and pixel ratio are used to size the
    // window, and WriteSave walks the saved data as an object.
    if (start.screen.x < 1 || start.screen.y < 1 || !(start.pixelRatio >= 0.1f && start.pixelRatio <= 16.f) ||
        !start.save.is_object()) {
        throw ReplayError(where + ": the start's screen, pixel ratio or saved data is malformed");
    }
    return start;
}

// Hands the replay so far to the player: in a page as a download, elsewhere it is in its file already.
bool SaveReplay(ReplayRecorder& recorder) {
    const std::string text = recorder.SoFar();
#ifdef __EMSCRIPTEN__
    DownloadReplay(text.c_str());
#endif
    engine::Log::Info("Replay saved: " + std::to_string(text.size()) + " bytes, " + recorder.Path());
    return true;
}

} // namespace

std::string ReplayVersion() {
    return Version;
}

// Reads the file line by line: the first must be the start, the rest are end markers or inputs. A
// malformed line throws with its number, except for a torn last line, which marks the replay as
// truncated and keeps what came before.
Replay Replay::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ReplayError("The replay " + path + " cannot be read");
    }
    Replay replay;
    std::string text;
    std::size_t number = 0;
    bool started = false;
    while (std::getline(in, text)) {
        ++number;
        const std::string where = path + " line " + std::to_string(number);
        // getline reaches the end of the file only when the line has no closing newline, which is
        // how a write cut short looks. A broken line that does end in a newline is therefore an
        // error.
        const bool whole = !in.eof(); // the last line of a killed game's replay may stop mid-way
        // With exceptions switched off, bad text gives a discarded value to test instead of a
        // throw.
        json line = json::parse(text, nullptr, false);
        if (line.is_discarded()) {
            if (!whole && started) {
                replay.truncated = true;
                break;
            }
            throw ReplayError(where + ": not JSON");
        }
        if (!started) {
            replay.start = ReadStart(line, where);
            started = true;
        } else if (line.contains("end")) {
            replay.endStep = std::max(replay.endStep, line["end"].get<std::uint64_t>());
        } else {
            replay.inputs.push_back(ReadInput(line, where));
            // Equal steps are allowed and keep their file order: 40, 40, 41 passes, while 41
            // followed by 40 is refused. ReplayFeed walks the list once and relies on this order.
            if (replay.inputs.size() > 1 &&
                replay.inputs.back().step < replay.inputs[replay.inputs.size() - 2].step) {
                throw ReplayError(where + ": an input goes back in time");
            }
        }
    }
    if (!started) {
        throw ReplayError("The replay " + path + " is empty");
    }
    // Inputs may follow the last marker when a game was killed: with a marker at 120 and an input
    // at 150, the replay ends at 150.
    if (!replay.inputs.empty()) {
        replay.endStep = std::max(replay.endStep, replay.inputs.back().step);
    }
    return replay;
}

// Overwrites the options that shape the simulation with the recorded ones. For a recorded screen
// of 1170 by 2532 at pixel ratio 3, a watched replay asks for a window of 390 by 844 and an
// unwatched one for the full pixel size.
void Replay::ApplyTo(RunOptions& options) const {
    options.headless = !options.watch;
    options.fps = engine::Engine::StepsPerSecond; // a step a frame: the steps are the replay's
    options.seed = start.seed;
    // A window of the recorded one's points; the game plays on the recorded pixels whatever it gets.
    options.windowSize =
        options.watch ? glm::ivec2(glm::vec2(start.screen) / std::max(start.pixelRatio, 0.1f)) : start.screen;
    options.language = start.language;
    options.scene = start.scene;
    // The recorded length is just a default: a stop condition or frame count that is already set
    // stays in force.
    if (options.until.empty() && !options.frames) {
        options.frames = static_cast<long>(endStep);
    }
}

// Fills in the saved data and outbox sequence only; seed, screen, language and scene are left for
// the caller. It has to run before the game changes those files, or the replay would start from a
// later state.
ReplayStart ReplayStart::ReadFrom(const std::string& dataDir) {
    ReplayStart start;
    start.save = ReadPreferences((std::filesystem::path(dataDir) / StoreFile).string());
    std::ifstream outbox(std::filesystem::path(dataDir) / OutboxFile);
    for (std::string text; std::getline(outbox, text);) {
        const json report = json::parse(text, nullptr, false);
        // A line that fails to parse is not an object and is skipped. Of sequences 7, 9 and 8 the
        // highest, 9, is kept; a missing file gives no lines and leaves the default.
        if (report.is_object() && report.contains("sequence") && report["sequence"].is_number_unsigned()) {
            start.outboxSequence = std::max(start.outboxSequence, report["sequence"].get<std::uint64_t>());
        }
    }
    return start;
}

// Replaces the saved data in the directory with the recorded start, so it belongs before the game
// opens its store. Whatever preferences were there are lost.
void Replay::WriteSave(const std::string& dataDir) const {
    // The reports of the replay follow the recorded game's numbering.
    std::filesystem::create_directories(dataDir);
    // A single line carrying the sequence is enough to hold the number; a sequence of 0 leaves the
    // file empty.
    std::ofstream(std::filesystem::path(dataDir) / OutboxFile, std::ios::trunc)
        << (start.outboxSequence ? json{{"sequence", start.outboxSequence}}.dump() + "\n" : "");
    engine::PreferenceStore store((std::filesystem::path(dataDir) / StoreFile).string());
    // Keys left from an earlier run would otherwise survive beside the recorded ones and alter the
    // start.
    store.DeleteAll();
    for (const auto& [key, value] : start.save.items()) {
        // Integers have to be tested first because is_number is true for them too, and they would
        // be stored as floats. Values that are neither number nor string are not stored.
        if (value.is_number_integer()) {
            store.SetInt(key, value.get<int>());
        } else if (value.is_number()) {
            store.SetFloat(key, value.get<float>());
        } else if (value.is_string()) {
            store.SetString(key, value.get<std::string>());
        }
    }
}

namespace {

glm::vec2 ToPixels(const json& x, const json& y, glm::dvec2 screen) {
    // In doubles, a fraction of the screen gives back the very pixel it was made from.
    return {x.get<double>() * screen.x, y.get<double>() * screen.y};
}

std::optional<engine::ScreenArea> ToArea(const json& area, glm::dvec2 screen) {
    if (area.is_null()) {
        return std::nullopt;
    }
    return engine::ScreenArea{ToPixels(area[0], area[1], screen), ToPixels(area[2], area[3], screen)};
}

// Carries out a use of the debug panel; one the panel here does not have is left out, and said.
void UsePanel(engine::Engine& engine, const ReplayInput& at) {
    engine::DebugPanel* panel = engine.FindModule<engine::DebugPanel>();
    const json& report = at.report;
    const bool action = report.contains("debug");
    const json& use = action ? report["debug"] : report["slider"];
    const bool known =
        panel && (action ? panel->Has(use[0], use[1]) : panel->Set(use[0], use[1].get<float>()));
    // For a slider, Set has already moved it while finding out whether it exists. An action was
    // only looked up, so it still has to be run.
    if (known && action) {
        panel->Run(use[0], use[1]);
    }
    if (!known) {
        engine::Log::Warning("The replay's step " + std::to_string(at.step) + " uses " + use.dump() +
                             " of a debug panel this game does not have: left out");
    }
}

// Fractions are scaled by the screen size at this moment, so a "screen" input changes how the
// inputs after it are read. The recorder divides by the size current at its end, which is why
// order within a step matters.
void Feed(engine::Engine& engine, const ReplayInput& at) {
    engine::Input& input = engine.GetInput();
    const glm::dvec2 screen(input.ScreenSize());
    const json& report = at.report;
    if (const auto p = report.find("p"); p != report.end()) {
        input.Report((*p)[0].get<int>(), ToPixels((*p)[1], (*p)[2], screen), (*p)[3].get<bool>(), at.step);
    } else if (const auto k = report.find("k"); k != report.end()) {
        input.ReportKeyPress(*k == "F1" ? engine::Key::F1 : engine::Key::Backquote);
    } else if (const auto f = report.find("f"); f != report.end()) {
        input.ReportFingersTouching(f->get<int>());
    } else if (const auto size = report.find("screen"); size != report.end()) {
        input.SetScreenSize({(*size)[0].get<int>(), (*size)[1].get<int>()});
    } else if (const auto area = report.find("claim"); area != report.end()) {
        input.SetClaimedArea(ToArea(*area, screen));
    } else if (const auto insets = report.find("insets"); insets != report.end()) {
        game::SafeAreaInset::SetPageInsets({(*insets)[0].get<float>(), (*insets)[1].get<float>(),
                                            (*insets)[2].get<float>(), (*insets)[3].get<float>()});
    } else {
        // ReadInput let through known kinds only, so what remains here is a debug action or a
        // slider move.
        UsePanel(engine, at);
    }
}

// The reverse of ToPixels: x = 300 on a screen 1200 wide is written as 0.25 and read back as 300.
json Fractions(glm::vec2 point, glm::dvec2 screen) {
    // Fractions in doubles, so the pixel they were made from comes back exactly.
    return {point.x / screen.x, point.y / screen.y};
}

} // namespace

// With frameCount at 41 the coming step is 42, so inputs stamped 42 or lower are fed and one
// stamped 43 waits. _next only moves forward, so each input is fed once.
void ReplayFeed::BeforeStep(engine::Engine& engine) {
    const std::uint64_t step = engine.GetClock().frameCount + 1;
    for (; _next < _replay.inputs.size() && _replay.inputs[_next].step <= step; ++_next) {
        Feed(engine, _replay.inputs[_next]);
    }
}

ReplayRecorder::ReplayRecorder(const std::string& path, ReplayStart start, engine::Engine& engine)
    : _path(path), _engine(engine) {
    std::error_code error;
    // A failure to create the folder is not reported here, because opening the file just below
    // then fails and throws.
    if (const std::filesystem::path folder = std::filesystem::path(path).parent_path(); !folder.empty()) {
        std::filesystem::create_directories(folder, error);
    }
    _out.open(path, std::ios::binary | std::ios::trunc);
    if (!_out) {
        throw ReplayError("The replay " + path + " cannot be written");
    }
    // These keys are the ones ReadStart looks for, so the two have to change together.
    Write({{"clawlineReplay", Format},
           {"version", ReplayVersion()},
           {"seed", start.seed},
           {"screen", {start.screen.x, start.screen.y}},
           {"pixelRatio", start.pixelRatio},
           {"language", start.language},
           {"scene", start.scene},
           {"save", start.save},
           {"outboxSequence", start.outboxSequence}});
    _out.flush();
    // Set after the start is written, so no input can come before it in the file. The listener
    // holds this object's address until the destructor removes it.
    engine.GetInput().SetReportListener([this](const engine::InputReport& report) { Hear(report); });
    engine::Log::Info("Recording a replay to " + path);
}

// The listener goes first so that no report reaches a dying recorder, then a last marker sets the
// true length. The engine is used here and so has to outlive the recorder.
ReplayRecorder::~ReplayRecorder() {
    _engine.GetInput().SetReportListener(nullptr);
    WriteEnd();
}

void ReplayRecorder::Update() {
    if (_engine.GetClock().frameCount >= _writtenEnd + StepsBetweenFlushes) {
        WriteEnd();
    }
}

// A marker means "the game got at least this far", not that the file is over. Many may stand in
// one file, and Load takes the largest.
void ReplayRecorder::WriteEnd() {
    _writtenEnd = _engine.GetClock().frameCount;
    Write({{"end", _writtenEnd}});
    _out.flush();
}

void ReplayRecorder::Write(const json& line) {
    _out << line.dump() << '\n';
}

void ReplayRecorder::HearPanel(engine::DebugPanel& panel) {
    _onPanelUsed = panel.Used.Subscribe([this](const engine::DebugPanelUse& use) { HearPanelUse(use); });
    // Found again at each press: the panel may outlive the recorder.
    panel.AddAction(PanelCategory, "Save replay", [&engine = _engine] {
        // Once the recorder is gone the lookup gives null and the action reports false.
        ReplayRecorder* recorder = engine.FindModule<ReplayRecorder>();
        return recorder && SaveReplay(*recorder);
    });
}

// The marker's flush pushes buffered lines to disk before a second stream reads the file back.
// Each call therefore adds a marker to the recording, which playback tolerates.
std::string ReplayRecorder::SoFar() {
    WriteEnd();
    std::ifstream in(_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::string& ReplayRecorder::Path() const noexcept {
    return _path;
}

// Insets are written in pixels, not fractions, in the order top, right, bottom, left that Feed
// passes back unchanged.
void ReplayRecorder::HearPageInsets(const glm::vec4& pixels) {
    // The page sends them between frames: they hold from the next step.
    Write({{"s", _engine.GetClock().frameCount + 1}, {"insets", {pixels.x, pixels.y, pixels.z, pixels.w}}});
}

void ReplayRecorder::HearPanelUse(const engine::DebugPanelUse& use) {
    if (use.category == PanelCategory) {
        return; // saving the replay is no part of the game
    }
    // The panel acts between frames: before the next step.
    const std::uint64_t step = _engine.GetClock().frameCount + 1;
    // An action is recorded with its category because the panel finds it by both names; a slider
    // is found by its label alone.
    if (use.kind == engine::DebugPanelUse::Kind::Action) {
        Write({{"s", step}, {"debug", {use.category, use.name}}});
    } else {
        Write({{"s", step}, {"slider", {use.name, use.value}}});
    }
}

void ReplayRecorder::Hear(const engine::InputReport& report) {
    // An atStep of 0 means the report carries no step of its own, so it is put down for the coming
    // one.
    const std::uint64_t step = report.atStep ? report.atStep : _engine.GetClock().frameCount + 1;
    // Positions are divided by the size in force now, as Feed will multiply by the size in force
    // at the same point of the replay.
    const glm::dvec2 screen(_engine.GetInput().ScreenSize());
    switch (report.kind) {
    case engine::InputReport::Kind::Pointer: {
        const json at = Fractions(report.position, screen);
        Write({{"s", step}, {"p", {report.id, at[0], at[1], report.pressed}}});
        break;
    }
    case engine::InputReport::Kind::Key:
        Write({{"s", step}, {"k", KeyName(report.key)}});
        break;
    case engine::InputReport::Kind::Fingers:
        // For this kind the id field carries the number of fingers, not a pointer's id.
        Write({{"s", step}, {"f", report.id}});
        break;
    case engine::InputReport::Kind::Screen:
        Write({{"s", step}, {"screen", {report.size.x, report.size.y}}});
        break;
    case engine::InputReport::Kind::Claim: {
        // Stays null when the claim is given up, and ToArea turns that back into no area.
        json area = nullptr;
        if (report.claimed) {
            const json from = Fractions(report.claimed->min, screen);
            const json to = Fractions(report.claimed->max, screen);
            area = {from[0], from[1], to[0], to[1]};
        }
        Write({{"s", step}, {"claim", area}});
        break;
    }
    }
}

bool RunDebugOption(engine::Engine& engine, const std::string& name) {
    const game::DebugOption* option = game::DebugOptions::Find(name);
    if (!option) {
        return false;
    }
    engine::DebugPanel* panel = engine.FindModule<engine::DebugPanel>();
    // Goes through the panel when there is one and calls the option's own function otherwise, so
    // options also work in a run without a panel.
    return panel ? panel->Run(option->category, option->name) : option->run();
}

} // namespace clawline::app
