#pragma once
// A disk that fills up on demand: while it is installed, SQLite's files are opened through it, and while it
// is full every write to them fails as a full disk does (SQLITE_FULL), before reaching the real file.
#include <sqlite3.h>

namespace clawline::engine {

class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void SetFull(bool full) noexcept { _full = full; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    static sqlite3_file* Real(sqlite3_file* file) { return Of(file).real; }

    static inline bool _full = false;
    static inline sqlite3_vfs* _real = nullptr;
    static inline sqlite3_io_methods _methods{};
    sqlite3_vfs _vfs{};
};

} // namespace clawline::engine
