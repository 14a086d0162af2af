// What the orbit pages show of a phone person's LinkedIn match: the person card's LinkedIn block
// (the matched connection, and for a likely match its answers) and the grid's LinkedIn mark.
// Over the LinkedIn page model, which may be absent: then there is nothing to show.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <string>

#include "app/linkedin-page/linkedin_mac_model.h"

namespace plimsy {

struct LinkedInListRow;

class LinkedInCardBlock : public QObject {
    Q_OBJECT

public:
    explicit LinkedInCardBlock(LinkedInMacModel* model, QObject* parent = nullptr);

    // Empty while the feature is off or no row matches the keys; else state ("confirmed",
    // "toConfirm", "notInPhone"), url, said (what the last act on this card said, such as a
    // save that failed; empty when none), header, companyTitle, known, likely, matchAuto,
    // stripOpen, stripFields and stripCanUpdate, and the words of the block and its strip.
    Q_INVOKABLE QVariantMap connection(const QStringList& keys) const;
    Q_INVOKABLE void openProfile(const QString& url);
    Q_INVOKABLE void samePerson(const QString& url);
    Q_INVOKABLE void notThem(const QString& url);
    Q_INVOKABLE void notSure(const QString& url);
    Q_INVOKABLE void undoAuto(const QString& url);
    // The update strip opened on the card after "Same person": ticks, then send or skip.
    Q_INVOKABLE void setStripTick(const QString& word, bool on);
    Q_INVOKABLE void stripUpdate(const QString& url);
    Q_INVOKABLE void stripSkip(const QString& url);

Q_SIGNALS:
    // The feature, the snapshot or the open strip changed: read the block again.
    void changed();

private:
    const LinkedInListRow* row(const QString& url) const;
    // An act made here says its words on the card (on the connection `url`), not on the page.
    LinkedInMacModel::ActingOnCard actOnCard(const std::string& url);
    LinkedInMacModel* model_ = nullptr;  // outlives the views
};

}  // namespace plimsy
