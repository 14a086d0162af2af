// What the Setup page shows and does: its rows (Debug only once unlocked) and the selected row's
// section: features, tags, the crews and reconnect cards, sources and permissions, privacy and
// the developer page. Every change goes back to the app model; nothing is stored here.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "app/dailyviews/daily_page_model.h"

namespace plimsy {

class ComposeHandoff;
class MacLinkedInSectionModel;
class MacModel;

class MacSetupPageModel : public plimsy::DailyPageModel {
    Q_OBJECT
    Q_MOC_INCLUDE("app/setupviews/linkedin_section_model.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the window")
    Q_PROPERTY(QVariantMap words READ words CONSTANT)
    // {id, title, hint} per listed row, in order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString row READ row NOTIFY changed)
    Q_PROPERTY(QString rowTitle READ rowTitle NOTIFY changed)
    // The sync row: the Sync page fills the content column.
    Q_PROPERTY(bool showsSync READ showsSync NOTIFY changed)
    // Permissions: {id, name, state} per source; the Full Disk Access card; the Contacts card.
    Q_PROPERTY(QVariantList sources READ sources NOTIFY changed)
    Q_PROPERTY(QString fullDiskAccessTitle READ fullDiskAccessTitle NOTIFY changed)
    Q_PROPERTY(QString fullDiskAccessLine READ fullDiskAccessLine NOTIFY changed)
    Q_PROPERTY(bool accessMissing READ accessMissing NOTIFY changed)
    Q_PROPERTY(bool offersContacts READ offersContacts NOTIFY changed)
    Q_PROPERTY(bool contactsDenied READ contactsDenied NOTIFY changed)
    // Tags: {tag, people} most carried first, the count grouped for the locale.
    Q_PROPERTY(QVariantList tags READ tags NOTIFY changed)
    // Debug: {label, value} per line; the last metrics file's name.
    Q_PROPERTY(QVariantList debugRows READ debugRows NOTIFY changed)
    Q_PROPERTY(QString metricsFileName READ metricsFileName NOTIFY changed)
    // The LinkedIn import section's model.
    Q_PROPERTY(plimsy::MacLinkedInSectionModel* linkedIn READ linkedIn CONSTANT)

public:
    // The Debug page's Messages panel counts come from the application's one hand-off.
    explicit MacSetupPageModel(MacModel* model, QObject* parent = nullptr);

    // Counts from this hand-off instead (tests); it must outlive the page model or be a QObject
    // whose end is noticed.
    void setComposeHandoff(ComposeHandoff* handoff);

    QVariantMap words() const;
    QVariantList rows() const;
    QString row() const;
    QString rowTitle() const;
    bool showsSync() const;
    QVariantList sources() const;
    QString fullDiskAccessTitle() const;
    QString fullDiskAccessLine() const;
    bool accessMissing() const;
    bool offersContacts() const;
    bool contactsDenied() const;
    QVariantList tags() const;
    QVariantList debugRows() const;
    QString metricsFileName() const;
    MacLinkedInSectionModel* linkedIn() const { return linkedIn_; }

    // Writes the row only when it changes; a row that is not listed is ignored.
    Q_INVOKABLE void selectRow(const QString& id);
    Q_INVOKABLE void openCrews();
    Q_INVOKABLE void openLinkedIn();
    Q_INVOKABLE void openFullDiskAccess();
    Q_INVOKABLE void allowContacts();
    // The Tags section showed: the people load starts when it never ran and none runs.
    Q_INVOKABLE void tagsShown();
    // The People grid filtered to this one tag (its other conditions kept), then the People page.
    Q_INVOKABLE void openTag(const QString& tag);
    Q_INVOKABLE void exportMetrics();

Q_SIGNALS:
    void changed();

private:
    void watchOrbit();

    MacModel* model_;                              // outlives every window
    MacLinkedInSectionModel* linkedIn_ = nullptr;  // a child
    QPointer<ComposeHandoff> handoff_;
};

}  // namespace plimsy
