#pragma once
// Follows the level cycle of the running game for the harness: which level is played, whether it has ended
// and how, and what happened in it (matches, combos, how near the front toy came to the grinder); and which
// screens were shown, in order.
#include "engine/core/EngineModule.hpp"
#include "engine/core/Event.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace clawline::app {

// What one played level came to.
struct LevelOutcome {
    std::string id;
    bool won = false;
    double seconds = 0.0; // game time from its start to its end
    int matches = 0;
    int combos = 0;               // matches that continued a combo
    double worstFraction = 0.0;   // the furthest any front toy came along the conveyor (1 is the grinder)
    bool stalled = false;         // ran so long without an end that the harness gave it up as lost
    double lastQuarterToys = 0.0; // the toys on the line on average over the last quarter of its time
};

class LevelWatch {
public:
    // Starts listening to the running game's level cycle.
    LevelWatch();

    // Samples the chains; call after every step (LevelWatchModule does).
    void Update();

    bool Started() const noexcept { return _started; }
    bool Completed() const noexcept { return _won.has_value(); }
    std::optional<bool> Won() const noexcept { return _won; }
    // The level now played (or last played).
    const LevelOutcome& Current() const noexcept { return _current; }
    // Levels whose end the game has announced, in order.
    const std::vector<LevelOutcome>& Ended() const noexcept { return _ended; }
    // The keys of the frames that finished opening, in order.
    const std::vector<std::string>& FramesOpened() const noexcept { return _framesOpened; }
    // Notes that the harness gives the level now played up as stalled.
    void MarkStalled() noexcept { _current.stalled = true; }
    // Matches over the whole run.
    int TotalMatches() const noexcept { return _totalMatches; }

    // A frame of the UI and where it stands: "opening", "open", "closing" or "closed".
    struct FrameStatus {
        std::string key;
        std::string kind; // "panel", "popup" or "overlay"
        std::string status;
    };
    // Every frame of the UI manager, in the order found.
    std::vector<FrameStatus> Frames() const;

private:
    struct TrackedFrame {
        FrameStatus status;
        engine::Subscription openStarted, opened, closeStarted, closed;
    };
    void OnLevelStarted();
    template <typename Frame>
    void TrackFrames(const char* kind, const Frame* current);
    void OnDecided(bool won);

    LevelOutcome _current;
    std::vector<LevelOutcome> _ended;
    bool _started = false;
    std::optional<bool> _won;
    double _startTime = 0.0;
    std::vector<std::pair<double, int>> _toysOnTheLine; // (seconds into the level, toys) every frame
    int _totalMatches = 0;
    engine::Subscription _levelStarted;
    engine::Subscription _sceneRestarted, _sceneChanged;
    engine::Subscription _levelEnded;
    engine::Subscription _completed;
    engine::Subscription _broken;
    engine::Subscription _combo;
    std::vector<std::string> _framesOpened;
    std::vector<const void*> _openedBeforeListening; // written down early; their opened event is not news
    engine::Subscription _panelOpened, _popupOpened, _overlayOpened;
    std::vector<std::unique_ptr<TrackedFrame>> _frames;
    const void* _level = nullptr; // the level object played, compared only: it may be gone
};

// A run's level watch, sampled after every simulation step, so a window, the harness and a replay see the
// same levels whatever their frame rates.
class LevelWatchModule final : public engine::EngineModule {
public:
    LevelWatch watch;
    void AfterStep() override { watch.Update(); }
};

} // namespace clawline::app
