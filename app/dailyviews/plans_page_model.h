// The Plans page: plans are made on the phone, so the page only says where they live.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "app/dailyviews/daily_page_model.h"

namespace plimsy {

class MacPlansPageModel : public plimsy::DailyPageModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString line READ line CONSTANT)

public:
    using DailyPageModel::DailyPageModel;

    QString title() const;
    QString line() const;
};

}  // namespace plimsy
