// A person's Business line as the kind cell and the kind question read it: whether the person
// has one, its ring (-1 when none is set) and its kind's raw value (empty when none is set).
#pragma once

#include <QMetaType>
#include <QString>

namespace plimsy {

struct OrbitBusinessLine {
    Q_GADGET
    Q_PROPERTY(bool exists MEMBER exists CONSTANT)
    Q_PROPERTY(int ring MEMBER ring CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)

public:
    bool exists = false;
    int ring = -1;
    QString kind;
};

}  // namespace plimsy
