// The desktop's open dialog as the place to choose a LinkedIn export: one existing .zip file, no
// folders. The dialog is opened without a nested event loop and answers later; closing it without
// a file is no answer.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class QFileDialog;

namespace plimsy {

class LinkedInMacModel;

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

    // The two ways into the LinkedIn import, for every page that offers them: the file chosen
    // goes to `linkedIn` while it lives; of dropped files the first of this computer's goes,
    // the rest are ignored, and false (the drop refused) when there is none, a web link say.
    void chooseFor(LinkedInMacModel* linkedIn);
    static bool dropInto(LinkedInMacModel& linkedIn, const QList<QUrl>& urls);

private:
    QPointer<QFileDialog> dialog_;
};

}  // namespace plimsy
