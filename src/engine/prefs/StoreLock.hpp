#pragma once
// One game at a time on a data folder: two games saving into one store would each overwrite the other's
// progress. The lock is the kernel's (flock on "<store>.lock"), so a crashed or killed game never blocks the
// next one. Stores of one process on the same file share the lock.
#include <memory>
#include <stdexcept>
#include <string>

namespace clawline::engine {

// Another running game holds the store.
class StoreInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StoreLock {
public:
    // Locks the store at `storePath` for this process. Throws StoreInUse naming the store and the process
    // that holds it. A folder the lock file cannot be made in (read-only) gets no lock: nothing can be saved
    // there by any game.
    static std::shared_ptr<StoreLock> Take(const std::string& storePath);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

private:
    StoreLock(int descriptor, int owner) : _descriptor(descriptor), _owner(owner) {}

    int _descriptor;
    // The process that took it (a forked child takes its own); a browser has no locks to own.
    [[maybe_unused]] int _owner;
};

} // namespace clawline::engine
