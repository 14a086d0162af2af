// The Composer's and the Crews page's words for the views, from the words namespaces: the
// views hold none of their own.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace plimsy {

class ComposeWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A fixed text by its name in the words namespaces ("nothingFound", "crewsTitle"...); empty
    // for a name not known.
    Q_INVOKABLE QString word(const QString& name) const;
    Q_INVOKABLE QString showMembers(const QString& name) const;
    Q_INVOKABLE QString hideMembers(const QString& name) const;
    Q_INVOKABLE QString addJust(const QString& name) const;
    Q_INVOKABLE QString addTogether(const QString& name) const;
    Q_INVOKABLE QString pin(const QString& title, bool pinned) const;
};

}  // namespace plimsy
