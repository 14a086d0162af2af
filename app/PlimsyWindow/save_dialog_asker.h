// The desktop's save dialog as the place to ask where a file goes. Qt hands it to the desktop
// (its own dialog, or the file chooser portal in a sandbox) where it can, else draws its own;
// each of them asks before replacing a file that is already there.
#pragma once

#include <QPointer>

#include "app/send/save_location_asker.h"

class QFileDialog;

namespace plimsy {

class SaveDialogAsker : public SaveLocationAsker {
public:
    SaveDialogAsker();
    ~SaveDialogAsker() override;  // closes a dialog still open, with no answer

    bool canAsk() const override;
    void ask(const std::filesystem::path& name, Answered answered) override;

private:
    QPointer<QFileDialog> dialog_;
};

}  // namespace plimsy
