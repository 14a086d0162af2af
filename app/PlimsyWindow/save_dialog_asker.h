// The desktop's save dialog as the place to ask where a file goes. Qt hands it to the desktop
// (its own dialog, or the file chooser portal in a sandbox) where it can, else draws its own;
// each of them asks before accepting a name that is already taken. The file's suffix is added
// here, after the dialog: when that makes the name one that is taken, the user is asked here,
// so a file is replaced only after a yes for that very name.
#pragma once

#include <QPointer>

#include "app/send/save_location_asker.h"

class QFileDialog;
class QMessageBox;

namespace plimsy {

class SaveDialogAsker : public SaveLocationAsker {
public:
    SaveDialogAsker();
    ~SaveDialogAsker() override;  // closes a dialog still open, with no answer

    bool canAsk() const override;
    void ask(const std::filesystem::path& name, Answered answered) override;

private:
    // The name the dialog gave with the suffix added when it has none (Qt's rule: not after a
    // trailing "."); `suffix` without its dot.
    static QString withSuffix(const QString& name, const QString& suffix);
    // Asks whether the taken `file` may be replaced; a yes answers with it, anything else with
    // nothing.
    void askToReplace(const QString& file, Answered answered);

    QPointer<QFileDialog> dialog_;
    QPointer<QMessageBox> question_;
};

}  // namespace plimsy
