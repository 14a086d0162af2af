// Stand-in for the Reconnect page model until the Reconnect page arrives: it refers back to the
// app model weakly and counts its refreshes.
#pragma once

#include <QObject>
#include <QPointer>

namespace plimsy {

class MacReconnectModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    explicit MacReconnectModel(QObject* parent = nullptr) : QObject(parent) {}

    // The app model, set after it is created; weak.
    void setMac(QObject* mac) { mac_ = mac; }
    QObject* mac() const { return mac_; }

    int revision() const { return revision_; }
    // Bumps the revision while the app model lives; the page reloads from it once it exists.
    void refresh() {
        if (!mac_) return;
        ++revision_;
        emit revisionChanged();
    }

signals:
    void revisionChanged();

private:
    QPointer<QObject> mac_;
    int revision_ = 0;
};

}  // namespace plimsy
