// Counts for the views that make a number themselves (a remainder, a length): written by the
// one rule of the C++ models (QtText::count), so QML never formats a number of its own.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace plimsy {

class MacCount : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The whole number with the locale's digit grouping ("4,834").
    Q_INVOKABLE QString of(qint64 value) const;
};

}  // namespace plimsy
