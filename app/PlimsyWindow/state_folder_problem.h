// The window of a launch that cannot start because its state folder cannot be used: another
// launch holds it and does not answer, or it cannot be made or opened at all.
#pragma once

#include <QString>

#include <filesystem>
#include <memory>
#include <optional>

class QMessageBox;

namespace plimsy::StateFolderProblem {

// Which of the two it is.
enum class Cause { heldByAnotherLaunch, cannotBeOpened };

// The words that name the folder and the cause; `error` is the errno of the failing make or open
// (only for cannotBeOpened).
QString words(Cause cause, const std::filesystem::path& folder, int error = 0);

// The window that says them, with an OK button; shown by the caller.
std::unique_ptr<QMessageBox> window(const QString& words);

// Shows the window until it is closed and answers the launch's exit status (1). With `snapshot`,
// the window is drawn into that PNG file instead and closed at once.
int show(const QString& words, const std::optional<std::filesystem::path>& snapshot);

}  // namespace plimsy::StateFolderProblem
