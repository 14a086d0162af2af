// What a computer without a phone shows, read from the app model: which first-run screen stands,
// the sheet that takes Home's place (access or reading) with the first read's counts, the beta
// card and the phone-only line, and the sidebar's first-run foot. Every action goes back to the
// app model; nothing is stored here.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>

#include "app/firstrunviews/first_run_words.h"

namespace plimsy {

class MacModel;

class MacFirstRunModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window")
    Q_PROPERTY(plimsy::FirstRunWords words READ words CONSTANT)
    // "access", "reading", "alone", "today" or "todayFirstOpen".
    Q_PROPERTY(QString screen READ screen NOTIFY changed)
    // Access, reading or alone: no phone paired yet.
    Q_PROPERTY(bool unpaired READ unpaired NOTIFY changed)
    // Alone: pages that only work with the phone say so.
    Q_PROPERTY(bool phoneOnly READ phoneOnly NOTIFY changed)
    // Alone with the card not dismissed.
    Q_PROPERTY(bool showsCard READ showsCard NOTIFY changed)
    // The sheet standing in for Home: "access", "reading", or empty on any other page or screen.
    Q_PROPERTY(QString sheet READ sheet NOTIFY changed)
    // The reading sheet's background: the people list once the orbit has loaded.
    Q_PROPERTY(bool showsListBehindSheet READ showsListBehindSheet NOTIFY changed)
    // The first read's counts as shown: the grouped number, or empty while still counting.
    Q_PROPERTY(QString contactsCount READ contactsCount NOTIFY changed)
    Q_PROPERTY(QString chatsCount READ chatsCount NOTIFY changed)
    Q_PROPERTY(QString textedCount READ textedCount NOTIFY changed)
    Q_PROPERTY(double readingFraction READ readingFraction NOTIFY changed)
    Q_PROPERTY(bool readingDone READ readingDone NOTIFY changed)
    // What the read could not read and why (a damaged Messages database, a work folder that
    // isn't writable); empty when it read everything.
    Q_PROPERTY(QString readProblem READ readProblem NOTIFY changed)
    Q_PROPERTY(QString linkNotice READ linkNotice NOTIFY changed)
    // The sidebar's foot card while no phone is paired.
    Q_PROPERTY(bool showsFoot READ showsFoot NOTIFY changed)
    Q_PROPERTY(QString footTitle READ footTitle NOTIFY changed)
    Q_PROPERTY(QString footDetail READ footDetail NOTIFY changed)
    Q_PROPERTY(bool footRequest READ footRequest NOTIFY changed)

public:
    using OpenLink = std::function<void(const QUrl&)>;

    explicit MacFirstRunModel(MacModel* model, QObject* parent = nullptr);

    // How a web page opens; unless replaced, the application's web page opener, whose notice
    // says when nothing on this computer opened it.
    void setOpenLink(OpenLink open) { openLink_ = std::move(open); }

    FirstRunWords words() const;
    QString screen() const;
    bool unpaired() const;
    bool phoneOnly() const;
    bool showsCard() const;
    QString readProblem() const;
    QString sheet() const;
    bool showsListBehindSheet() const;
    QString contactsCount() const;
    QString chatsCount() const;
    QString textedCount() const;
    double readingFraction() const;
    bool readingDone() const;
    QString linkNotice() const;
    bool showsFoot() const;
    QString footTitle() const;
    QString footDetail() const;
    bool footRequest() const;

    // The beta card's three ways on.
    Q_INVOKABLE void requestBeta();
    Q_INVOKABLE void pairNow();
    Q_INVOKABLE void dismissCard();
    // The request links of the phone-only line and the foot: the card again, on the People page.
    Q_INVOKABLE void reopenCard();
    // The access sheet: the read-access help, or going on without access.
    Q_INVOKABLE void openFullDiskAccess();
    Q_INVOKABLE void declineAccess();
    // The reading sheet came on screen: the first read starts unless it runs or has finished.
    Q_INVOKABLE void startReading();
    // "Show me": the reading is done and the People page shows.
    Q_INVOKABLE void finishReading();

Q_SIGNALS:
    void changed();

private:
    void watchOrbit();

    MacModel* model_;  // outlives every window
    OpenLink openLink_;
};

}  // namespace plimsy
