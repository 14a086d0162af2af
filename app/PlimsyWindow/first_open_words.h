// The first-open screen's words as the window's QML reads them: the walk-through's steps, the
// pair flow, the privacy and access lines, and the lines a page shows without its signals.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

namespace plimsy {

// Carries the screen's texts to QML as one value: a gadget has no signals and no QObject identity,
// so it is passed around by copy. Each property is bound to the public field of the same name and
// marked CONSTANT, so a binding has no change to listen for: the fields need their texts before
// the value is handed over. A field left unset reads as an empty string in QML.
struct FirstOpenWords {
    Q_GADGET
    QML_VALUE_TYPE(firstOpenWords)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString lead MEMBER lead CONSTANT)
    Q_PROPERTY(QString close MEMBER close CONSTANT)
    Q_PROPERTY(QString pairHow MEMBER pairHow CONSTANT)
    Q_PROPERTY(QString pairTitle MEMBER pairTitle CONSTANT)
    Q_PROPERTY(QString pairedTitle MEMBER pairedTitle CONSTANT)
    Q_PROPERTY(QString pairButton MEMBER pairButton CONSTANT)
    Q_PROPERTY(QString pairAgain MEMBER pairAgain CONSTANT)
    Q_PROPERTY(QString codePlaceholder MEMBER codePlaceholder CONSTANT)
    Q_PROPERTY(QString cancel MEMBER cancel CONSTANT)
    Q_PROPERTY(QString headStartTitle MEMBER headStartTitle CONSTANT)
    Q_PROPERTY(QString headStartBody MEMBER headStartBody CONSTANT)
    Q_PROPERTY(QString headStartSkipped MEMBER headStartSkipped CONSTANT)
    Q_PROPERTY(QString notNow MEMBER notNow CONSTANT)
    Q_PROPERTY(QString notNowDetail MEMBER notNowDetail CONSTANT)
    Q_PROPERTY(QString whySafe MEMBER whySafe CONSTANT)
    Q_PROPERTY(QString privacyBody MEMBER privacyBody CONSTANT)
    Q_PROPERTY(QString accessHelpTitle MEMBER accessHelpTitle CONSTANT)
    Q_PROPERTY(QString openFolder MEMBER openFolder CONSTANT)
    Q_PROPERTY(QString checkAgain MEMBER checkAgain CONSTANT)
    Q_PROPERTY(QString syncTitle MEMBER syncTitle CONSTANT)
    Q_PROPERTY(QString airDropTitle MEMBER airDropTitle CONSTANT)
    Q_PROPERTY(QString syncBody MEMBER syncBody CONSTANT)
    Q_PROPERTY(QString syncing MEMBER syncing CONSTANT)
    Q_PROPERTY(QString sendByAirDropInstead MEMBER sendByAirDropInstead CONSTANT)
    Q_PROPERTY(QString readWaiting MEMBER readWaiting CONSTANT)
    Q_PROPERTY(QString signalsOffLine MEMBER signalsOffLine CONSTANT)
    Q_PROPERTY(QString openSetup MEMBER openSetup CONSTANT)
    Q_PROPERTY(QString emptyTitle MEMBER emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyBody MEMBER emptyBody CONSTANT)
    Q_PROPERTY(QString allowContacts MEMBER allowContacts CONSTANT)
    Q_PROPERTY(QString openLinkedIn MEMBER openLinkedIn CONSTANT)
    Q_PROPERTY(QString turnOnFullDiskAccess MEMBER turnOnFullDiskAccess CONSTANT)

public:
    // Q_GADGET leaves the access at private, so the public label above is what lets C++ code fill
    // these. A field renamed here has to be renamed in its MEMBER entry too, and one added without
    // an entry stays out of QML's reach.
    QString title;
    QString lead;
    QString close;
    QString pairHow;
    QString pairTitle;
    QString pairedTitle;
    QString pairButton;
    QString pairAgain;
    QString codePlaceholder;
    QString cancel;
    QString headStartTitle;
    QString headStartBody;
    // Text, unlike the model's headStartSkipped, which is the yes or no.
    QString headStartSkipped;
    QString notNow;
    QString notNowDetail;
    QString whySafe;
    QString privacyBody;
    QString accessHelpTitle;
    QString openFolder;
    // The label only; the act is the model's checkAgain(), and pairAgain and openLinkedIn are
    // split the same way.
    QString checkAgain;
    QString syncTitle;
    QString airDropTitle;
    QString syncBody;
    QString syncing;
    QString sendByAirDropInstead;
    QString readWaiting;
    QString signalsOffLine;
    QString openSetup;
    QString emptyTitle;
    QString emptyBody;
    QString allowContacts;
    QString openLinkedIn;
    QString turnOnFullDiskAccess;
};

}  // namespace plimsy
