// How the playhead of a tween or sequence moves: startup, callbacks in their order, loops, and the items of a
// sequence driven as the playhead passes them.
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/TweenValues.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace clawline::engine {

using tweening::CoreState;
using tweening::Motion;
using tweening::Request;
using tweening::SequenceItem;
using tweening::Stage;
using tweening::TweenCore;

namespace {

// Where the playhead stood before a move.
struct Mark {
    float elapsed = 0.f;
    int loops = 0;
    bool complete = false;
};

constexpr float Before = -std::numeric_limits<float>::infinity(); // the playhead has not entered the loop

// A callback may have killed the tween, or asked for it to complete once the update is over.
bool Stopped(const TweenCore& core) noexcept {
    return core.state != CoreState::Alive || core.head.request != Request::None;
}

bool Fire(TweenCore& core, const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
    return !Stopped(core);
}

int CompletedLoops(const TweenCore& core) noexcept {
    if (core.motion.duration <= 0.f) {
        return core.head.complete ? 1 : 0;
    }
    const int count = core.motion.EffectiveLoops();
    const int done = static_cast<int>(std::floor(core.head.elapsed / core.motion.duration));
    return count < 0 ? done : std::min(done, count);
}

// The position on the eased timeline of a sequence for a playhead `position` into one of its loops.
float SequenceTime(const TweenCore& sequence, float position, bool backward) noexcept {
    if (std::isinf(position)) {
        return backward ? -position : position;
    }
    const float t = sequence.motion.duration > 0.f ? position / sequence.motion.duration : 1.f;
    return EaseValue(sequence.motion.ease, backward ? 1.f - t : t) * sequence.motion.duration;
}

// Moves the playhead to `to` (clamped to the tween's length) and counts the loops it has finished.
void MoveHead(TweenCore& core, float to) noexcept {
    const float total = core.motion.TotalDuration();
    core.head.elapsed = std::clamp(to, 0.f, total);
    core.head.complete = std::isfinite(total) && core.head.elapsed >= total;
    core.head.completedLoops = CompletedLoops(core);
}

// Writes the value of a tween at its playhead: odd loops of a yoyo run backward, incremental ones add up.
void WriteAtHead(TweenCore& core) {
    const Motion& motion = core.motion;
    const auto [loop, position] = tweening::SplitLoops(core, core.head.elapsed);
    const float t = motion.duration > 0.f ? position / motion.duration : 1.f;
    const bool backward = motion.loopType == LoopType::Yoyo && loop % 2 == 1;
    tweening::WriteValue(core, backward ? 1.f - t : t, motion.loopType == LoopType::Incremental ? loop : 0);
}

// OnStart once in the tween's life, then OnPlay once after each Play; false when a callback stopped it.
bool Announce(TweenCore& core) {
    if (core.head.stage != Stage::Announced) {
        core.head.stage = Stage::Announced;
        if (!Fire(core, core.motion.onStart)) {
            return false;
        }
    }
    if (!core.head.playFired) {
        core.head.playFired = true;
        return Fire(core, core.motion.onPlay);
    }
    return true;
}

// OnUpdate, OnStepComplete for each loop finished since `before`, then OnComplete on reaching the end.
void Report(TweenCore& core, const Mark& before, bool fromComplete) {
    if (!Fire(core, core.motion.onUpdate)) {
        return;
    }
    for (int i = before.loops; !fromComplete && i < core.head.completedLoops; ++i) {
        if (!Fire(core, core.motion.onStepComplete)) {
            return;
        }
    }
    if (core.head.complete && !before.complete) {
        Fire(core, core.motion.onComplete);
    }
}

} // namespace

void TweenManager::Goto(TweenCore& core, float to, bool callbacks, bool fromComplete) {
    const bool wasInGoto = core.head.inGoto;
    core.head.inGoto = true;
    GotoInner(core, to, callbacks, fromComplete);
    core.head.inGoto = wasInGoto;
}

void TweenManager::GotoInner(TweenCore& core, float to, bool callbacks, bool fromComplete) {
    if (!core.head.Started() && !Startup(core)) {
        MarkKilled(core, true);
        return;
    }
    if (callbacks && !fromComplete && !Announce(core)) {
        return;
    }
    const Mark before{core.head.elapsed, core.head.completedLoops, core.head.complete};
    MoveHead(core, to);
    if (core.IsSequence()) {
        PlaySequence(core, before.elapsed, callbacks, fromComplete);
    } else {
        WriteAtHead(core);
    }
    if (callbacks && !Stopped(core)) {
        Report(core, before, fromComplete);
    }
}

bool TweenManager::Startup(TweenCore& core) {
    core.head.stage = Stage::Started;
    if (!core.IsSequence()) {
        tweening::StartValues(core);
        return true;
    }
    // An empty sequence has nothing to play and nobody to tell.
    const bool ownCallbacks = core.motion.onStart || core.motion.onPlay || core.motion.onUpdate ||
                              core.motion.onStepComplete || core.motion.onComplete || core.motion.onKill;
    return !core.motion.items.empty() || ownCallbacks;
}

void TweenManager::PlaySequence(TweenCore& sequence, float previous, bool callbacks, bool fromComplete) {
    if (sequence.head.elapsed >= previous) {
        PlayForward(sequence, previous, callbacks, fromComplete);
        return;
    }
    // Set back by an enclosing sequence: rewind and replay silently up to the new playhead.
    RewindItems(sequence);
    sequence.head.freshLoop = true;
    if (sequence.head.elapsed > 0.f) {
        PlayForward(sequence, 0.f, false, false);
    }
}

void TweenManager::PlayForward(TweenCore& sequence, float previous, bool callbacks, bool fromComplete) {
    int fromLoop = 0;
    float from = Before;
    if (!sequence.head.freshLoop) {
        std::tie(fromLoop, from) = tweening::SplitLoops(sequence, previous);
    }
    sequence.head.freshLoop = false;
    const auto [toLoop, to] = tweening::SplitLoops(sequence, sequence.head.elapsed);
    if (toLoop == fromLoop) {
        DriveLoop(sequence, toLoop, from, to, callbacks, fromComplete);
        return;
    }
    DriveLoop(sequence, fromLoop, from, sequence.motion.duration, callbacks, fromComplete);
    for (int loop = fromLoop + 1; loop <= toLoop && !Stopped(sequence); ++loop) {
        if (sequence.motion.loopType != LoopType::Yoyo) {
            RewindItems(sequence);
        }
        DriveLoop(sequence, loop, Before, loop == toLoop ? to : sequence.motion.duration, callbacks,
                  fromComplete);
    }
}

void TweenManager::DriveLoop(TweenCore& sequence, int loop, float from, float to, bool callbacks,
                             bool fromComplete) {
    const bool backward = sequence.motion.loopType == LoopType::Yoyo && loop % 2 == 1;
    const float a = SequenceTime(sequence, from, backward);
    const float b = SequenceTime(sequence, to, backward);
    if (b >= a) {
        DriveForward(sequence, a, b, callbacks, fromComplete);
    } else {
        DriveBackward(sequence, a, b);
    }
}

void TweenManager::DriveForward(TweenCore& sequence, float from, float to, bool callbacks,
                                bool fromComplete) {
    for (std::size_t i = 0; i < sequence.motion.items.size(); ++i) {
        SequenceItem& item = sequence.motion.items[i];
        if (item.start > to) {
            break; // items are kept in start order
        }
        if (item.tween) {
            if (from < item.end) {
                // Past its end the item gets its exact length, so rounding never leaves it short of complete.
                const float local = to >= item.end ? item.tween->motion.TotalDuration() : to - item.start;
                Goto(*item.tween, local, callbacks, fromComplete);
            }
        } else if (callbacks && !fromComplete && from < item.start) {
            Fire(sequence, item.callback);
        }
        if (Stopped(sequence)) {
            return;
        }
    }
}

void TweenManager::DriveBackward(TweenCore& sequence, float from, float to) {
    for (std::size_t i = sequence.motion.items.size(); i-- > 0;) {
        SequenceItem& item = sequence.motion.items[i];
        if (item.tween && from > item.start && to < item.end) {
            Goto(*item.tween, std::clamp(to - item.start, 0.f, item.end - item.start), false, false);
            if (Stopped(sequence)) {
                return;
            }
        }
    }
}

void TweenManager::RewindItems(TweenCore& sequence) {
    // Backwards, so that when two items move the same thing the earlier one's start value wins.
    for (std::size_t i = sequence.motion.items.size(); i-- > 0;) {
        TweenCore* tween = sequence.motion.items[i].tween;
        if (tween && tween->head.Started()) {
            Goto(*tween, 0.f, false, false);
        }
    }
}

} // namespace clawline::engine
