/*
 * Numbers each report, keeps it in memory and, when an outbox path is set, appends it as a JSON
 * line to a file. Both report methods fill a record and pass it to Send, which queues its line and
 * tries to write at once. Lines the file refuses stay queued; later sends, Update and the
 * destructor try them again. Numbering continues from the highest number found in the file, so the
 * constructor reads it before anything is sent.
 */
#include "engine/platform/PublisherSdk.hpp"

#include "engine/core/Log.hpp"
#include "engine/resources/JsonText.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace clawline::engine {
namespace {

// The highest sequence number already in the outbox file; lines that do not read are skipped.
std::uint64_t LastSequenceIn(const std::filesystem::path& path) {
    // A missing file yields no lines, so the result is 0 and the first report gets number 1.
    std::ifstream file(path);
    std::uint64_t last = 0;
    for (std::string line; std::getline(file, line);) {
        std::string error;
        // A line that fails to parse becomes JSON null, which the object test below turns away.
        const nlohmann::json report = ParseJsonText(line, error).value_or(nullptr);
        if (report.is_object() && report.contains("sequence") && report["sequence"].is_number_unsigned()) {
            // Takes the maximum, not the last line's number, so lines out of order such as 7, 9, 8
            // still give 9.
            last = std::max(last, report["sequence"].get<std::uint64_t>());
        }
    }
    return last;
}

constexpr double RetrySeconds = 1.0;

// Appends `text` whole, or leaves the file as it was; the error's text when it cannot.
std::optional<std::string> AppendWhole(const std::string& path, const std::string& text) {
    // The open creates a missing file, so even an empty text tests whether the path can be
    // written.
    const int file = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) {
        return std::strerror(errno);
    }
    struct stat before {};
    fstat(file, &before);
    const ssize_t written = write(file, text.data(), text.size());
    // Saved here because ftruncate and close may change errno before the message is made.
    const int error = errno;
    if (written == static_cast<ssize_t>(text.size())) {
        close(file);
        return std::nullopt;
    }
    // Half a line would be a report that reads as nothing, or two glued together.
    [[maybe_unused]] const int cut = ftruncate(file, before.st_size);
    close(file);
    return written < 0 ? std::strerror(error) : "the disk took only part of it";
}

} // namespace

// The ordered type keeps the keys in the order they are set here. Both optional keys are always
// present: a gameStarted report carries null for levelComplete and score.
nlohmann::ordered_json PublisherReport::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["sequence"] = sequence;
    json["event"] = eventName;
    json["levelNumber"] = levelNumber;
    json["levelComplete"] =
        levelComplete ? nlohmann::ordered_json(*levelComplete) : nlohmann::ordered_json(nullptr);
    json["score"] = score ? nlohmann::ordered_json(*score) : nlohmann::ordered_json(nullptr);
    json["properties"] = nlohmann::ordered_json(properties);
    return json;
}

PublisherSdk::PublisherSdk(PublisherSdkSettings settings) : _settings(std::move(settings)) {
    if (_settings.outboxPath.empty()) {
        return;
    }
    const std::filesystem::path path(_settings.outboxPath);
    std::error_code error;
    if (path.has_parent_path()) {
        // With an error code this does not throw; a directory that could not be made shows up when
        // the write below fails to open the file.
        std::filesystem::create_directories(path.parent_path(), error);
    }
    _lastSequence = LastSequenceIn(path);
    WriteWaiting(); // says at start when the file cannot be written
}

PublisherSdk::~PublisherSdk() {
    if (!WriteWaiting()) {
        Log::Error(std::to_string(_unwritten.size()) + " analytics reports never reached the outbox " +
                   _settings.outboxPath + " and are lost with the game's end");
    }
}

void PublisherSdk::ReportGameStarted(int levelNumber, const nlohmann::json& properties) {
    PublisherReport report;
    report.eventName = "gameStarted";
    report.levelNumber = levelNumber;
    report.properties = properties;
    Send(std::move(report));
}

void PublisherSdk::ReportGameFinished(bool levelComplete, double score, int levelNumber,
                                      const nlohmann::json& properties) {
    PublisherReport report;
    report.eventName = "gameFinished";
    report.levelNumber = levelNumber;
    report.levelComplete = levelComplete;
    report.score = score;
    report.properties = properties;
    Send(std::move(report));
}

Subscription PublisherSdk::SubscribeInitializationFinished(std::function<void(bool, bool)> listener) {
    if (_initialized) {
        // The notification is raised only once, so a late listener would otherwise never hear it.
        listener(_settings.advertisingConsent, _settings.analyticsConsent);
    }
    return _initializationFinished.Subscribe(std::move(listener));
}

void PublisherSdk::Update(const Clock& clock) {
    // Only tries made here move _lastTry: after one at 5.0 s, the next comes at the first update
    // from 6.0 s on.
    if (!_unwritten.empty() && clock.realTime >= _lastTry + RetrySeconds) {
        _lastTry = clock.realTime;
        WriteWaiting();
    }
    if (_initialized || clock.realTime < _settings.initializationDelay) {
        return;
    }
    // Set before raising, so listeners already see the SDK as initialised.
    _initialized = true;
    _initializationFinished.Raise(_settings.advertisingConsent, _settings.analyticsConsent);
}

void PublisherSdk::Send(PublisherReport report) {
    // Incremented first: with 41 as the highest number in the file, this report gets 42.
    report.sequence = ++_lastSequence;
    if (!_settings.outboxPath.empty()) {
        // The line must be made before the report is moved into _outbox below.
        _unwritten.push_back(report.ToJson().dump() + '\n');
        WriteWaiting();
    }
    _outbox.push_back(std::move(report));
}

bool PublisherSdk::WriteWaiting() {
    if (_settings.outboxPath.empty()) {
        return true;
    }
    std::string lines;
    // Joins the lines oldest first, so reports that waited reach the file ahead of newer ones.
    for (const std::string& line : _unwritten) {
        lines += line;
    }
    const std::optional<std::string> error = AppendWhole(_settings.outboxPath, lines);
    if (error) {
        if (!_toldUnwritable) {
            _toldUnwritable = true;
            Log::Warning("The analytics outbox " + _settings.outboxPath + " cannot be written (" + *error +
                         "); its reports are kept in memory and written when it can be");
        }
        return false;
    }
    // Cleared only after a whole append, so a failed try loses nothing and a later one repeats
    // nothing.
    _unwritten.clear();
    if (_toldUnwritable) {
        // Resetting this lets a later failure be logged again.
        _toldUnwritable = false;
        Log::Info("The analytics reports kept in memory are written to " + _settings.outboxPath + " now");
    }
    return true;
}

} // namespace clawline::engine
