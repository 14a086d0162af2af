// Whether to say "Update Plimsy on your iPhone.": the phone the Wi-Fi server heard last in this
// run runs an older build than this application. What the server heard changes without a
// signal, so the line looks again every 5 seconds while it is shown.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>

#include "people/sync/sync_build.h"

class QTimer;

namespace plimsy {

class MacPhoneOutOfDateModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the sync foot")
    Q_PROPERTY(bool shows READ shows NOTIFY showsChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    using Heard = std::function<std::optional<SyncPeerHeard>()>;
    using Mine = std::function<std::optional<std::int64_t>()>;

    // By default: what every server of the process heard, and this build's number.
    explicit MacPhoneOutOfDateModel(QObject* parent = nullptr);

    void setSources(Heard heard, Mine mine);

    bool shows() const { return shows_; }
    // Whether the line is on screen: it looks again only then.
    bool active() const;
    void setActive(bool value);
    // Looks now; observers hear only of a change.
    void look();

Q_SIGNALS:
    void showsChanged();
    void activeChanged();

private:
    Heard heard_;
    Mine mine_;
    QTimer* redraw_;
    bool shows_ = false;
};

}  // namespace plimsy
