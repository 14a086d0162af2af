/*
 * Turns a caught exception into the folder and cause of a refused write, and those into a sentence
 * for the user. The exception is rethrown and sorted by type; errno values and SQLite codes each
 * go through their own table to one shared set of causes. An error of another kind, or one that
 * names no path, gives nothing, and notSaved then leaves the caller's line as it is.
 */
#include "signals/shell/save_failure.h"

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>

#include "people/base/atomic_file.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/synchost/mac_sync_host.h"

namespace plimsy {

namespace {

SaveFailure::Cause causeOfErrno(int code) {
    switch (code) {
        case ENOSPC:
        case EDQUOT:
            return SaveFailure::Cause::diskFull;
        case EROFS:
            return SaveFailure::Cause::readOnly;
        case EACCES:
        case EPERM:
            return SaveFailure::Cause::notAllowed;
        default:
            return SaveFailure::Cause::unknown;
    }
}

// Only the codes of a refused write: a damaged file or a refused statement is no folder's fault.
std::optional<SaveFailure::Cause> causeOfSQLite(int code) {
    // SQLite keeps the primary code in the low byte of an extended one: SQLITE_IOERR_WRITE, 778,
    // masks to 10, SQLITE_IOERR.
    switch (code & 0xff) {
        case SQLITE_FULL:
            return SaveFailure::Cause::diskFull;
        case SQLITE_READONLY:
            return SaveFailure::Cause::readOnly;
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return SaveFailure::Cause::notAllowed;
        case SQLITE_IOERR:
            // An I/O error tells that the write failed but not why, so the folder is still named,
            // with the vaguer wording.
            return SaveFailure::Cause::unknown;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<SaveFailure> saveFailureOf(const std::exception_ptr& error) {
    if (!error) return std::nullopt;
    try {
        // An exception_ptr can't be inspected directly, so it is thrown again to let the handlers
        // tell its type; the last one keeps every other exception from leaving.
        std::rethrow_exception(error);
    } catch (const FileError& failed) {
        if (failed.file().empty()) return std::nullopt;
        return SaveFailure{failed.file().parent_path().string(), causeOfErrno(failed.code())};
    } catch (const LinkedInStoreError& failed) {
        const auto cause = causeOfSQLite(failed.code());
        if (!cause || failed.file().empty()) return std::nullopt;
        return SaveFailure{failed.file().parent_path().string(), *cause};
    } catch (const MacMirrorSaveError& failed) {
        return failed.failure();
    } catch (const std::filesystem::filesystem_error& failed) {
        // A folder that could not be made: the error names it first.
        if (failed.path1().empty()) return std::nullopt;
        // The path is the folder itself here, so no parent is taken as for the files above.
        return SaveFailure{failed.path1().string(), causeOfErrno(failed.code().value())};
    } catch (...) {
        return std::nullopt;
    }
}

namespace SaveFailureCopy {

std::string cantBeWritten(const SaveFailure& failure) {
    const char* cause = "it may be read-only or its disk full";
    switch (failure.cause) {
        case SaveFailure::Cause::diskFull:
            cause = "its disk is full";
            break;
        case SaveFailure::Cause::readOnly:
            cause = "it is read-only";
            break;
        case SaveFailure::Cause::notAllowed:
            cause = "permission to write there was refused";
            break;
        case SaveFailure::Cause::unknown:
            break;
    }
    return "The folder " + failure.folder + " can't be written (" + cause + ").";
}

std::string notSaved(std::string_view line, const std::optional<SaveFailure>& failure) {
    std::string words(line);
    if (failure) words += " " + cantBeWritten(*failure);
    return words;
}

}  // namespace SaveFailureCopy

}  // namespace plimsy
