// The loud or calm register as a QML value (`plimsyRegister`), made by the `Register` singleton.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

#include "design-tokens/kinds.h"

namespace plimsy::PlimsyStyle {

class RegisterValue {
    Q_GADGET
    QML_VALUE_TYPE(plimsyRegister)
    Q_PROPERTY(bool isLoud READ isLoud CONSTANT)
    // The raw text of the carried kind (loud) or area (calm); empty for the other one.
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QString area READ area CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)

public:
    RegisterValue() = default;
    explicit RegisterValue(Register value) : value_(value) {}

    const Register& value() const { return value_; }
    bool isLoud() const { return value_.isLoud(); }
    QString kind() const;
    QString area() const;
    QColor accent() const;
    Q_INVOKABLE QString toString() const;

    friend bool operator==(const RegisterValue&, const RegisterValue&) = default;

private:
    Register value_;  // calm(today) unless set
};

class RegisterFactory : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Register)
    QML_SINGLETON

public:
    using QObject::QObject;
    // A loud register of the kind with that raw text; an unknown text is reported and gives
    // the default register, calm with area today.
    Q_INVOKABLE plimsy::PlimsyStyle::RegisterValue loud(const QString& kind) const;
    Q_INVOKABLE plimsy::PlimsyStyle::RegisterValue calm(const QString& area) const;
};

}  // namespace plimsy::PlimsyStyle
