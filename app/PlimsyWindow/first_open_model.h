// What the first-open walk-through draws, read from the app model: the three step states, the
// pairing lines with the code entry, the read-access lines and the Wi-Fi sync lines; the
// read-and-send lines of the head start are the Sync page's own model. The walk-through decides nothing
// itself: every value here is derived from the app model and its sync controller, and every action is theirs.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "app/PlimsyWindow/first_open_words.h"
#include "signals/shell/mac_step_states.h"

namespace plimsy {

class MacAirDropLinesModel;
class MacModel;
struct MacFirstOpenSteps;

class MacFirstOpenModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("app/syncviews/airdrop_lines_model.h")
    Q_MOC_INCLUDE("app/model/mac_model.h")
    QML_NAMED_ELEMENT(FirstOpenModel)
    QML_UNCREATABLE("made by the window")
    Q_PROPERTY(plimsy::MacModel* model READ model CONSTANT)
    Q_PROPERTY(plimsy::FirstOpenWords words READ words CONSTANT)
    // Steps: "done", "current" or "waiting".
    Q_PROPERTY(QString pairState READ pairState NOTIFY changed)
    Q_PROPERTY(QString headStartState READ headStartState NOTIFY changed)
    Q_PROPERTY(QString syncState READ syncState NOTIFY changed)
    Q_PROPERTY(bool syncBuilt READ syncBuilt CONSTANT)
    Q_PROPERTY(bool showsAirDrop READ showsAirDrop NOTIFY changed)
    Q_PROPERTY(bool headStartSkipped READ headStartSkipped NOTIFY changed)
    // Step 1.
    Q_PROPERTY(bool paired READ paired NOTIFY changed)
    Q_PROPERTY(bool showsCodeEntry READ showsCodeEntry NOTIFY changed)
    Q_PROPERTY(QString fingerprintLine READ fingerprintLine NOTIFY changed)
    Q_PROPERTY(bool pairing READ pairing NOTIFY changed)
    Q_PROPERTY(bool canPressPair READ canPressPair NOTIFY changed)
    Q_PROPERTY(QString wifiLineKind READ wifiLineKind NOTIFY changed)
    Q_PROPERTY(QString wifiLine READ wifiLine NOTIFY changed)
    Q_PROPERTY(QString syncProblem READ syncProblem NOTIFY changed)
    // "Waiting for the keyring…" while Pair again (or another act) has waited a second for the
    // user's unlock, with Cancel (cancelKeyringWait), as on the Sync page; empty otherwise.
    Q_PROPERTY(QString keyringWaitLine READ keyringWaitLine NOTIFY changed)
    // Step 2.
    Q_PROPERTY(QString fda READ fda NOTIFY changed)
    Q_PROPERTY(QString fdaDetail READ fdaDetail NOTIFY changed)
    Q_PROPERTY(QStringList accessHelpSteps READ accessHelpSteps NOTIFY changed)
    // Step 3.
    Q_PROPERTY(QString onboarding READ onboarding NOTIFY changed)
    Q_PROPERTY(QString syncedLine READ syncedLine NOTIFY changed)
    Q_PROPERTY(QString reasonLine READ reasonLine NOTIFY changed)
    // The head start's read-and-send lines, shared with the Sync page.
    Q_PROPERTY(plimsy::MacAirDropLinesModel* airDrop READ airDrop CONSTANT)
    Q_PROPERTY(QString buildLine READ buildLine CONSTANT)
    // The pair-flow sheet shows while the pair flow is wanted and the phone has not synced.
    Q_PROPERTY(bool showsPairFlow READ showsPairFlow NOTIFY changed)
    // The people lists' no-access state offers Contacts only while read access is missing and
    // Contacts was never asked.
    Q_PROPERTY(bool showsAllowContacts READ showsAllowContacts NOTIFY changed)
    Q_PROPERTY(bool showsTurnOnAccess READ showsTurnOnAccess NOTIFY changed)
    // People and Orbit: the orbit was read without the message and call signals; it was read
    // and found nobody.
    Q_PROPERTY(bool showsSignalsOff READ showsSignalsOff NOTIFY changed)
    Q_PROPERTY(bool showsNoPeople READ showsNoPeople NOTIFY changed)

public:
    explicit MacFirstOpenModel(MacModel* model, QObject* parent = nullptr);

    // The steps as the app model's state gives them.
    static MacFirstOpenSteps steps(const MacModel& model);
    static MacSendState sendState(const MacModel& model);

    MacModel* model() const { return model_; }
    FirstOpenWords words() const;
    QString pairState() const;
    QString headStartState() const;
    QString syncState() const;
    bool syncBuilt() const;
    bool showsAirDrop() const;
    bool headStartSkipped() const;
    bool paired() const;
    bool showsCodeEntry() const;
    QString fingerprintLine() const;
    bool pairing() const;
    bool canPressPair() const;
    QString wifiLineKind() const;
    QString wifiLine() const;
    QString syncProblem() const;
    QString keyringWaitLine() const;
    QString fda() const;
    QString fdaDetail() const;
    QStringList accessHelpSteps() const;
    QString onboarding() const;
    QString syncedLine() const;
    QString reasonLine() const;
    MacAirDropLinesModel* airDrop() const { return airDrop_; }
    QString buildLine() const;
    bool showsPairFlow() const;
    bool showsAllowContacts() const;
    // The no-people state's way to read access: only while the local databases cannot be read.
    bool showsTurnOnAccess() const;
    bool showsSignalsOff() const;
    bool showsNoPeople() const;

    // The "Pair" button and Return in the code field.
    Q_INVOKABLE void submitCode();
    Q_INVOKABLE void pairAgain();
    // "Not now": the user goes on without read access.
    Q_INVOKABLE void declineAccess();
    Q_INVOKABLE void openReadSourceFolder();
    Q_INVOKABLE void checkAgain();
    // Stops waiting for the phone on the Wi-Fi code.
    Q_INVOKABLE void cancelWiFiCode();
    // Ends the wait for the keyring's unlock: the act that waited says it was not done.
    Q_INVOKABLE void cancelKeyringWait();
    Q_INVOKABLE void closePairFlow();
    Q_INVOKABLE void askForContacts();
    Q_INVOKABLE void openLinkedIn();
    // The Setup page at its permissions row.
    Q_INVOKABLE void openPermissions();

Q_SIGNALS:
    void changed();

private:
    void watchOrbit();

    MacModel* model_;  // outlives every window
    MacAirDropLinesModel* airDrop_;
};

}  // namespace plimsy
