// The four edge answers about a card and their colours, for QML (`EdgeRole`): roles are named by
// "no", "likely", "skip" and "best".
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

namespace plimsy::PlimsyStyle {

class EdgeRoles : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(EdgeRole)
    QML_SINGLETON
    /// "no", "likely", "skip", "best", in that order.
    Q_PROPERTY(QStringList allCases READ allCases CONSTANT)

public:
    using QObject::QObject;
    QStringList allCases() const;

    // Colours of a role; an unknown role is reported and coloured as "no".
    Q_INVOKABLE QColor tint(const QString& role) const;
    Q_INVOKABLE QColor litFill(const QString& role) const;
    Q_INVOKABLE QColor litInk(const QString& role) const;
    Q_INVOKABLE QColor stroke(const QString& role) const;
    // The outline actually drawn: a lit "no" or "skip" is outlined in its own fill colour.
    Q_INVOKABLE QColor drawnStroke(const QString& role, bool lit) const;
};

}  // namespace plimsy::PlimsyStyle
