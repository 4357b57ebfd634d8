#pragma once
// Stands in for the publisher's analytics SDK. It offers what the game uses of the real one: a game-started
// report, a game-finished report, and the notification that its start-up (consent dialog included) has
// finished, carrying the advertising and analytics consent. The notification comes a configurable time after
// the engine starts, counted on the engine's real-time clock so that headless runs are the same every time.
// Reports go to an outbox: kept in memory for tests and, when a path is set, appended to a JSON-lines file
// (one report per line) that QA can read after a run. A file that cannot be written (a read-only folder, a
// full disk) never stops the game: its reports wait in memory, said once, and are appended whole once the
// file takes them again.
#include "engine/core/Event.hpp"
#include "engine/time/Time.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace clawline::engine {

struct PublisherSdkSettings {
    // Real seconds from engine start to the initialisation-finished notification.
    float initializationDelay = 1.5f;
    // The JSON-lines outbox file; empty keeps the reports in memory only.
    std::string outboxPath;
    // What the stand-in's consent dialog answers.
    bool advertisingConsent = true;
    bool analyticsConsent = true;
};

// One report as the SDK would send it.
struct PublisherReport {
    std::uint64_t sequence = 0; // 1, 2, 3, ... across the runs that shared the outbox file
    std::string eventName;      // "gameStarted" or "gameFinished"
    int levelNumber = 0;
    std::optional<bool> levelComplete; // game-finished reports only
    std::optional<double> score;       // game-finished reports only
    nlohmann::json properties = nlohmann::json::object();

    // The report as one outbox line's object.
    nlohmann::ordered_json ToJson() const;
};

class PublisherSdk {
public:
    // Opens the outbox file when a path is given (creating its directory, continuing its sequence numbers).
    explicit PublisherSdk(PublisherSdkSettings settings = {});
    // Tries a last time to append the reports still waiting.
    ~PublisherSdk();
    PublisherSdk(const PublisherSdk&) = delete;
    PublisherSdk& operator=(const PublisherSdk&) = delete;

    // Reports that a level started.
    void ReportGameStarted(int levelNumber, const nlohmann::json& properties = nlohmann::json::object());
    // Reports that a level ended: completed or not, with its score.
    void ReportGameFinished(bool levelComplete, double score, int levelNumber,
                            const nlohmann::json& properties = nlohmann::json::object());
    // Calls `listener(advertisingConsent, analyticsConsent)` when initialisation finishes; a listener that
    // subscribes after that is called at once.
    [[nodiscard]] Subscription SubscribeInitializationFinished(std::function<void(bool, bool)> listener);

    bool IsInitialized() const noexcept { return _initialized; }
    // Every report of this run, oldest first.
    const std::vector<PublisherReport>& Outbox() const noexcept { return _outbox; }
    const PublisherSdkSettings& Settings() const noexcept { return _settings; }

    // Raises the notification once the delay has passed (the engine calls it every frame), and tries again,
    // once a second, to append the reports the outbox file did not take.
    void Update(const Clock& clock);
    // The reports of this run not yet in the outbox file.
    std::size_t UnwrittenReports() const noexcept { return _unwritten.size(); }

private:
    void Send(PublisherReport report);
    // Appends the waiting reports in one write, or none of them; says once when the file refuses them.
    bool WriteWaiting();

    PublisherSdkSettings _settings;
    std::vector<PublisherReport> _outbox;
    std::vector<std::string> _unwritten; // outbox lines, oldest first
    double _lastTry = 0.0;
    bool _toldUnwritable = false;
    std::uint64_t _lastSequence = 0;
    bool _initialized = false;
    Event<bool, bool> _initializationFinished;
};

} // namespace clawline::engine
