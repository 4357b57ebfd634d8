#include "app/Replay.hpp"

#include "app/AppInfo.hpp"
#include "app/CommandLine.hpp"
#include "app/StateDump.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/prefs/PreferenceStore.hpp"

#include <filesystem>

namespace clawline::app {
namespace {

using json = nlohmann::json;

constexpr int Format = 1;
constexpr const char* StoreFile = "preferences.sqlite3";
constexpr const char* OutboxFile = "publisher-outbox.jsonl";
constexpr std::uint64_t StepsBetweenFlushes = engine::Engine::StepsPerSecond;

const char* KeyName(engine::Key key) {
    return key == engine::Key::F1 ? "F1" : "Backquote";
}

// A fraction of the screen a pointer may stand at; a little past the edge is a finger sliding off it.
bool OnScreen(double fraction) {
    return fraction >= -0.5 && fraction <= 1.5;
}

ReplayInput ReadInput(const json& line, const std::string& where) {
    ReplayInput input;
    if (!line.is_object() || !line.contains("s") || !line["s"].is_number_unsigned()) {
        throw ReplayError(where + ": an input needs its step as a whole number \"s\"");
    }
    input.step = line["s"].get<std::uint64_t>();
    if (const auto p = line.find("p"); p != line.end()) {
        if (!p->is_array() || p->size() != 4 || !(*p)[0].is_number_integer() || !(*p)[1].is_number() ||
            !(*p)[2].is_number() || !(*p)[3].is_boolean() || !OnScreen((*p)[1]) || !OnScreen((*p)[2])) {
            throw ReplayError(
                where + ": a pointer is [id, x, y, pressed] with x and y fractions of the screen, got " +
                p->dump());
        }
    } else if (const auto k = line.find("k"); k != line.end()) {
        if (*k != "F1" && *k != "Backquote") {
            throw ReplayError(where + ": unknown key " + k->dump());
        }
    } else if (const auto f = line.find("f"); f != line.end()) {
        if (!f->is_number_integer() || *f < 0 || *f > 10) {
            throw ReplayError(where + ": fingers on the screen are 0 to 10, got " + f->dump());
        }
    } else if (const auto screen = line.find("screen"); screen != line.end()) {
        if (!screen->is_array() || screen->size() != 2 || !(*screen)[0].is_number_integer() ||
            !(*screen)[1].is_number_integer() || (*screen)[0] < 1 || (*screen)[1] < 1) {
            throw ReplayError(where + ": a screen is [width, height] in pixels, got " + screen->dump());
        }
    } else {
        throw ReplayError(where + ": an input of no kind this game knows: " + line.dump());
    }
    input.report = line;
    input.report.erase("s");
    return input;
}

ReplayStart ReadStart(const json& line, const std::string& where) {
    if (!line.is_object() || line.value("clawlineReplay", 0) != Format) {
        throw ReplayError(where + ": not a Clawline replay");
    }
    if (line.value("version", std::string()) != ReplayVersion()) {
        throw ReplayError(where + ": recorded by version " + line.value("version", std::string("(none)")) +
                          "; this is " + ReplayVersion());
    }
    ReplayStart start;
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
    if (start.screen.x < 1 || start.screen.y < 1 || !start.save.is_object()) {
        throw ReplayError(where + ": the start's screen or saved data is malformed");
    }
    return start;
}

} // namespace

std::string ReplayVersion() {
    return Version;
}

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
        const bool whole = !in.eof(); // the last line of a killed game's replay may stop mid-way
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
            if (replay.inputs.size() > 1 &&
                replay.inputs.back().step < replay.inputs[replay.inputs.size() - 2].step) {
                throw ReplayError(where + ": an input goes back in time");
            }
        }
    }
    if (!started) {
        throw ReplayError("The replay " + path + " is empty");
    }
    if (!replay.inputs.empty()) {
        replay.endStep = std::max(replay.endStep, replay.inputs.back().step);
    }
    return replay;
}

void Replay::ApplyTo(RunOptions& options) const {
    options.headless = true;
    options.fps = engine::Engine::StepsPerSecond; // a step a frame: the steps are the replay's
    options.seed = start.seed;
    options.windowSize = start.screen;
    options.language = start.language;
    options.scene = start.scene;
    if (options.until.empty() && !options.frames) {
        options.frames = static_cast<long>(endStep);
    }
}

