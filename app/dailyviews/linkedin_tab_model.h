// What the LinkedIn page shows: the import guide while nothing is imported or an import runs,
// the connections once they exist (with the orbit model made first), and the guide's step line,
// problem line and hand-overs: the export page in the browser, a dropped file, a chosen file.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>

#include "app/dailyviews/daily_page_model.h"

namespace plimsy {

class ArchiveChooser;
class MacModel;

class MacLinkedInTabModel : public plimsy::DailyPageModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window")
    Q_PROPERTY(QVariantMap words READ words CONSTANT)
    // "guide", "table" or "placeholder" (the table's, until the orbit model exists).
    Q_PROPERTY(QString face READ face NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    // The header's word beside the title: "on · no archive yet", or nothing while the LinkedIn
    // database does not open.
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // The running import's words; empty when none runs.
    Q_PROPERTY(QString stepLine READ stepLine NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)

public:
    using OpenLink = std::function<void(const QUrl&)>;

    explicit MacLinkedInTabModel(MacModel* model, QObject* parent = nullptr);
    ~MacLinkedInTabModel() override;

    // How a web page opens; unless replaced, the application's web page opener, whose notice
    // says when nothing on this computer opened it.
    void setOpenLink(OpenLink open) { openLink_ = std::move(open); }

    QVariantMap words() const;
    QString face() const;
    QString title() const;
    QString status() const;
    QString stepLine() const;
    QString problem() const;

    // LinkedIn's data-export page in the browser; an address that is no web page opens nothing.
    Q_INVOKABLE void openExportPage();
    // The open dialog; a chosen file is imported.
    Q_INVOKABLE void choose();
    // A drop on the zone: the first local file is imported, the rest ignored. False (the drop
    // refused) when no local file came, a web link for one.
    Q_INVOKABLE bool drop(const QList<QUrl>& urls);
    // The table's placeholder came on screen: the orbit model is made and loaded.
    Q_INVOKABLE void placeholderAppeared();

Q_SIGNALS:
    void changed();

private:
    MacModel* model_;  // outlives every window
    OpenLink openLink_;
    std::unique_ptr<ArchiveChooser> chooser_;
};

}  // namespace plimsy
