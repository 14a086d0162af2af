// The desktop's open dialog as the place to choose a LinkedIn export: one existing .zip file, no
// folders. The dialog is opened without a nested event loop and answers later; closing it without
// a file is no answer.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class QFileDialog;

namespace plimsy {

class ArchiveChooser {
public:
    using Chosen = std::function<void(const QString& file)>;

    ArchiveChooser() = default;
    ~ArchiveChooser();  // closes a dialog still open, with no answer
    ArchiveChooser(const ArchiveChooser&) = delete;
    ArchiveChooser& operator=(const ArchiveChooser&) = delete;

    // False without a widgets application, or while a dialog is open.
    bool canChoose() const;
    // Calls `chosen` with the file once the user picks one.
    void choose(Chosen chosen);

private:
    QPointer<QFileDialog> dialog_;
};

}  // namespace plimsy
