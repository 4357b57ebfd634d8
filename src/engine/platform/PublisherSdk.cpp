/*
 * Numbers each report, appends it to an optional JSON-lines file and keeps it in memory. The
 * constructor first scans the file for its highest sequence number, and both report methods then
 * fill a PublisherReport and hand it to Send, which assigns the next number. Separately, Update
 * watches the real-time clock and raises the consent notification once; the _initialized flag it
 * sets decides whether a new listener is also called on the spot.
 */
#include "engine/platform/PublisherSdk.hpp"

#include "engine/core/Log.hpp"
#include "engine/resources/JsonText.hpp"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace clawline::engine {
namespace {

// The highest sequence number already in the outbox file; lines that do not read are skipped.
std::uint64_t LastSequenceIn(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::uint64_t last = 0;
    for (std::string line; std::getline(file, line);) {
        std::string error;
        // A line that fails to parse becomes a JSON null, which the is_object test below turns
        // away.
        const nlohmann::json report = ParseJsonText(line, error).value_or(nullptr);
        if (report.is_object() && report.contains("sequence") && report["sequence"].is_number_unsigned()) {
            // Takes the maximum, not the last line's value: sequences 3, 7, 5 give 7.
            last = std::max(last, report["sequence"].get<std::uint64_t>());
        }
    }
    return last;
}

} // namespace

nlohmann::ordered_json PublisherReport::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["sequence"] = sequence;
    json["event"] = eventName;
    json["levelNumber"] = levelNumber;
    // Both branches are wrapped in the JSON type so that an absent value is written as null and
    // the key is present in every line.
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
        // A failure here is not acted on; a directory that is still missing makes the open below
        // throw.
        std::filesystem::create_directories(path.parent_path(), error);
    }
    _lastSequence = LastSequenceIn(path);
    // Append mode creates a missing file and leaves existing lines untouched.
    if (!std::ofstream(path, std::ios::app)) {
        throw std::runtime_error("The publisher SDK outbox cannot be written: " + path.string());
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
    // A late listener is called here and also subscribed, yet hears the result once, because
    // Update never raises the event again.
    if (_initialized) {
        listener(_settings.advertisingConsent, _settings.analyticsConsent);
    }
    return _initializationFinished.Subscribe(std::move(listener));
}

void PublisherSdk::Update(const Clock& clock) {
    if (_initialized || clock.realTime < _settings.initializationDelay) {
        return;
    }
    // Set before raising, so listeners already see IsInitialized() as true.
    _initialized = true;
    _initializationFinished.Raise(_settings.advertisingConsent, _settings.analyticsConsent);
}

void PublisherSdk::Send(PublisherReport report) {
    // Increments first: after a file ending at 7 the next report is 8, and with no earlier reports
    // the first is 1.
    report.sequence = ++_lastSequence;
    if (!_settings.outboxPath.empty()) {
        std::ofstream file(_settings.outboxPath, std::ios::app);
        file << report.ToJson().dump() << '\n';
        // Flushing pushes the line out now, so that a failed write shows in the stream state
        // tested next.
        file.flush();
        if (!file) {
            Log::Error("The publisher SDK outbox could not be written: " + _settings.outboxPath);
        }
    }
    // Kept even when the file write failed, which is logged but not thrown.
    _outbox.push_back(std::move(report));
}

} // namespace clawline::engine
