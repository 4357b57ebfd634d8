/*
 * Holds an exclusive kernel lock on a file beside the store for as long as a pointer returned by
 * Take lives. Take first looks in the map of Held for a lock this process already has; failing
 * that it opens and locks the file, writes its pid there and records the lock. That pid serves
 * only the message of StoreInUse, for which HolderOf reads it back.
 */
#include "engine/prefs/StoreLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>

namespace clawline::engine {

#ifdef __EMSCRIPTEN__
std::shared_ptr<StoreLock> StoreLock::Take(const std::string&) {
    return nullptr; // a page's tabs share their store another way
}
#else
namespace {

std::map<std::string, std::weak_ptr<StoreLock>>& Held() {
    static std::map<std::string, std::weak_ptr<StoreLock>> held;
    return held;
}

std::string HolderOf(int descriptor) {
    char text[32] = {};
    const ssize_t read = pread(descriptor, text, sizeof text - 1, 0);
    std::string pid(text, read > 0 ? static_cast<std::size_t>(read) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) {
        pid.pop_back();
    }
    return pid.empty() ? "a process that did not say which" : "process " + pid;
}

void WriteOwner(int descriptor) {
    const std::string pid = std::to_string(getpid()) + "\n";
    // Emptied first: writing 99 over 12345 would otherwise leave 45 on a second line.
    if (ftruncate(descriptor, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(descriptor, pid.data(), pid.size(), 0);
    }
}

} // namespace

std::shared_ptr<StoreLock> StoreLock::Take(const std::string& storePath) {
    // flock belongs to one opening of the file, so a second open in this process would be refused
    // by its own lock. The pid test keeps a forked child off the parent's entry.
    if (const std::shared_ptr<StoreLock> ours = Held()[storePath].lock(); ours && ours->_owner == getpid()) {
        return ours;
    }
    const std::string lockPath = storePath + ".lock";
    const int descriptor = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return nullptr;
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Saved before HolderOf and close can overwrite errno.
        const int error = errno;
        const std::string holder = HolderOf(descriptor);
        close(descriptor);
        if (error != EWOULDBLOCK) {
            return nullptr; // a file system without locks
        }
        throw StoreInUse("The saved data " + storePath + " is in use by another game (" + holder +
                         "); one game at a time plays on it");
    }
    WriteOwner(descriptor);
    std::shared_ptr<StoreLock> lock(new StoreLock(descriptor, getpid()));
    // The map keeps a weak pointer, so the lock still ends with its last user.
    Held()[storePath] = lock;
    return lock;
}
#endif

StoreLock::~StoreLock() {
    close(_descriptor); // the kernel lets go of the lock with the last descriptor
}

} // namespace clawline::engine
