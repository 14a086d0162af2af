// The first run's words as its QML reads them: the access and reading sheets, the card, the
// foot's request and the phone-only line.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

namespace plimsy {

// Carries display strings to QML as one plain value, with no behaviour of its own. C++ fills the
// public fields directly, and QML reads each through the property of the same name. A gadget has
// no signals and its properties are constant, so a binding cannot notice a single field changing:
// new words reach the screen only when whatever hands out the value announces a new one.
struct FirstRunWords {
    // The macro's expansion ends in a private section, so the fields need the explicit public
    // label below even though this is a struct.
    Q_GADGET
    QML_VALUE_TYPE(firstRunWords)
    Q_PROPERTY(QString accessKicker MEMBER accessKicker CONSTANT)
    Q_PROPERTY(QString accessTitle MEMBER accessTitle CONSTANT)
    Q_PROPERTY(QString accessLead MEMBER accessLead CONSTANT)
    Q_PROPERTY(QString accessOne MEMBER accessOne CONSTANT)
    Q_PROPERTY(QString accessTwo MEMBER accessTwo CONSTANT)
    Q_PROPERTY(QString accessOpen MEMBER accessOpen CONSTANT)
    Q_PROPERTY(QString accessPrivate MEMBER accessPrivate CONSTANT)
    Q_PROPERTY(QString notNowAccess MEMBER notNowAccess CONSTANT)
    Q_PROPERTY(QString notNowDetail MEMBER notNowDetail CONSTANT)
    Q_PROPERTY(QString privacyBody MEMBER privacyBody CONSTANT)
    Q_PROPERTY(QString readingKicker MEMBER readingKicker CONSTANT)
    Q_PROPERTY(QString readingTitle MEMBER readingTitle CONSTANT)
    Q_PROPERTY(QString readingContacts MEMBER readingContacts CONSTANT)
    Q_PROPERTY(QString readingGroupChats MEMBER readingGroupChats CONSTANT)
    Q_PROPERTY(QString readingTexted MEMBER readingTexted CONSTANT)
    Q_PROPERTY(QString readingCounting MEMBER readingCounting CONSTANT)
    Q_PROPERTY(QString readingCountsOnly MEMBER readingCountsOnly CONSTANT)
    Q_PROPERTY(QString showMe MEMBER showMe CONSTANT)
    Q_PROPERTY(QString cardTitle MEMBER cardTitle CONSTANT)
    Q_PROPERTY(QString cardBody MEMBER cardBody CONSTANT)
    Q_PROPERTY(QString requestBeta MEMBER requestBeta CONSTANT)
    Q_PROPERTY(QString requestFine MEMBER requestFine CONSTANT)
    Q_PROPERTY(QString pairNow MEMBER pairNow CONSTANT)
    Q_PROPERTY(QString notNow MEMBER notNow CONSTANT)
    Q_PROPERTY(QString footRequest MEMBER footRequest CONSTANT)
    Q_PROPERTY(QString phoneOnly MEMBER phoneOnly CONSTANT)
    Q_PROPERTY(QString orbitTitle MEMBER orbitTitle CONSTANT)

public:
    // Every field starts as a null QString, which QML shows as empty text with no error, so a
    // forgotten one goes unnoticed. A new field also needs its own property line above: without it
    // the code still compiles, but QML reads undefined.
    QString accessKicker;
    QString accessTitle;
    QString accessLead;
    QString accessOne;
    QString accessTwo;
    QString accessOpen;
    QString accessPrivate;
    QString notNowAccess;
    QString notNowDetail;
    QString privacyBody;
    QString readingKicker;
    QString readingTitle;
    QString readingContacts;
    QString readingGroupChats;
    QString readingTexted;
    QString readingCounting;
    QString readingCountsOnly;
    QString showMe;
    QString cardTitle;
    QString cardBody;
    QString requestBeta;
    QString requestFine;
    QString pairNow;
    QString notNow;
    QString footRequest;
    QString phoneOnly;
    QString orbitTitle;
};

}  // namespace plimsy