ReplayStart ReplayStart::ReadFrom(const std::string& dataDir) {
    ReplayStart start;
    start.save = ReadPreferences((std::filesystem::path(dataDir) / StoreFile).string());
    std::ifstream outbox(std::filesystem::path(dataDir) / OutboxFile);
    for (std::string text; std::getline(outbox, text);) {
        const json report = json::parse(text, nullptr, false);
        if (report.is_object() && report.contains("sequence") && report["sequence"].is_number_unsigned()) {
            start.outboxSequence = std::max(start.outboxSequence, report["sequence"].get<std::uint64_t>());
        }
    }
    return start;
}

void Replay::WriteSave(const std::string& dataDir) const {
    // The reports of the replay follow the recorded game's numbering.
    std::filesystem::create_directories(dataDir);
    std::ofstream(std::filesystem::path(dataDir) / OutboxFile, std::ios::trunc)
        << (start.outboxSequence ? json{{"sequence", start.outboxSequence}}.dump() + "\n" : "");
    engine::PreferenceStore store((std::filesystem::path(dataDir) / StoreFile).string());
    store.DeleteAll();
    for (const auto& [key, value] : start.save.items()) {
        if (value.is_number_integer()) {
            store.SetInt(key, value.get<int>());
        } else if (value.is_number()) {
            store.SetFloat(key, value.get<float>());
        } else if (value.is_string()) {
            store.SetString(key, value.get<std::string>());
        }
    }
}

void ReplayFeed::BeforeStep(engine::Engine& engine) {
    engine::Input& input = engine.GetInput();
    const std::uint64_t step = engine.GetClock().frameCount + 1;
    const glm::dvec2 screen(input.ScreenSize());
    for (; _next < _replay.inputs.size() && _replay.inputs[_next].step <= step; ++_next) {
        const ReplayInput& at = _replay.inputs[_next];
        const json& report = at.report;
        if (const auto p = report.find("p"); p != report.end()) {
            // In doubles, a fraction of the screen gives back the very pixel it was made from.
            const glm::vec2 position((*p)[1].get<double>() * screen.x, (*p)[2].get<double>() * screen.y);
            input.Report((*p)[0].get<int>(), position, (*p)[3].get<bool>(), at.step);
        } else if (const auto k = report.find("k"); k != report.end()) {
            input.ReportKeyPress(*k == "F1" ? engine::Key::F1 : engine::Key::Backquote);
        } else if (const auto f = report.find("f"); f != report.end()) {
            input.ReportFingersTouching(f->get<int>());
        } else if (const auto size = report.find("screen"); size != report.end()) {
            input.SetScreenSize({(*size)[0].get<int>(), (*size)[1].get<int>()});
        }
    }
}

ReplayRecorder::ReplayRecorder(const std::string& path, ReplayStart start, engine::Engine& engine)
    : _path(path), _engine(engine) {
    std::error_code error;
    if (const std::filesystem::path folder = std::filesystem::path(path).parent_path(); !folder.empty()) {
        std::filesystem::create_directories(folder, error);
    }
    _out.open(path, std::ios::binary | std::ios::trunc);
    if (!_out) {
        throw ReplayError("The replay " + path + " cannot be written");
    }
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
    engine.GetInput().SetReportListener([this](const engine::InputReport& report) { Hear(report); });
    engine::Log::Info("Recording a replay to " + path);
}

ReplayRecorder::~ReplayRecorder() {
    _engine.GetInput().SetReportListener(nullptr);
    WriteEnd();
}

void ReplayRecorder::Update() {
    if (_engine.GetClock().frameCount >= _writtenEnd + StepsBetweenFlushes) {
        WriteEnd();
    }
}

void ReplayRecorder::WriteEnd() {
    _writtenEnd = _engine.GetClock().frameCount;
    Write({{"end", _writtenEnd}});
    _out.flush();
}

void ReplayRecorder::Write(const json& line) {
    _out << line.dump() << '\n';
}

void ReplayRecorder::Hear(const engine::InputReport& report) {
    const std::uint64_t step = report.atStep ? report.atStep : _engine.GetClock().frameCount + 1;
    const glm::dvec2 screen(_engine.GetInput().ScreenSize());
    switch (report.kind) {
    case engine::InputReport::Kind::Pointer:
        // Fractions in doubles, so the pixel they were made from comes back exactly.
        Write(
            {{"s", step},
             {"p", {report.id, report.position.x / screen.x, report.position.y / screen.y, report.pressed}}});
        break;
    case engine::InputReport::Kind::Key:
        Write({{"s", step}, {"k", KeyName(report.key)}});
        break;
    case engine::InputReport::Kind::Fingers:
        Write({{"s", step}, {"f", report.id}});
        break;
    case engine::InputReport::Kind::Screen:
        Write({{"s", step}, {"screen", {report.size.x, report.size.y}}});
        break;
    }
}

} // namespace clawline::app
