/*
 * Registers a SQLite file layer that wraps the default one and consults the fault plan on writes,
 * truncations and syncs. faultOpen lets the system open its file in the memory behind a small
 * header, then gives SQLite kFaultMethods; each method there finds the system's file through
 * realOf and passes the call on. Writes and truncations first go through refusal(), which may wait
 * and may answer with an error code in place of the call. Which writes fail is decided in the
 * plan, not here; this code keeps only the registered layer and each open file's name.
 */
#include "tools/testsupport/faults/sqlite_fault_layer.h"

#include <sqlite3.h>

#include <mutex>

#include "tools/testsupport/faults/fault_plan.h"

namespace plimsy::faults::sqlite_fault_layer {

namespace {

// The system's file, placed right after this header in the memory SQLite gives the layer.
struct FaultFile {
    // Must stay the first member: SQLite knows the file only as a sqlite3_file pointer, and the
    // casts back to FaultFile rely on both having the same address.
    sqlite3_file base;
    const char* name;  // SQLite keeps it until the file is closed; null for a temporary file
    // The first byte past the header. With 8-byte pointers the header takes 16 bytes, so the
    // system's file begins at byte 16; install() asks SQLite for room for both.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<FaultFile*>(file)->real();
}

// The SQLite code of a refused write of `file`, or SQLITE_OK to let it go on.
int refusal(sqlite3_file* file, bool freesRoom = false) {
    const char* name = reinterpret_cast<FaultFile*>(file)->name;
    if (name == nullptr) return SQLITE_OK;
    // Waiting comes before deciding, so a held write is counted and judged by the plan as it
    // stands once the write is let go.
    plan::waitWhileHeld(name);
    const auto fault = plan::decide(name, freesRoom);
    if (!fault) return SQLITE_OK;
    switch (*fault) {
        case WriteFault::diskFull:
            return SQLITE_FULL;
        case WriteFault::readOnly:
            return SQLITE_READONLY;
        case WriteFault::permissionDenied:
            return SQLITE_PERM;
    }
    // Reached only for a fault value with no case above.
    return SQLITE_IOERR_WRITE;
}

// Closes the system's file only; the memory holding it and the header is SQLite's to free.
int faultClose(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xClose(real);
}
int faultRead(sqlite3_file* file, void* into, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xRead(real, into, amount, offset);
}
int faultWrite(sqlite3_file* file, const void* from, int amount, sqlite3_int64 offset) {
    // SQLITE_OK is 0, so any other code ends the call here, with nothing written to the system's
    // file.
    if (const int refused = refusal(file)) return refused;
    sqlite3_file* real = realOf(file);
    return real->pMethods->xWrite(real, from, amount, offset);
}
int faultTruncate(sqlite3_file* file, sqlite3_int64 size) {
    sqlite3_file* real = realOf(file);
    sqlite3_int64 now = 0;
    // Cutting 8192 bytes to 4096, or to the same 8192, counts as freeing room; extending to 12288
    // does not. If the size cannot be read, the truncation is treated as a growing one and may be
    // refused.
    const bool shrinks = real->pMethods->xFileSize(real, &now) == SQLITE_OK && size <= now;
    if (const int refused = refusal(file, shrinks)) return refused;
    return real->pMethods->xTruncate(real, size);
}
int faultSync(sqlite3_file* file, int flags) {
    // A commit is made durable here: a slow disk shows as each commit taking longer.
    if (const char* name = reinterpret_cast<FaultFile*>(file)->name) plan::slowDown(name);
    sqlite3_file* real = realOf(file);
    return real->pMethods->xSync(real, flags);
}
int faultFileSize(sqlite3_file* file, sqlite3_int64* size) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xFileSize(real, size);
}
int faultLock(sqlite3_file* file, int level) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xLock(real, level);
}
int faultUnlock(sqlite3_file* file, int level) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xUnlock(real, level);
}
int faultCheckReservedLock(sqlite3_file* file, int* out) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xCheckReservedLock(real, out);
}
int faultFileControl(sqlite3_file* file, int op, void* arg) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xFileControl(real, op, arg);
}
int faultSectorSize(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xSectorSize(real);
}
int faultDeviceCharacteristics(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    return real->pMethods->xDeviceCharacteristics(real);
}
int faultShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    sqlite3_file* real = realOf(file);
    // kFaultMethods claims version 3 whatever the system's file supports, so the shared memory and
    // mapping methods check the real version and pointer before calling. Shared memory came with
    // version 2, mapped pages with version 3.
    if (real->pMethods->iVersion < 2 || !real->pMethods->xShmMap) return SQLITE_IOERR;
    return real->pMethods->xShmMap(real, region, size, extend, out);
}
int faultShmLock(sqlite3_file* file, int offset, int n, int flags) {
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 2 || !real->pMethods->xShmLock) return SQLITE_IOERR;
    return real->pMethods->xShmLock(real, offset, n, flags);
}
void faultShmBarrier(sqlite3_file* file) {
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion >= 2 && real->pMethods->xShmBarrier) real->pMethods->xShmBarrier(real);
}
int faultShmUnmap(sqlite3_file* file, int deleteFlag) {
    sqlite3_file* real = realOf(file);
    // Nothing can have been mapped in this case, since faultShmMap failed, so there is nothing to
    // undo.
    if (real->pMethods->iVersion < 2 || !real->pMethods->xShmUnmap) return SQLITE_OK;
    return real->pMethods->xShmUnmap(real, deleteFlag);
}
int faultFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    sqlite3_file* real = realOf(file);
    // A null page with SQLITE_OK tells SQLite that the page is not mapped, and it reads it through
    // xRead instead.
    if (real->pMethods->iVersion < 3 || !real->pMethods->xFetch) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return real->pMethods->xFetch(real, offset, amount, out);
}
int faultUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 3 || !real->pMethods->xUnfetch) return SQLITE_OK;
    return real->pMethods->xUnfetch(real, offset, page);
}

