// What the Me page shows and does: its cards (the user's cards on the phone, the sync line with
// the way to the sync settings, the beta request while no phone is paired, the build line), and
// the Alt-click on the build line that unlocks the Setup page's Debug row and opens it.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <string>

#include "app/dailyviews/daily_page_model.h"
#include "people/base/date.h"

class QTimer;

namespace plimsy {

class MacModel;

class MacMePageModel : public plimsy::DailyPageModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window")
    Q_PROPERTY(QVariantMap words READ words CONSTANT)
    // {id, title} per card, in order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString syncLine READ syncLine NOTIFY changed)
    Q_PROPERTY(QString buildLine READ buildLine CONSTANT)

public:
    using Clock = std::function<Date()>;
    using OpenLink = std::function<void(const QUrl&)>;
    static constexpr int redrawMs = 30'000;

    explicit MacMePageModel(MacModel* model, QObject* parent = nullptr);

    void setClock(Clock clock);
    // An ICU zone id; empty means the machine's.
    void setTimeZone(std::string zone);
    // How a web page opens; unless replaced, the application's web page opener, whose notice
    // says when nothing on this computer opened it.
    void setOpenLink(OpenLink open) { openLink_ = std::move(open); }

    QVariantMap words() const;
    QVariantList rows() const;
    QString syncLine() const;
    QString buildLine() const;
    // On screen: the sync line redraws every 30 seconds only then.
    bool active() const override;
    void setActive(bool value) override;

    Q_INVOKABLE void openSync();
    Q_INVOKABLE void requestBeta();
    // The build line: with Alt held it unlocks the Debug row and opens it; a plain click does
    // nothing.
    Q_INVOKABLE void buildLineClicked(bool alt);

Q_SIGNALS:
    void changed();

private:
    MacModel* model_;  // outlives every window
    Clock clock_ = [] { return Date::now(); };
    std::string timeZone_;
    OpenLink openLink_;
    QTimer* redraw_;
};

}  // namespace plimsy
