// The list before pairing's fixed words as its QML reads them: its title, search prompt,
// loading and empty lines and the crews column's title.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

namespace plimsy {

struct AloneListWords {
    Q_GADGET
    QML_VALUE_TYPE(aloneListWords)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString searchPrompt MEMBER searchPrompt CONSTANT)
    Q_PROPERTY(QString loading MEMBER loading CONSTANT)
    Q_PROPERTY(QString emptyTitle MEMBER emptyTitle CONSTANT)
    Q_PROPERTY(QString noMatches MEMBER noMatches CONSTANT)
    Q_PROPERTY(QString emptyBody MEMBER emptyBody CONSTANT)
    Q_PROPERTY(QString colCrews MEMBER colCrews CONSTANT)

public:
    QString title;
    QString searchPrompt;
    QString loading;
    QString emptyTitle;
    QString noMatches;
    QString emptyBody;
    QString colCrews;
};

}  // namespace plimsy
