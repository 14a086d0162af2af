// A binding that reads a value through a call the engine cannot see into names what it is read
// again on, for QML (`Recompute`):
//
//     readonly property var rail: Recompute.on(bulk.revision, bulk.rail(query))
//
// The binding is evaluated again whenever `change` does, and gives `value`. `change` may be a
// list of several things read. The comma operator said the same, `(bulk.revision, ...)`, but the
// QML compiler of the release build drops a read whose value nothing uses, and the binding with it
// lost its reason to be evaluated again: the dock's City popup kept the empty rail it had before
// the people's cities came in.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariant>

namespace plimsy::PlimsyStyle {

class Recompute : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // `value`, read again whenever `change` changes.
    Q_INVOKABLE QVariant on(const QVariant& change, const QVariant& value) const;
};

}  // namespace plimsy::PlimsyStyle
