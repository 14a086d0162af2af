#include "app/PlimsyWindow/save_dialog_asker.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace plimsy {

SaveDialogAsker::SaveDialogAsker() = default;

SaveDialogAsker::~SaveDialogAsker() {
    if (dialog_) {
        dialog_->disconnect();
        delete dialog_.data();
    }
}

bool SaveDialogAsker::canAsk() const {
    // The dialog needs the widgets' application; one question at a time.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) && !dialog_;
}

void SaveDialogAsker::ask(const std::filesystem::path& name, Answered answered) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    const QString fileName = QString::fromStdString(name.filename().string());

    auto* dialog = new QFileDialog(nullptr, QStringLiteral("Send to your iPhone"), folder);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QFileInfo(fileName).suffix());
    dialog->selectFile(fileName);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [this, dialog, answered](int result) {
        dialog_ = nullptr;  // it deletes itself once closed
        const QStringList chosen = dialog->selectedFiles();
        if (result != QDialog::Accepted || chosen.isEmpty()) {
            answered(std::nullopt);
            return;
        }
        // The dialog asked before accepting a name that is taken.
        const QString file = chosen.first();
        answered(Choice{file.toStdString(), QFileInfo::exists(file)});
    });
    dialog_ = dialog;
    dialog->open();
}

}  // namespace plimsy
