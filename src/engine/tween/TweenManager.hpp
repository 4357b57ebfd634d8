#pragma once
// Runs every tween and sequence of the engine: normal ones after the components' Update and the routines,
// late ones after LateUpdate, in creation order. Cores live in a pool of stable slots, so building a tween
// may allocate but a steady frame of running tweens never does.
//
// We write this ourselves because the game's timings (the toys' insertion, the claw, the boxes, the panels)
// depend on exact sequence semantics that no packaged C++ tween library offers.
#include "engine/core/EngineModule.hpp"
#include "engine/tween/TweenCore.hpp"

#include <memory>
#include <random>
#include <vector>

namespace clawline::engine {

class TweenManager final : public EngineModule {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the running engine, or null when there is none.
    static TweenManager* Find() noexcept;
    // The manager of the running engine; throws InvalidOperationException when there is none.
    static TweenManager& Get();

    // Plays the normal tweens (after the components' Update and the routines).
    void Update() override;
    // Plays the late tweens (after the components' LateUpdate).
    void LateUpdate() override;

    // A new playing core of the given kind, updated from the next tween update on.
    tweening::TweenCore& Create(tweening::ValueKind kind);
    // The live core a handle names, or null when its tween has ended.
    tweening::TweenCore* Resolve(TweenId id) noexcept;

    // Stops a tween; with `complete` it first jumps to its end (endless tweens are only killed).
    void Kill(tweening::TweenCore& core, bool complete);
    // Jumps a tween to its end, firing OnUpdate and OnComplete, then kills it.
    void Complete(tweening::TweenCore& core);
    // Kills every tween and sequence.
    void KillAll(bool complete);
    void Pause(tweening::TweenCore& core);
    void Play(tweening::TweenCore& core);

    // Sequence building; each is ignored with a warning once the sequence has started.
    void Insert(tweening::TweenCore& sequence, float at, tweening::TweenCore& tween);
    void Prepend(tweening::TweenCore& sequence, tweening::TweenCore& tween);
    void InsertCallback(tweening::TweenCore& sequence, float at, std::function<void()> callback);
    void AppendInterval(tweening::TweenCore& sequence, float interval);
    void PrependInterval(tweening::TweenCore& sequence, float interval);

    // A uniform number in [0, 1) from the manager's seeded generator (shakes are the same on every run).
    float Random01() noexcept;

private:
    void RunPhase(UpdateType type);
    void UpdateOne(tweening::TweenCore& core, float scaledDt, float unscaledDt);
    void FinishUpdate(tweening::TweenCore& core);
    bool CompleteNow(tweening::TweenCore& core);
    void MarkKilled(tweening::TweenCore& core, bool withCallbacks);
    void FlushKills();
    void Compact();
    void Free(tweening::TweenCore& core);
    bool CanBuild(const tweening::TweenCore& sequence) const;

    // Playback (TweenPlayback.cpp).
    void Goto(tweening::TweenCore& core, float to, bool callbacks, bool fromComplete);
    void GotoInner(tweening::TweenCore& core, float to, bool callbacks, bool fromComplete);
    bool Startup(tweening::TweenCore& core);
    void PlaySequence(tweening::TweenCore& sequence, float previous, bool callbacks, bool fromComplete);
    void PlayForward(tweening::TweenCore& sequence, float previous, bool callbacks, bool fromComplete);
    void DriveLoop(tweening::TweenCore& sequence, int loop, float from, float to, bool callbacks,
                   bool fromComplete);
    void DriveForward(tweening::TweenCore& sequence, float from, float to, bool callbacks, bool fromComplete);
    void DriveBackward(tweening::TweenCore& sequence, float from, float to);
    void RewindItems(tweening::TweenCore& sequence);

    std::vector<std::unique_ptr<tweening::TweenCore>> _pool;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<tweening::TweenCore*> _active; // creation order; nested and dead cores leave at compaction
    std::vector<tweening::TweenCore*> _killed; // waiting for their OnKill
    int _depth = 0;                            // > 0 while tweens are being played or killed
    bool _needsCompaction = false;
    std::mt19937 _random;
};

} // namespace clawline::engine
