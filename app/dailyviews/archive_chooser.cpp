/*
 * Gets a ZIP archive from the user, through a file dialog or a drop, and passes its path on. The
 * dialog answers later through a callback, and `dialog_` marks it as open meanwhile, so a second
 * `choose` does nothing.
 */
#include "app/dailyviews/archive_chooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/linkedin-page/linkedin_mac_model.h"

namespace plimsy {

ArchiveChooser::~ArchiveChooser() {
    if (dialog_) {
        // The `finished` handler captures `this`, so it is cut off before the deletion can emit
        // anything.
        dialog_->disconnect();
        delete dialog_.data();
    }
}

bool ArchiveChooser::canChoose() const {
    // A widget dialog needs a QApplication; under a plain QGuiApplication the cast gives null and
    // the answer is false.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) && !dialog_;
}

void ArchiveChooser::choose(Chosen chosen) {
    if (!canChoose()) return;
    // A folder that isn't there would open its parent with its name typed as the file's.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    auto* dialog = new QFileDialog(nullptr, QString(), folder, QStringLiteral("ZIP archives (*.zip *.ZIP)"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [this, dialog, chosen](int result) {
        // Cleared before `chosen` runs, so the callback already finds `canChoose` free of this
        // dialog.
        dialog_ = nullptr;  // it deletes itself once closed
        const QStringList files = dialog->selectedFiles();
        if (result == QDialog::Accepted && !files.isEmpty()) chosen(files.first());
    });
    dialog_ = dialog;
    dialog->open();
}

void ArchiveChooser::chooseFor(LinkedInMacModel* linkedIn) {
    // The model may be destroyed while the dialog is open; the guarded pointer then turns null and
    // the choice is dropped.
    QPointer<LinkedInMacModel> target(linkedIn);
    choose([target](const QString& file) {
        if (target) target->importArchive(file.toStdString());
    });
}

bool ArchiveChooser::dropInto(LinkedInMacModel& linkedIn, const QList<QUrl>& urls) {
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) continue;
        linkedIn.importArchive(url.toLocalFile().toStdString());
        // Only the first local file is imported; any after it are ignored.
        return true;
    }
    return false;
}

}  // namespace plimsy
