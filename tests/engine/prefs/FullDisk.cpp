#include "engine/prefs/FullDisk.hpp"

#include <cstdlib>

namespace clawline::engine {

FullDisk::FullDisk() {
    _real = sqlite3_vfs_find(nullptr);
    _vfs = *_real;
    _vfs.zName = "clawline-full-disk";
    _vfs.szOsFile = static_cast<int>(sizeof(File));
    _vfs.xOpen = Open;
    _methods = {};
    _methods.iVersion = 3;
    _methods.xClose = [](sqlite3_file* f) {
        const int code = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
        std::free(Real(f));
        return code;
    };
    _methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
        return Real(f)->pMethods->xRead(Real(f), p, n, at);
    };
    _methods.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
        return _full ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), p, n, at);
    };
    _methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        return Real(f)->pMethods->xTruncate(Real(f), size);
    };
    _methods.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
    _methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    };
    _methods.xLock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); };
    _methods.xUnlock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); };
    _methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    };
    _methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    };
    _methods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    _methods.xDeviceCharacteristics = [](sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    };
    _methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** p) {
        return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, p);
    };
    _methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    };
    _methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    _methods.xShmUnmap = [](sqlite3_file* f, int drop) {
        return Real(f)->pMethods->xShmUnmap(Real(f), drop);
    };
    _methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
        *p = nullptr; // no memory-mapped pages: every read goes through xRead
        (void)f, (void)at, (void)n;
        return SQLITE_OK;
    };
    _methods.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
    sqlite3_vfs_register(&_vfs, 1);
}

FullDisk::~FullDisk() {
    sqlite3_vfs_unregister(&_vfs);
    _full = false;
}

int FullDisk::Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File& wrapped = Of(file);
    wrapped.base.pMethods = nullptr;
    wrapped.real = static_cast<sqlite3_file*>(std::calloc(1, static_cast<std::size_t>(_real->szOsFile)));
    const int code = _real->xOpen(_real, name, wrapped.real, flags, outFlags);
    if (wrapped.real->pMethods == nullptr) {
        std::free(wrapped.real);
        wrapped.real = nullptr;
        return code;
    }
    wrapped.base.pMethods = &_methods;
    return code;
}

} // namespace clawline::engine
