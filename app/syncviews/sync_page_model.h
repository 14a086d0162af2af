// What the Sync page shows and does, read from the app model and its sync controller: the status
// card with its More section, the what-changed card, the sources card and the backup card. The
// page's three flags (More open, only-on-phone explanation open, unpair confirmation showing)
// live here too, so they start closed each time the page is made.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <string>

#include "app/syncviews/airdrop_lines_model.h"
#include "people/base/date.h"
#include "signals/synchost/mac_sync_pairing_line.h"

class QTimer;

namespace plimsy {

class MacModel;

class MacSyncPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool hasSync READ hasSync CONSTANT)
    Q_PROPERTY(bool paired READ paired NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
    Q_PROPERTY(QString statusDetail READ statusDetail NOTIFY changed)
    Q_PROPERTY(QString openOnIPhone READ openOnIPhone NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
    // "Waiting for the keyring…" while a call has waited a second for it; empty otherwise.
    Q_PROPERTY(QString keyringWaitLine READ keyringWaitLine NOTIFY changed)
    Q_PROPERTY(QString linkNotice READ linkNotice NOTIFY changed)
    Q_PROPERTY(bool showsPairNow READ showsPairNow NOTIFY changed)
    Q_PROPERTY(bool showsMore READ showsMore WRITE setShowsMore NOTIFY changed)
    Q_PROPERTY(bool openAtLogin READ openAtLogin NOTIFY changed)
    Q_PROPERTY(QString lastSession READ lastSession NOTIFY changed)
    Q_PROPERTY(bool showsWhatChanged READ showsWhatChanged NOTIFY changed)
    Q_PROPERTY(QString whatChangedTotal READ whatChangedTotal NOTIFY changed)
    Q_PROPERTY(QString whatChangedLine READ whatChangedLine NOTIFY changed)
    Q_PROPERTY(QString whatChangedMacLine READ whatChangedMacLine NOTIFY changed)
    Q_PROPERTY(bool showsSystemSettings READ showsSystemSettings NOTIFY changed)
    Q_PROPERTY(bool showsAirDropLines READ showsAirDropLines NOTIFY changed)
    Q_PROPERTY(QString sourcesLine READ sourcesLine NOTIFY changed)
    Q_PROPERTY(plimsy::MacAirDropLinesModel* airDrop READ airDrop CONSTANT)
    Q_PROPERTY(QString pairingFirst READ pairingFirst NOTIFY changed)
    Q_PROPERTY(QString pairingLine READ pairingLine NOTIFY changed)
    Q_PROPERTY(QString keptLine READ keptLine NOTIFY changed)
    Q_PROPERTY(QString onlyOnPhoneButton READ onlyOnPhoneButton NOTIFY changed)
    Q_PROPERTY(QString onlyOnPhoneLine READ onlyOnPhoneLine NOTIFY changed)
    Q_PROPERTY(bool showsOnlyOnPhone READ showsOnlyOnPhone WRITE setShowsOnlyOnPhone NOTIFY changed)
    Q_PROPERTY(bool confirmUnpair READ confirmUnpair WRITE setConfirmUnpair NOTIFY changed)
    // The unpair question's words, with the changes it would drop.
    Q_PROPERTY(QString unpairMessage READ unpairMessage NOTIFY changed)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    using Clock = std::function<Date()>;
    static constexpr int redrawMs = 30'000;

    explicit MacSyncPageModel(MacModel* model, QObject* parent = nullptr);

    void setClock(Clock clock);
    // An ICU zone id; empty means the machine's.
    void setTimeZone(std::string zone);

    QString title() const;
    bool hasSync() const;
    bool paired() const;
    QString statusLine() const;
    QString statusDetail() const;
    // "Open Plimsy on your iPhone." while paired and the keyring gives the pairing's keys: while it
    // keeps them the phone is turned away, and opening Plimsy on it does not help.
    QString openOnIPhone() const;
    QString problem() const;
    QString linkNotice() const;
    bool showsPairNow() const;
    bool showsMore() const { return showsMore_; }
    void setShowsMore(bool value);
    bool openAtLogin() const;
    QString lastSession() const;
    bool showsWhatChanged() const;
    QString whatChangedTotal() const;
    QString whatChangedLine() const;
    QString whatChangedMacLine() const;
    bool showsSystemSettings() const;
    bool showsAirDropLines() const;
    // "Messages ✓ · Calls ✓ · Contacts ✗ · Full Disk Access ✓".
    QString sourcesLine() const;
    MacAirDropLinesModel* airDrop() const { return airDrop_; }
    // The pairing line over the problem: "none", "paired", "waiting" (with Cancel) or "hint",
    // and its text.
    MacSyncPairingLine pairing() const;
    QString pairingFirst() const;
    QString pairingLine() const;
    // The backup card shows while the Wi-Fi pairing exists (`paired`).
    QString keptLine() const;
    // Empty when no one is placed only on the phone.
    QString onlyOnPhoneButton() const;
    QString onlyOnPhoneLine() const;
    bool showsOnlyOnPhone() const { return showsOnlyOnPhone_; }
    void setShowsOnlyOnPhone(bool value);
    bool confirmUnpair() const { return confirmUnpair_; }
    QString unpairMessage() const;
    void setConfirmUnpair(bool value);
    // Whether the page is on screen: the 30-second redraw runs only then.
    bool active() const;
    void setActive(bool value);

    Q_INVOKABLE void setOpenAtLogin(bool on);
    Q_INVOKABLE void pairNow();
    Q_INVOKABLE void pairAgain();
    Q_INVOKABLE void readEverythingAgain();
    Q_INVOKABLE void askUnpair();
    Q_INVOKABLE void unpair();
    // Asks the window for the read-access help.
    Q_INVOKABLE void openFullDiskAccessSettings();
    // The pairing line's Cancel: drops the code that waits for the phone.
    Q_INVOKABLE void cancelCode();
    QString keyringWaitLine() const;
    // Ends the wait for the keyring's unlock: the act that waited says it was not done.
    Q_INVOKABLE void cancelKeyringWait();

Q_SIGNALS:
    void changed();
    void activeChanged();

private:
    MacModel* model_;
    Clock clock_ = [] { return Date::now(); };
    std::string timeZone_;
    QTimer* redraw_;
    MacAirDropLinesModel* airDrop_;
    bool showsMore_ = false;
    bool showsOnlyOnPhone_ = false;
    bool confirmUnpair_ = false;
};

}  // namespace plimsy
