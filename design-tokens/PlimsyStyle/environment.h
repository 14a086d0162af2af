// Values that flow down the item tree, as attached properties of `Plimsy`: the register
// (loud with a kind or calm with an area) and the text scale of every text role.
//
//     Item { Plimsy.register: Register.loud("city"); Plimsy.textScale: 1.3; ... }
//
// A read gives the value set on the nearest item at or above the reader (the window counts as
// the root's parent), or the default (calm(today), 1.0) when none sets it. Readers are told
// when that value changes: when an ancestor sets or resets it, or when the reader or one of its
// ancestors moves to another parent. There is no global value.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QPointer>
#include <optional>

#include "design-tokens/PlimsyStyle/register_value.h"

class QQuickItem;

namespace plimsy::PlimsyStyle {

class EnvironmentAttached;

class Environment : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Plimsy)
    QML_UNCREATABLE("Plimsy only has attached properties")
    QML_ATTACHED(plimsy::PlimsyStyle::EnvironmentAttached)

public:
    static EnvironmentAttached* qmlAttachedProperties(QObject* object);
    // The attached values of an object, or null when nothing has attached them yet.
    static EnvironmentAttached* existing(QObject* object);
};

class EnvironmentAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(plimsy::PlimsyStyle::RegisterValue register READ registerValue WRITE setRegisterValue RESET
                   resetRegisterValue NOTIFY registerChanged)
    Q_PROPERTY(qreal textScale READ textScale WRITE setTextScale RESET resetTextScale NOTIFY textScaleChanged)

public:
    explicit EnvironmentAttached(QObject* owner);

    RegisterValue registerValue() const { return register_; }
    void setRegisterValue(const RegisterValue& value);
    void resetRegisterValue();

    // A length factor for every text role; 1.0 by default. Non-positive or non-finite values
    // flow down unchanged and leave text unscaled where it is drawn.
    qreal textScale() const { return textScale_; }
    void setTextScale(qreal scale);
    void resetTextScale();

Q_SIGNALS:
    void registerChanged();
    void textScaleChanged();

private:
    // Which values a resolve moved.
    struct Moved {
        bool reg = false;
        bool scale = false;
    };
    // Works out the values from the nearest settings and tells the readers of those that moved.
    void resolve();
    // The values worked out and kept, the readers not told yet; then told.
    Moved take();
    void tell(Moved moved);
    // After a setting here changed: resolves this and every value below it.
    void resolveBelow();
    void watchAncestors();

    QObject* owner_;
    std::optional<RegisterValue> explicitRegister_;
    std::optional<qreal> explicitTextScale_;
    RegisterValue register_;
    qreal textScale_ = 1.0;
    QList<QMetaObject::Connection> ancestorWatches_;
};

}  // namespace plimsy::PlimsyStyle
