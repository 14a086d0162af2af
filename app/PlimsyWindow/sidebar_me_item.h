// The sidebar foot's Me row as the window's QML reads it: its title and its symbol.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

namespace plimsy {

struct SidebarMeItem {
    Q_GADGET
    QML_VALUE_TYPE(sidebarMeItem)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)

public:
    QString title;
    QString symbol;
};

}  // namespace plimsy
