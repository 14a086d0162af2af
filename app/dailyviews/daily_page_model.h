// What every daily page's frame holds of its model: whether the page is on screen. A page that
// works only while shown (a redraw clock, a refresh on appearing) overrides `setActive`.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace plimsy {

class DailyPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the daily pages' models")
    // True while the page is on a shown window; the page's frame binds it.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    using QObject::QObject;

    virtual bool active() const { return active_; }
    virtual void setActive(bool value) {
        if (value == active_) return;
        active_ = value;
        Q_EMIT activeChanged();
    }

Q_SIGNALS:
    void activeChanged();

private:
    bool active_ = false;
};

}  // namespace plimsy
