// Counts what one act's requests met at the act door (app/core/act_door.h), as they happen: the
// tests of the page models' acts, which must each be one act for two requests while it waits.
#pragma once

#include <QObject>
#include <QString>

#include "app/core/act_door.h"

namespace plimsy::testing {

class DoorCount {
public:
    explicit DoorCount(QString act) : act_(std::move(act)) {
        entered_ = QObject::connect(&ActDoor::shared(), &ActDoor::entered,
                                    [this](const QString& name, const QString&) {
                                        if (name == act_) ++entered;
                                    });
        refused_ = QObject::connect(&ActDoor::shared(), &ActDoor::refused,
                                    [this](const QString& name, const QString&) {
                                        if (name == act_) ++refused;
                                    });
    }
    ~DoorCount() {
        QObject::disconnect(entered_);
        QObject::disconnect(refused_);
    }
    DoorCount(const DoorCount&) = delete;
    DoorCount& operator=(const DoorCount&) = delete;

    int entered = 0;
    int refused = 0;

private:
    QString act_;
    QMetaObject::Connection entered_, refused_;
};

}  // namespace plimsy::testing
