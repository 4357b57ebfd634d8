/*
 * Builds a LevelOutcome for the level being played out of game events and per-step samples. The
 * constructor looks up the UI manager and the level controller once and subscribes to them, so it
 * has to run after they exist. A level start resets the current outcome, Update then adds toy
 * counts and front-toy positions, and OnDecided fixes the time and the closing average. The
 * controller's end event copies that outcome into the list of ended levels. Frame tracking runs
 * beside this and doesn't depend on a level.
 */
#include "app/LevelWatch.hpp"

#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"
#include "game/gamecycle/CustomSceneManager.hpp"
#include "game/gamecycle/LevelManager.hpp"
#include "game/gamecycle/TarqGameController.hpp"
#include "game/toychain/ToyBehaviour.hpp"
#include "game/toychain/ZumaChainBehaviour.hpp"
#include "game/toychain/ZumaSystemManager.hpp"
#include "game/ui/TarqUIManager.hpp"

#include <algorithm>

namespace clawline::app {

template <typename Frame>
void LevelWatch::TrackFrames(const char* kind, const Frame* current) {
    std::vector<Frame*> frames;
    engine::Engine::Current().GetWorld().FindComponents(frames, true);
    for (Frame* frame : frames) {
        // Each record lives on the heap because the four subscriptions keep a pointer to its
        // status. Growing _frames moves the unique_ptrs but not the records, so those pointers
        // stay good. Storing TrackedFrame by value would leave them dangling.
        auto tracked = std::make_unique<TrackedFrame>();
        tracked->status = {frame->ContextKey(), kind, frame == current ? "open" : "closed"};
        FrameStatus* status = &tracked->status;
        tracked->openStarted = frame->OpenStarted.Subscribe([status] { status->status = "opening"; });
        tracked->opened = frame->Opened.Subscribe([status] { status->status = "open"; });
        tracked->closeStarted = frame->CloseStarted.Subscribe([status] { status->status = "closing"; });
        tracked->closed = frame->Closed.Subscribe([status] { status->status = "closed"; });
        _frames.push_back(std::move(tracked));
    }
}

std::vector<LevelWatch::FrameStatus> LevelWatch::Frames() const {
    std::vector<FrameStatus> frames;
    for (const auto& frame : _frames) {
        frames.push_back(frame->status);
    }
    return frames;
}

LevelWatch::LevelWatch() {
    if (game::TarqUIManager* ui = game::TarqUIManager::Instance()) {
        TrackFrames<game::TarqPanelBase>("panel", ui->CurrentPanel());
        TrackFrames<game::TarqPopupBase>("popup", ui->CurrentPopup());
        TrackFrames<game::TarqOverlayBase>("overlay", ui->CurrentOverlay());
        // One generic lambda serves panels, popups and overlays. A frame noted early is struck off
        // at its first opened event, so its next opening is logged again like that of other
        // frames.
        const auto opened = [this](const auto& frame) {
            const auto early =
                std::find(_openedBeforeListening.begin(), _openedBeforeListening.end(), &frame);
            if (early != _openedBeforeListening.end()) {
                _openedBeforeListening.erase(early); // already written down
                return;
            }
            _framesOpened.push_back(frame.ContextKey());
        };
        _panelOpened = ui->PanelOpened.Subscribe(opened);
        _popupOpened = ui->PopupOpened.Subscribe(opened);
        _overlayOpened = ui->OverlayOpened.Subscribe(opened);
        // Start-up opens its loading screen (or the in-game panel) before the harness listens.
        if (const game::TarqPanelBase* panel = ui->CurrentPanel()) {
            _framesOpened.push_back(panel->ContextKey());
            _openedBeforeListening.push_back(panel);
        }
        if (const game::TarqOverlayBase* overlay = ui->CurrentOverlay()) {
            _framesOpened.push_back(overlay->ContextKey());
            _openedBeforeListening.push_back(overlay);
        }
    }
    game::TarqGameController* controller = game::TarqGameController::Instance();
    // Without a controller the frames are still followed, but no level, match or combo is counted.
    if (!controller) {
        return;
    }
    _levelStarted =
        controller->LevelStarted.Subscribe([this](game::TarqLevelBehaviourBase&) { OnLevelStarted(); });
    // A new scene holds a level that has not started: it starts with its start report, some frames later.
    _sceneRestarted =
        game::CustomSceneManager::RestartSceneCompleted().Subscribe([this] { _started = false; });
    _sceneChanged = game::CustomSceneManager::SceneChanged().Subscribe([this] { _started = false; });
    // The end event has the last word on won. The outcome is copied here, so matches counted later
    // change _current and the run's total but not the entry in _ended.
    _levelEnded = controller->LevelEnded.Subscribe([this](game::TarqLevelBehaviourBase*, bool won) {
        _current.won = won;
        _ended.push_back(_current);
    });
    // A run taken out by a match (not by the claw) breaks its chain with the front part pulled back.
    _broken = game::ZumaChainBehaviour::BrokenIntoChains().Subscribe(
        [this](game::ZumaChainBehaviour&, const game::ToyList&, const game::ToyList&, bool byMatch) {
            // Counted until the level object goes: a reaction may still pack toys after the level ended.
            const game::LevelManager* levels = game::LevelManager::Instance();
            if (byMatch && _started && _level && levels && levels->LevelBehaviour() == _level) {
                ++_current.matches;
                ++_totalMatches;
            }
        });
    if (controller->CurrentLevel()) {
        OnLevelStarted(); // booted into the gameplay scene: the level started before the harness listened
    }
}

// Clears what belongs to one level and keeps the run-wide match total. Completed and ComboUpdated
// are subscribed anew at each start, on the level and chain manager present at that moment.
void LevelWatch::OnLevelStarted() {
    _started = true;
    _won.reset();
    _current = {};
    _toysOnTheLine.clear();
    _startTime = engine::Time::GameTime();
    if (game::LevelManager* levels = game::LevelManager::Instance()) {
        if (game::GameSpecificLevelBehaviour* level = levels->LevelBehaviour()) {
            _level = level;
            _current.id = level->LevelSpecification.LevelName;
            _completed = level->Completed.Subscribe([this](bool won) { OnDecided(won); });
        }
    }
    if (game::ZumaSystemManager* chains = game::ZumaSystemManager::Instance()) {
        _combo = chains->ComboUpdated.Subscribe([this](glm::vec3, int, bool) { ++_current.combos; });
    }
}

void LevelWatch::OnDecided(bool won) {
    // This tests whether a result is there, not whether it is a win: a stored false also counts as
    // decided. The first result stands and later reports are ignored.
    if (_won) {
        return;
    }
    _won = won;
    _current.won = won;
    _current.seconds = engine::Time::GameTime() - _startTime;
    double sum = 0.0;
    int samples = 0;
    for (const auto& [seconds, toys] : _toysOnTheLine) {
        // With a level of 80 seconds, samples from second 60 on count. Toy counts of 30, 20 and 10
        // in that span average to 20; with no sample the average stays 0 instead of dividing by
        // zero.
        if (seconds >= 0.75 * _current.seconds) {
            sum += toys;
            ++samples;
        }
    }
    _current.lastQuarterToys = samples > 0 ? sum / samples : 0.0;
}

// Sampling stops at the decision, so toys moving during the end sequence change neither the worst
// fraction nor the average.
void LevelWatch::Update() {
    const game::ZumaSystemManager* chains = game::ZumaSystemManager::Instance();
    if (!chains || !_started || _won) {
        return;
    }
    int toys = 0;
    for (const auto& chain : chains->ToyChains()) {
        toys += chain->ChainLength();
        if (const game::ToyBehaviour* front = chain->FrontMostToy()) {
            _current.worstFraction = std::max(_current.worstFraction, front->PathPositionInPercentage());
        }
    }
    _toysOnTheLine.emplace_back(engine::Time::GameTime() - _startTime, toys);
    if (!_won) {
        _current.seconds = engine::Time::GameTime() - _startTime;
    }
}

} // namespace clawline::app
