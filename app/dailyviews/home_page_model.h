// What the Home page shows and does, read from the app model on every change: the dated header
// with the orbit's size, the book in counts, the what-moved notice, the Guide's next step with its
// action, the Reconnect today card and the Match & update tile. Every button hands its work to
// the app model.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/dailyviews/daily_page_model.h"
#include "app/navigation/guide_cards.h"
#include "people/base/date.h"

class QTimer;

namespace plimsy {

class MacModel;

class MacHomePageModel : public plimsy::DailyPageModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window")
    Q_PROPERTY(QVariantMap words READ words CONSTANT)
    Q_PROPERTY(QString header READ header NOTIFY changed)
    // The book block: "none", "needsAccess" or "counts"; its lines ({id, label, value}) and foot.
    Q_PROPERTY(QString book READ book NOTIFY changed)
    Q_PROPERTY(QVariantList bookLines READ bookLines NOTIFY changed)
    Q_PROPERTY(QString bookFoot READ bookFoot NOTIFY changed)
    // Why the counts shown are not new when the user can mend it: the work folder isn't writable.
    Q_PROPERTY(QString bookProblem READ bookProblem NOTIFY changed)
    Q_PROPERTY(QString whatMoved READ whatMoved NOTIFY changed)
    // The next step: none once every step is done.
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY changed)
    Q_PROPERTY(QString nextLine READ nextLine NOTIFY changed)
    Q_PROPERTY(QString nextHeadline READ nextHeadline NOTIFY changed)
    Q_PROPERTY(QString nextVerb READ nextVerb NOTIFY changed)
    Q_PROPERTY(QString nextButton READ nextButton NOTIFY changed)
    Q_PROPERTY(QString nextOnIPhone READ nextOnIPhone NOTIFY changed)
    Q_PROPERTY(QString placeMore READ placeMore NOTIFY changed)
    Q_PROPERTY(QString matchUpdateLine READ matchUpdateLine NOTIFY changed)
    // The Reconnect today card: whether the Reconnect model has built its page yet; the first rows
    // of its Today section ({key, name, sub, person, hasPhone, hasProfile, messageName, callName,
    // linkedInName}); the page's quiet line while the page is not live, else empty.
    Q_PROPERTY(bool reconnectShown READ reconnectShown NOTIFY reconnectChanged)
    Q_PROPERTY(QVariantList reconnectRows READ reconnectRows NOTIFY reconnectChanged)
    Q_PROPERTY(QString reconnectQuiet READ reconnectQuiet NOTIFY reconnectChanged)

public:
    using Clock = std::function<Date()>;
    using Progress = std::function<GuideProgress()>;
    static constexpr int redrawMs = 30'000;
    static constexpr int reconnectLimit = 5;

    explicit MacHomePageModel(MacModel* model, QObject* parent = nullptr);

    void setClock(Clock clock);
    // An ICU zone id; empty means the machine's.
    void setTimeZone(std::string zone);
    // Where the guide progress comes from; the app model's unless replaced.
    void setProgress(Progress progress);

    QVariantMap words() const;
    QString header() const;
    QString book() const;
    QVariantList bookLines() const;
    QString bookFoot() const;
    QString bookProblem() const;
    QString whatMoved() const;
    bool hasNext() const { return home().next.has_value(); }
    QString nextLine() const;
    QString nextHeadline() const;
    QString nextVerb() const;
    QString nextButton() const;
    QString nextOnIPhone() const;
    QString placeMore() const;
    QString matchUpdateLine() const;
    bool reconnectShown() const;
    QVariantList reconnectRows() const;
    QString reconnectQuiet() const;
    // On screen: the header redraws every 30 seconds only then; becoming visible is the page's
    // appearance.
    bool active() const override;
    void setActive(bool value) override;

    // What the page asks of the Guide, as the app model computes it now.
    MacNav::Home home() const;

    // The page came on screen: the book counts are refreshed, and once the events queued by now
    // have run the orbit model exists and has a load.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void closeWhatMoved();
    Q_INVOKABLE void performNext();
    // The Guide link: the next step's level, or no level on the all-done line.
    Q_INVOKABLE void openGuide();
    Q_INVOKABLE void placePeople();
    Q_INVOKABLE void openPermissions();
    Q_INVOKABLE void seeAllReconnect();
    // A today row's person, by subject key: selects them on the Reconnect page and shows it.
    Q_INVOKABLE void openReconnect(const QString& subjectKey);
    // A today row's icon ("message", "call" or "linkedIn"): selects the person, runs the hand-off,
    // then shows the Reconnect page, where the card asks how it went.
    Q_INVOKABLE void reconnectHandOff(const QString& subjectKey, const QString& kind);
    Q_INVOKABLE void openMatchUpdate();

Q_SIGNALS:
    void changed();
    void reconnectChanged();

private:
    void watchOrbit();
    GuideProgress progress() const;

    MacModel* model_;  // outlives every window
    Clock clock_ = [] { return Date::now(); };
    Progress progress_;
    std::string timeZone_;
    QTimer* redraw_;
    bool appeared_ = false;
    // The last-talked dates the book's figures were last counted with.
    std::shared_ptr<const std::map<std::string, Date>> countedLastTalked_;
    // Whether the LinkedIn page had connections when the book was last counted.
    bool countedConnections_ = false;
};

}  // namespace plimsy
