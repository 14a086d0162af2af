// Makes what a QML object makes asynchronously (a Loader with `asynchronous`) in short slices on
// the window's thread, one slice a turn of the loop, and only while asked to.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QTimer>

namespace plimsy {

// The engine makes every object synchronously while it has no incubation controller, as this
// application runs it: a ListView then makes its rows beyond the view at once, which its views
// and tests count on. begin() gives the engine this object as its controller until what was
// incubated meanwhile is made, then takes it back, so that only what is made between begin() and
// that end is made in slices (each about `sliceMsec` of the thread; one object is never split).
// Nothing while the engine has a controller of its own. Destroying this object ends the slicing.
class SlicedMaking : public QObject, public QQmlIncubationController {
    Q_OBJECT
    QML_ELEMENT

public:
    static constexpr int sliceMsec = 4;

    explicit SlicedMaking(QObject* parent = nullptr);
    ~SlicedMaking() override;

    // From here until the objects incubated meanwhile are made, asynchronous making is sliced.
    Q_INVOKABLE void begin();

protected:
    void incubatingObjectCountChanged(int count) override;

private:
    void slice();
    void end();

    QTimer turns_;
    // The engine while this is its controller.
    QPointer<QQmlEngine> slicing_;
};

}  // namespace plimsy
