// The Plans page: plans are made on the phone, so the page only says where they live.
#pragma once

#include <QObject>
#include <QString>

namespace plimsy {

class MacPlansPageModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString line READ line CONSTANT)

public:
    using QObject::QObject;

    QString title() const;
    QString line() const;
};

}  // namespace plimsy
