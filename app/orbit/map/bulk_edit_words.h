// The bulk editors' fixed words as their popovers read them: the tag editor's other tag, its
// prompts and footer, and the city editor's prompt and buttons.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

namespace plimsy {

struct BulkEditWords {
    Q_GADGET
    QML_VALUE_TYPE(bulkEditWords)
    Q_PROPERTY(QString other MEMBER other CONSTANT)
    Q_PROPERTY(QString otherPrompt MEMBER otherPrompt CONSTANT)
    Q_PROPERTY(QString reasonPrompt MEMBER reasonPrompt CONSTANT)
    Q_PROPERTY(QString contactsFooter MEMBER contactsFooter CONSTANT)
    Q_PROPERTY(QString cityPrompt MEMBER cityPrompt CONSTANT)
    Q_PROPERTY(QString newCity MEMBER newCity CONSTANT)
    Q_PROPERTY(QString clearCity MEMBER clearCity CONSTANT)

public:
    QString other;
    QString otherPrompt;
    QString reasonPrompt;
    QString contactsFooter;
    QString cityPrompt;
    QString newCity;
    QString clearCity;
};

}  // namespace plimsy
