// The rings' words for the orbit pages' views, from the people model's table: the views hold
// none of their own. Each list runs inner to outer, the order of the ring stops.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QStringList>

namespace plimsy {

class RingWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// "inner" ... "outer": the raw values, for names that identify a stop.
    Q_PROPERTY(QStringList rawValues READ rawValues CONSTANT)
    /// "Inner", "Second" ... "Outer".
    Q_PROPERTY(QStringList names READ names CONSTANT)
    /// "Inner", "2nd" ... "Outer": the short words of stops and filters.
    Q_PROPERTY(QStringList shortNames READ shortNames CONSTANT)

public:
    using QObject::QObject;

    static QStringList rawValues();
    static QStringList names();
    static QStringList shortNames();
};

}  // namespace plimsy
