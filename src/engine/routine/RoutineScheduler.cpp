/*
 * Runs a routine to its first wait when it is started, then resumes it in later passes once the
 * innermost routine of its chain has finished waiting. BeginWait records that wait on the promise,
 * and the passes test it against the clock. Stopping only marks an entry; Collect destroys the
 * marked frames once no routine is running, because routines may start and stop others while they
 * run.
 */
#include "engine/routine/RoutineScheduler.hpp"

#include "engine/core/Log.hpp"
#include "engine/time/Time.hpp"

#include <algorithm>

namespace clawline::engine {
namespace {

bool WaitIsOver(const WaitState& wait, const Clock& clock, bool endOfFrame) {
    // EndOfFrame waits skip the frame check below, so one begun during a frame's updates can end
    // in that same frame.
    if (endOfFrame) {
        return wait.kind == WaitKind::EndOfFrame;
    }
    if (clock.frameCount <= wait.setOnFrame) {
        return false;
    }
    // Ten steps of 0.1 add up to 0.9999999999999999 in a double, which still ends a wait until
    // 1.0.
    constexpr double tolerance = 1e-9; // summed frame times must not miss a wait by a rounding error
    switch (wait.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
        return true;
    case WaitKind::GameSeconds:
        return clock.time + tolerance >= wait.until;
    case WaitKind::RealSeconds:
        return clock.realTime + tolerance >= wait.until;
    case WaitKind::Until:
        return wait.condition && wait.condition();
    case WaitKind::EndOfFrame:
        return false;
    }
    return false;
}

std::string DescribeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace

namespace detail {
void BeginWait(Routine::promise_type& promise, WaitKind kind, double seconds,
               std::function<bool()> condition) {
    const Clock& clock = Time::CurrentClock();
    promise.wait.kind = kind;
    promise.wait.setOnFrame = clock.frameCount;
    promise.wait.condition = std::move(condition);
    // A game wait of 2 seconds begun at time 10 gets 12 here; for the untimed kinds the value is
    // set but not read.
    promise.wait.until = kind == WaitKind::RealSeconds ? clock.realTime + seconds : clock.time + seconds;
    promise.root->leaf = &promise;
}
} // namespace detail

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : _entries) {
        entry.handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectHandle owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    _entries.push_back({++_lastId, handle, owner, false});
    // Taken before the routine runs, since it may start others and raise _lastId.
    const RoutineHandle started{_lastId};
    Resume(_entries.size() - 1);
    Collect();
    return started;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& entry : _entries) {
        if (entry.id == handle.id) {
            entry.stopped = true;
        }
    }
    Collect();
}

void RoutineScheduler::StopAllOwnedBy(ObjectHandle owner) {
    for (Entry& entry : _entries) {
        if (entry.owner == owner) {
            entry.stopped = true;
        }
    }
    Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& entry) { return entry.id == handle.id && !entry.stopped; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& entry) { return !entry.stopped; }));
}

void RoutineScheduler::ResumeAfterUpdate(const Clock& clock) {
    ResumeWhere(clock, false);
}
void RoutineScheduler::ResumeAtEndOfFrame(const Clock& clock) {
    ResumeWhere(clock, true);
}

void RoutineScheduler::ResumeWhere(const Clock& clock, bool endOfFrame) {
    // Routines started during this pass wait for the next one.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = _entries[i];
        if (entry.stopped) {
            continue;
        }
        if (!Object::Resolve(entry.owner)) {
            entry.stopped = true;
            continue;
        }
        if (WaitIsOver(entry.handle.promise().leaf->wait, clock, endOfFrame)) {
            Resume(i);
        }
    }
    Collect();
}

void RoutineScheduler::Resume(std::size_t index) {
    Routine::Handle root = _entries[index].handle;
    auto leaf = Routine::Handle::from_promise(*root.promise().leaf);
    // Cleared before resuming, because the routine may record its next wait on this promise while
    // it runs.
    leaf.promise().wait.kind = WaitKind::None;
    leaf.promise().wait.condition = nullptr;
    // While this is above zero Collect erases nothing, so the index still names this entry
    // afterwards.
    ++_resumeDepth;
    leaf.resume();
    --_resumeDepth;
    // The vector may have grown while the routine ran; find the entry again by position.
    Entry& entry = _entries[index];
    // The root is tested, not the leaf: an inner routine's error is rethrown in its awaiter, so
    // only one that no routine caught arrives here.
    if (root.done()) {
        if (root.promise().error) {
            Log::Error("A routine failed: " + DescribeError(root.promise().error));
        }
        entry.stopped = true;
    }
}

void RoutineScheduler::Collect() {
    if (_resumeDepth > 0) {
        return; // a routine is running: its frame must not be destroyed under it
    }
    // An entry holds a bare handle, so erasing it would leak the frame unless it is destroyed
    // first.
    std::erase_if(_entries, [](Entry& entry) {
        if (entry.stopped) {
            entry.handle.destroy();
        }
        return entry.stopped;
    });
}

} // namespace clawline::engine
