#include "signals/reading/bounded_temp_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <mutex>

namespace plimsy::BoundedTempVfs {

namespace {

std::atomic<std::int64_t> tempLimit{defaultTempLimit};

// The system's file, placed right after this header in the memory SQLite gives the layer.
struct BoundedFile {
    sqlite3_file base;
    std::int64_t limit;  // 0: none
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<BoundedFile*>(file)->real();
}

int boundedClose(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xClose(real);
}
int boundedRead(sqlite3_file* file, void* into, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xRead(real, into, amount, offset);
}
int boundedWrite(sqlite3_file* file, const void* from, int amount, sqlite3_int64 offset) {
    auto* bounded = reinterpret_cast<BoundedFile*>(file);
    if (bounded->limit > 0 && offset + amount > bounded->limit) return SQLITE_FULL;
    sqlite3_file* real = bounded->real();
    return real->pMethods->xWrite(real, from, amount, offset);
}
int boundedTruncate(sqlite3_file* file, sqlite3_int64 size) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xTruncate(real, size);
}
int boundedSync(sqlite3_file* file, int flags) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xSync(real, flags);
}
int boundedFileSize(sqlite3_file* file, sqlite3_int64* size) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xFileSize(real, size);
}
int boundedLock(sqlite3_file* file, int level) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xLock(real, level);
}
int boundedUnlock(sqlite3_file* file, int level) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xUnlock(real, level);
}
int boundedCheckReservedLock(sqlite3_file* file, int* out) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xCheckReservedLock(real, out);
}
int boundedFileControl(sqlite3_file* file, int op, void* arg) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xFileControl(real, op, arg);
}
int boundedSectorSize(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xSectorSize(real);
}
int boundedDeviceCharacteristics(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xDeviceCharacteristics(real);
}
int boundedShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 2 || !real->pMethods->xShmMap) return SQLITE_IOERR;
    return real->pMethods->xShmMap(real, region, size, extend, out);
}
int boundedShmLock(sqlite3_file* file, int offset, int n, int flags) {
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 2 || !real->pMethods->xShmLock) return SQLITE_IOERR;
    return real->pMethods->xShmLock(real, offset, n, flags);
}
void boundedShmBarrier(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion >= 2 && real->pMethods->xShmBarrier) real->pMethods->xShmBarrier(real);
}
int boundedShmUnmap(sqlite3_file* file, int deleteFlag) {
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 2 || !real->pMethods->xShmUnmap) return SQLITE_OK;
    return real->pMethods->xShmUnmap(real, deleteFlag);
}
int boundedFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 3 || !real->pMethods->xFetch) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return real->pMethods->xFetch(real, offset, amount, out);
}
int boundedUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 3 || !real->pMethods->xUnfetch) return SQLITE_OK;
    return real->pMethods->xUnfetch(real, offset, page);
}

const sqlite3_io_methods kBoundedMethods{
    3,
    &boundedClose,
    &boundedRead,
    &boundedWrite,
    &boundedTruncate,
    &boundedSync,
    &boundedFileSize,
    &boundedLock,
    &boundedUnlock,
    &boundedCheckReservedLock,
    &boundedFileControl,
    &boundedSectorSize,
    &boundedDeviceCharacteristics,
    &boundedShmMap,
    &boundedShmLock,
    &boundedShmBarrier,
    &boundedShmUnmap,
    &boundedFetch,
    &boundedUnfetch,
};

int boundedOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
    auto* bounded = reinterpret_cast<BoundedFile*>(file);
    bounded->base.pMethods = nullptr;
    const int temporary =
        SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_TRANSIENT_DB | SQLITE_OPEN_SUBJOURNAL;
    bounded->limit = (flags & temporary) != 0 ? tempLimit.load() : 0;
    const int rc = system->xOpen(system, name, bounded->real(), flags, outFlags);
    // Without the system's methods there is nothing to close.
    if (bounded->real()->pMethods != nullptr) bounded->base.pMethods = &kBoundedMethods;
    return rc;
}

sqlite3_vfs* registered() {
    static sqlite3_vfs layer;
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
        layer = *system;
        layer.pNext = nullptr;
        layer.zName = "plimsy-bounded-temp";
        layer.szOsFile = static_cast<int>(sizeof(BoundedFile)) + system->szOsFile;
        layer.pAppData = system;
        layer.xOpen = &boundedOpen;
        sqlite3_vfs_register(&layer, 0);
    });
    return &layer;
}

}  // namespace

const char* name() {
    return registered()->zName;
}

void setTempLimit(std::int64_t bytes) {
    tempLimit.store(bytes);
}

}  // namespace plimsy::BoundedTempVfs
