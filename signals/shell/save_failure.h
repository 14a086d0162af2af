// Why a save of the application's own files failed and in which folder, and the words that say
// it after an act's own "not saved" line, as the placing edit's words name the folder.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace plimsy {

struct SaveFailure {
    enum class Cause { diskFull, readOnly, notAllowed, unknown };
    std::string folder;
    Cause cause = Cause::unknown;

    bool operator==(const SaveFailure&) const = default;
};

// The failure behind `error` when it is a write that the disk or the folder refused (a small
// file's FileError, the LinkedIn database's LinkedInStoreError, a folder that could not be made);
// nothing for any other error, which the words then leave out.
std::optional<SaveFailure> saveFailureOf(const std::exception_ptr& error);

namespace SaveFailureCopy {

// The line of a view choice (a sort, a filter kept between runs, a table's header) whose
// remembering the disk refused: the choice is in force all the same.
inline constexpr const char* viewNotRemembered =
    "This view stays as you chose it, but Plimsy for Mac can't remember it for next time.";

// "The folder <folder> can't be written (its disk is full)." The cause: "its disk is full",
// "it is read-only", "permission to write there was refused", or, not known, "it may be
// read-only or its disk full".
std::string cantBeWritten(const SaveFailure& failure);
// The act's own line, then, when known, the folder and the cause: "That change didn't save. Try
// again. The folder … can't be written (its disk is full)."
std::string notSaved(std::string_view line, const std::optional<SaveFailure>& failure);

}  // namespace SaveFailureCopy

}  // namespace plimsy
