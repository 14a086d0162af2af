/*
 * Keeps whether the help is up and which folder it names, and passes its buttons on to the model.
 * The model's signal runs show(); checkAgain() asks for a new reading and closes the help if the
 * answer allows it.
 */
#include "app/PlimsyWindow/read_access_help_model.h"

#include "app/model/mac_model.h"
#include "signals/shell/read_access_help.h"

namespace plimsy {

ReadAccessHelpModel::ReadAccessHelpModel(MacModel* model, QObject* parent) : QObject(parent), model_(model) {
    if (model_) connect(model_, &MacModel::readAccessHelpRequested, this, &ReadAccessHelpModel::show);
}

QString ReadAccessHelpModel::title() const {
    return QString::fromUtf8(MacReadAccessHelp::title);
}

QString ReadAccessHelpModel::openFolderTitle() const {
    return QString::fromUtf8(MacReadAccessHelp::openFolder);
}

QString ReadAccessHelpModel::checkAgainTitle() const {
    return QString::fromUtf8(MacReadAccessHelp::checkAgain);
}

QString ReadAccessHelpModel::closeTitle() const {
    return QString::fromUtf8(MacReadAccessHelp::close);
}

QStringList ReadAccessHelpModel::steps() const {
    QStringList lines;
    for (const auto& step : MacReadAccessHelp::steps(folder_.toStdString()))
        lines.append(QString::fromStdString(step));
    return lines;
}

// Reached only through the model's signal, so model_ needs no null check. The folder is stored
// before shownChanged, since that signal makes QML read steps() again.
void ReadAccessHelpModel::show() {
    folder_ = model_->readSourceFolder();
    shown_ = true;
    Q_EMIT shownChanged();
}

void ReadAccessHelpModel::openFolder() {
    if (model_) model_->openReadSourceFolder();
}

void ReadAccessHelpModel::checkAgain() {
    if (!model_) return;
    // The access is read off the window's thread; the help closes once it says readable.
    connect(
        model_, &MacModel::accessRefreshed, this,
        [this] {
            if (model_->fda() != FullDiskAccess::State::missing) close();
        },
        Qt::SingleShotConnection);
    // Comes after the connect, so an answer given at once is not missed.
    model_->refreshAccess();
}

// Emits only on a real change, so several pending checks close the help once.
void ReadAccessHelpModel::close() {
    if (!shown_) return;
    shown_ = false;
    Q_EMIT shownChanged();
}

}  // namespace plimsy
