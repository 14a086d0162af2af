// The sync card at the foot of the sidebar, read from the app model: its lines and flags, the
// read button's title and state, whether the Sync page is showing, and its actions. Redraws
// every 30 seconds while shown, so its relative times stay fresh.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <string>

#include "app/syncviews/phone_out_of_date_model.h"
#include "people/base/date.h"
#include "signals/shell/first_open.h"

class QTimer;

namespace plimsy {

class MacModel;

class MacSyncFootModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(bool dotOn READ dotOn NOTIFY changed)
    Q_PROPERTY(bool readButton READ readButton NOTIFY changed)
    Q_PROPERTY(QString readTitle READ readTitle NOTIFY changed)
    Q_PROPERTY(bool canRead READ canRead NOTIFY changed)
    Q_PROPERTY(bool accessPrompt READ accessPrompt NOTIFY changed)
    Q_PROPERTY(bool otherProblem READ otherProblem NOTIFY changed)
    Q_PROPERTY(QString otherProblemText READ otherProblemText NOTIFY changed)
    Q_PROPERTY(bool onSyncPage READ onSyncPage NOTIFY changed)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(plimsy::MacPhoneOutOfDateModel* outOfDate READ outOfDate CONSTANT)

public:
    using Clock = std::function<Date()>;
    static constexpr int redrawMs = 30'000;

    explicit MacSyncFootModel(MacModel* model, QObject* parent = nullptr);

    void setClock(Clock clock);
    void setTimeZone(std::string zone);
    MacSyncFoot foot() const;

    QString title() const { return QString::fromStdString(foot().title); }
    QString detail() const { return QString::fromStdString(foot().detail.value_or("")); }
    QString hint() const { return QString::fromStdString(foot().hint.value_or("")); }
    bool dotOn() const { return foot().dotOn; }
    bool readButton() const { return foot().readButton; }
    QString readTitle() const;
    bool canRead() const;
    bool accessPrompt() const { return foot().accessPrompt; }
    bool otherProblem() const { return !accessPrompt() && foot().otherProblem; }
    QString otherProblemText() const { return QString::fromStdString(foot().otherProblemWords); }
    bool onSyncPage() const;
    bool active() const;
    void setActive(bool value);
    // The line under the title when the phone last heard runs an older build; it keeps its own
    // 5-second look while shown.
    MacPhoneOutOfDateModel* outOfDate() const { return outOfDate_; }

    Q_INVOKABLE void openSyncPage();
    Q_INVOKABLE void read();
    Q_INVOKABLE void notNow();
    // Asks the window for the read-access help.
    Q_INVOKABLE void openFullDiskAccessSettings();

Q_SIGNALS:
    void changed();
    void activeChanged();

private:
    MacModel* model_;
    Clock clock_ = [] { return Date::now(); };
    std::string timeZone_;
    QTimer* redraw_;
    MacPhoneOutOfDateModel* outOfDate_;
};

}  // namespace plimsy