// Filled by position, so the order must follow sqlite3_io_methods. The leading 3 is the version,
// which promises SQLite the entries up to xUnfetch.
const sqlite3_io_methods kFaultMethods{
    3,
    &faultClose,
    &faultRead,
    &faultWrite,
    &faultTruncate,
    &faultSync,
    &faultFileSize,
    &faultLock,
    &faultUnlock,
    &faultCheckReservedLock,
    &faultFileControl,
    &faultSectorSize,
    &faultDeviceCharacteristics,
    &faultShmMap,
    &faultShmLock,
    &faultShmBarrier,
    &faultShmUnmap,
    &faultFetch,
    &faultUnfetch,
};

int faultOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
    auto* layered = reinterpret_cast<FaultFile*>(file);
    // SQLite calls xClose after a failed open if pMethods is set, so it must be null until the
    // system's file is known to need closing.
    layered->base.pMethods = nullptr;
    layered->name = name;
    // The system's open gets its own layer object, not this one, whose pAppData has been replaced.
    const int rc = system->xOpen(system, name, layered->real(), flags, outFlags);
    // Without the system's methods there is nothing to close.
    if (layered->real()->pMethods != nullptr) layered->base.pMethods = &kFaultMethods;
    return rc;
}

// Made the default as the test binary starts, so that every database a test opens can fail.
[[maybe_unused]] const bool installedAtStart = (install(), true);

}  // namespace

void install() {
    // SQLite keeps the pointer it is given at registration, so the layer must last as long as the
    // process. Being local to the function, it is also ready when install() runs during static
    // initialisation.
    static sqlite3_vfs layer;
    static std::once_flag once;
    std::call_once(once, [] {
        // Looked up before registering: afterwards the default would be this layer, which would
        // then wrap itself.
        sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
        // The copy carries over the system's other functions, such as deleting and resolving
        // paths; only opening is replaced.
        layer = *system;
        layer.pNext = nullptr;
        layer.zName = "plimsy-test-faults";
        // SQLite allocates this many bytes for each open file. If the system needs 120 and the
        // header takes 16, it must be 136, or the system's file would run past the end.
        layer.szOsFile = static_cast<int>(sizeof(FaultFile)) + system->szOsFile;
        layer.pAppData = system;
        layer.xOpen = &faultOpen;
        // The 1 makes it the default, used by every later open that names no other layer.
        sqlite3_vfs_register(&layer, 1);
    });
}

}  // namespace plimsy::faults::sqlite_fault_layer
