/*
 * Words the reason a launch cannot use its state folder, puts it in a critical message box, and
 * then runs that box or draws it into a picture. The text is built once by words() and handed on
 * as it is, so the log, the box and its accessible description say the same thing.
 */
#include "app/PlimsyWindow/state_folder_problem.h"

#include <QApplication>
#include <QMessageBox>

#include <system_error>

namespace plimsy::StateFolderProblem {

QString words(Cause cause, const std::filesystem::path& folder, int error) {
    const QString named = QString::fromStdString(folder.string());
    if (cause == Cause::heldByAnotherLaunch)
        return QStringLiteral(
                   "Plimsy for Mac can't start: another launch of Plimsy for Mac holds its "
                   "folder %1 and doesn't answer. Quit that launch, then open Plimsy for Mac "
                   "again.")
            .arg(named);
    // The system's own text for the errno; EACCES, for example, gives "Permission denied".
    const QString why = QString::fromStdString(std::generic_category().message(error));
    // Both places are filled by one arg call: in two chained calls, a folder name containing "%2"
    // would itself be filled with the reason.
    return QStringLiteral(
               "Plimsy for Mac can't start: its folder %1 can't be made or opened (%2). Plimsy "
               "for Mac keeps your pairing and settings there. Make sure nothing else stands "
               "at that place and that you can write to the folder above it, then open Plimsy "
               "for Mac again.")
        .arg(named, why);
}

std::unique_ptr<QMessageBox> window(const QString& words) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QStringLiteral("Plimsy for Mac"), words,
                                             QMessageBox::Ok);
    box->setObjectName(QStringLiteral("mac.stateFolderProblem"));
    // A path is the user's own text: shown as it is, never as markup.
    box->setTextFormat(Qt::PlainText);
    box->setAccessibleName(QStringLiteral("Plimsy for Mac can't start"));
    box->setAccessibleDescription(words);
    return box;
}

int show(const QString& words, const std::optional<std::filesystem::path>& snapshot) {
    qWarning("%s", qUtf8Printable(words));
    auto box = window(words);
    if (snapshot) {
        box->show();
        // Lets the box handle its pending show and layout events before it is grabbed.
        QApplication::processEvents();
        const bool saved = box->grab().save(QString::fromStdString(snapshot->string()), "PNG");
        if (!saved) qWarning("the picture could not be written");
        return 1;
    }
    box->exec();
    return 1;
}

}  // namespace plimsy::StateFolderProblem
