/*
 * Asks where to save without blocking: ask() opens the dialog and returns, and the answer comes
 * later through the callback. The dialog's finished handler either answers directly or, when the
 * added suffix leads to a taken name, passes the same callback to askToReplace(), whose own
 * handler then answers. The two pointers record which question is open, and canAsk() reads them.
 */
#include "app/PlimsyWindow/save_dialog_asker.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

namespace plimsy {

SaveDialogAsker::SaveDialogAsker() = default;

SaveDialogAsker::~SaveDialogAsker() {
    if (question_) {
        // Disconnected before the delete, so closing cannot run a handler that uses this
        // half-destroyed object or calls the callback.
        question_->disconnect();
        delete question_.data();
    }
    if (dialog_) {
        dialog_->disconnect();
        delete dialog_.data();
    }
}

bool SaveDialogAsker::canAsk() const {
    // The dialog needs the widgets' application; one question at a time.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) && !dialog_ && !question_;
}

// With suffix "jpg", "photo" becomes "photo.jpg", while "photo.png" and "photo." stay as they are.
// "v1.2" stays too, because "2" counts as its suffix.
QString SaveDialogAsker::withSuffix(const QString& name, const QString& suffix) {
    if (suffix.isEmpty() || name.endsWith(u'.') || !QFileInfo(name).suffix().isEmpty()) return name;
    return name + u'.' + suffix;
}

// Call only when canAsk() is true; that is not checked here. Only the last part of `name` is
// offered, without its directories.
void SaveDialogAsker::ask(const std::filesystem::path& name, Answered answered) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    const QString fileName = QString::fromStdString(name.filename().string());

    // No default suffix on the dialog: Qt would add it to the name after a desktop's dialog had
    // asked about the name without it.
    auto* dialog = new QFileDialog(nullptr, QStringLiteral("Send to your iPhone"), folder);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->selectFile(fileName);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::finished, dialog,
                     [this, dialog, answered, suffix = QFileInfo(fileName).suffix()](int result) {
                         // Cleared before any answer, so the callback already finds canAsk() free
                         // of this dialog.
                         dialog_ = nullptr;  // it deletes itself once closed
                         const QStringList chosen = dialog->selectedFiles();
                         if (result != QDialog::Accepted || chosen.isEmpty()) {
                             answered(std::nullopt);
                             return;
                         }
                         const QString returned = chosen.first();
                         const QString file = withSuffix(returned, suffix);
                         // If the user typed "photo" and "photo.jpg" exists, the dialog asked only
                         // about "photo", so the longer name needs its own question.
                         if (file != returned && QFileInfo::exists(file)) {
                             askToReplace(file, answered);
                             return;
                         }
                         // The dialog asked before accepting the very name it returned.
                         answered(Choice{file.toStdString(), file == returned && QFileInfo::exists(file)});
                     });
    dialog_ = dialog;
    dialog->open();
}

void SaveDialogAsker::askToReplace(const QString& file, Answered answered) {
    auto* box = new QMessageBox(
        QMessageBox::Warning, QStringLiteral("Send to your iPhone"),
        QStringLiteral("%1 already exists. Do you want to replace it?").arg(QFileInfo(file).fileName()),
        QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::No);
    // Enter and Escape both mean No, so replacing takes a deliberate Yes.
    box->setEscapeButton(QMessageBox::No);
    box->setWindowModality(Qt::ApplicationModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QMessageBox::finished, box, [this, box, answered, file](int) {
        question_ = nullptr;  // it deletes itself once closed
        if (box->clickedButton() == box->button(QMessageBox::Yes))
            answered(Choice{file.toStdString(), true});
        else
            answered(std::nullopt);
    });
    question_ = box;
    box->open();
}

}  // namespace plimsy
