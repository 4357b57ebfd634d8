#pragma once
// Owns the running routines and resumes each when its wait is over.
#include "engine/core/Object.hpp"
#include "engine/routine/Routine.hpp"

#include <vector>

namespace clawline::engine {

struct Clock;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine until its first wait and keeps it if it has not ended.
    RoutineHandle Start(Routine routine, ObjectHandle owner);
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(ObjectHandle owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    // Resumes routines waiting on frames, time or conditions (after the updates of a frame).
    void ResumeAfterUpdate(const Clock& clock);
    // Resumes routines waiting for the end of the frame.
    void ResumeAtEndOfFrame(const Clock& clock);

private:
    struct Entry {
        std::uint64_t id;
        Routine::Handle handle;
        ObjectHandle owner;
        bool stopped;
    };

    void ResumeWhere(const Clock& clock, bool endOfFrame);
    void Resume(std::size_t index);
    void Collect();

    std::vector<Entry> _entries;
    std::uint64_t _lastId = 0;
    int _resumeDepth = 0;
};

} // namespace clawline::engine
