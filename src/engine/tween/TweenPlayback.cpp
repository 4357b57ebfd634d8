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
using tweening::SequenceItem;
using tweening::TweenCore;

namespace {

constexpr float Before = -std::numeric_limits<float>::infinity(); // the playhead has not entered the loop

// A callback may have killed the tween, or asked for it to complete once the update is over.
bool Stopped(const TweenCore& core) noexcept {
    return core.state != CoreState::Alive || core.completeRequested;
}

bool Fire(TweenCore& core, const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
    return !Stopped(core);
}

int CompletedLoops(const TweenCore& core) noexcept {
    if (core.duration <= 0.f) {
        return core.complete ? 1 : 0;
    }
    const int count = core.EffectiveLoops();
    const int done = static_cast<int>(std::floor(core.elapsed / core.duration));
    return count < 0 ? done : std::min(done, count);
}

// The position on the eased timeline of a sequence for a playhead `position` into one of its loops.
float SequenceTime(const TweenCore& sequence, float position, bool backward) noexcept {
    if (std::isinf(position)) {
        return backward ? -position : position;
    }
    const float t = sequence.duration > 0.f ? position / sequence.duration : 1.f;
    return EaseValue(sequence.ease, backward ? 1.f - t : t) * sequence.duration;
}

} // namespace

void TweenManager::Goto(TweenCore& core, float to, bool callbacks, bool fromComplete) {
    const bool wasInGoto = core.inGoto;
    core.inGoto = true;
    GotoInner(core, to, callbacks, fromComplete);
    core.inGoto = wasInGoto;
}

void TweenManager::GotoInner(TweenCore& core, float to, bool callbacks, bool fromComplete) {
    if (!core.startupDone) {
        core.startupDone = true;
        if (!Startup(core)) {
            MarkKilled(core, true);
            return;
        }
    }
    if (callbacks && !fromComplete) {
        if (!core.startFired) {
            core.startFired = true;
            if (!Fire(core, core.onStart)) {
                return;
            }
        }
        if (!core.playFired) {
            core.playFired = true;
            if (!Fire(core, core.onPlay)) {
                return;
            }
        }
    }
    const float previous = core.elapsed;
    const int previousLoops = core.completedLoops;
    const bool wasComplete = core.complete;
    const float total = core.TotalDuration();
    core.elapsed = std::clamp(to, 0.f, total);
    core.complete = std::isfinite(total) && core.elapsed >= total;
    core.completedLoops = CompletedLoops(core);

    if (core.IsSequence()) {
        PlaySequence(core, previous, callbacks, fromComplete);
    } else {
        const auto [loop, position] = tweening::SplitLoops(core, core.elapsed);
        const float t = core.duration > 0.f ? position / core.duration : 1.f;
        const bool backward = core.loopType == LoopType::Yoyo && loop % 2 == 1;
        tweening::WriteValue(core, backward ? 1.f - t : t, core.loopType == LoopType::Incremental ? loop : 0);
    }
    if (!callbacks || Stopped(core) || !Fire(core, core.onUpdate)) {
        return;
    }
    if (!fromComplete) {
        for (int i = previousLoops; i < core.completedLoops; ++i) {
            if (!Fire(core, core.onStepComplete)) {
                return;
            }
        }
    }
    if (core.complete && !wasComplete) {
        Fire(core, core.onComplete);
    }
}

bool TweenManager::Startup(TweenCore& core) {
    if (!core.IsSequence()) {
        tweening::StartValues(core);
        return true;
    }
    // An empty sequence has nothing to play and nobody to tell.
    const bool ownCallbacks =
        core.onStart || core.onPlay || core.onUpdate || core.onStepComplete || core.onComplete || core.onKill;
    return !core.items.empty() || ownCallbacks;
}

void TweenManager::PlaySequence(TweenCore& sequence, float previous, bool callbacks, bool fromComplete) {
    if (sequence.elapsed >= previous) {
        PlayForward(sequence, previous, callbacks, fromComplete);
        return;
    }
    // Set back by an enclosing sequence: rewind and replay silently up to the new playhead.
    RewindItems(sequence);
    sequence.freshLoop = true;
    if (sequence.elapsed > 0.f) {
        PlayForward(sequence, 0.f, false, false);
    }
}

void TweenManager::PlayForward(TweenCore& sequence, float previous, bool callbacks, bool fromComplete) {
    int fromLoop = 0;
    float from = Before;
    if (!sequence.freshLoop) {
        std::tie(fromLoop, from) = tweening::SplitLoops(sequence, previous);
    }
    sequence.freshLoop = false;
    const auto [toLoop, to] = tweening::SplitLoops(sequence, sequence.elapsed);
    if (toLoop == fromLoop) {
        DriveLoop(sequence, toLoop, from, to, callbacks, fromComplete);
        return;
    }
    DriveLoop(sequence, fromLoop, from, sequence.duration, callbacks, fromComplete);
    for (int loop = fromLoop + 1; loop <= toLoop && !Stopped(sequence); ++loop) {
        if (sequence.loopType != LoopType::Yoyo) {
            RewindItems(sequence);
        }
        DriveLoop(sequence, loop, Before, loop == toLoop ? to : sequence.duration, callbacks, fromComplete);
    }
}

void TweenManager::DriveLoop(TweenCore& sequence, int loop, float from, float to, bool callbacks,
                             bool fromComplete) {
    const bool backward = sequence.loopType == LoopType::Yoyo && loop % 2 == 1;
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
    for (std::size_t i = 0; i < sequence.items.size(); ++i) {
        SequenceItem& item = sequence.items[i];
        if (item.start > to) {
            break; // items are kept in start order
        }
        if (item.tween) {
            if (from < item.end) {
                // Past its end the item gets its exact length, so rounding never leaves it short of complete.
                const float local = to >= item.end ? item.tween->TotalDuration() : to - item.start;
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
    for (std::size_t i = sequence.items.size(); i-- > 0;) {
        SequenceItem& item = sequence.items[i];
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
    for (std::size_t i = sequence.items.size(); i-- > 0;) {
        TweenCore* tween = sequence.items[i].tween;
        if (tween && tween->startupDone) {
            Goto(*tween, 0.f, false, false);
        }
    }
}

} // namespace clawline::engine
