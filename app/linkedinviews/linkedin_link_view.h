// The link sheet: a search over the phone people for one LinkedIn row, falling back to the
// people whose names suggest the row's person, and the link made by picking one.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include <string>
#include <vector>

#include "app/linkedin-page/linkedin_mac_model.h"

namespace plimsy {

class LinkedInLinkView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the LinkedIn sheets")
    Q_PROPERTY(QString rowID READ rowID CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(QVariantList results READ results NOTIFY changed)

public:
    LinkedInLinkView(LinkedInMacModel* model, LinkedInListRow row, QObject* parent = nullptr);

    QString rowID() const { return QString::fromStdString(row_.id()); }
    QString title() const;
    QString query() const { return QString::fromStdString(query_); }
    void setQuery(const QString& query);
    // The search's people, else up to three suggestions; at most 12.
    std::vector<LinkedInPhonePerson> resultList() const;
    QVariantList results() const;

    Q_INVOKABLE void pick(const QString& personID);
    // Return in the search field: the first result, when there is one.
    Q_INVOKABLE void submit();
    Q_INVOKABLE void cancel() { Q_EMIT dismiss(); }

Q_SIGNALS:
    void changed();
    void dismiss();

private:
    void link(const LinkedInPhonePerson& person);

    QPointer<LinkedInMacModel> model_;
    LinkedInListRow row_;
    std::string query_;
};

}  // namespace plimsy
