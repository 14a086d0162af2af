/*
 * Lends the QML engine a controller that makes pending objects in timed slices: begin() installs
 * it and starts a timer, each timeout spends one slice, and end() removes it.
 */
#include "app/card/sliced_making.h"

namespace plimsy {

SlicedMaking::SlicedMaking(QObject* parent) : QObject(parent) {
    turns_.setInterval(0);
    connect(&turns_, &QTimer::timeout, this, &SlicedMaking::slice);
}

SlicedMaking::~SlicedMaking() {
    end();
}

void SlicedMaking::begin() {
    QQmlEngine* engine = qmlEngine(this);
    // A second begin() during slicing stops here too, since the engine's controller is then this
    // object.
    if (!engine || engine->incubationController()) return;
    engine->setIncubationController(this);
    slicing_ = engine;
    // Given back at the next turn when nothing was incubated meanwhile.
    turns_.start();
}

void SlicedMaking::incubatingObjectCountChanged(int count) {
    if (count > 0 && !turns_.isActive()) turns_.start();
}

void SlicedMaking::slice() {
    if (incubatingObjectCount() > 0) incubateFor(sliceMsec);
    if (incubatingObjectCount() == 0) end();
}

void SlicedMaking::end() {
    turns_.stop();
    if (!slicing_) return;
    // A controller installed by someone else meanwhile stays in place.
    if (slicing_->incubationController() == this) slicing_->setIncubationController(nullptr);
    slicing_ = nullptr;
}

}  // namespace plimsy
