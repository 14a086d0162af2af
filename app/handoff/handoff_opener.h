// The application's one opener of hand-off links ("tel:", "sms:", "mailto:", "facetime:"): the
// person card's buttons and number menus open their links through it. A link of another
// scheme, or a scheme written in capitals, is refused at once; an accepted link is routed and
// opened on a worker of the opener's own, since asking the desktop may touch the disk.
#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <string>

#include "app/core/background_queue.h"
#include "app/core/main_thread_relay.h"

namespace plimsy {

class DesktopApps;

class HandoffOpener : public QObject {
    Q_OBJECT

public:
    // The desktop must outlive the opener; it is called on the opener's worker only, one call
    // at a time.
    explicit HandoffOpener(std::shared_ptr<DesktopApps> desktop, QObject* parent = nullptr);
    // Waits for an open still under way; its answer is dropped.
    ~HandoffOpener() override;

    // Whether the link was taken: false, with nothing opened, for no link, an unreadable one or
    // one outside the hand-off schemes. A taken link is opened on the worker; `finished` then
    // tells whether something opened it.
    // Each link is an act at the door (app/core/act_door.h), named by its scheme
    // (act_names::handoffOf), on the link itself.
    Q_INVOKABLE bool open(const QString& link);

Q_SIGNALS:
    // On the GUI thread, once per taken link.
    void finished(const QString& link, bool opened);

private:
    std::shared_ptr<DesktopApps> desktop_;
    std::shared_ptr<MainThreadRelay> relay_ = std::make_shared<MainThreadRelay>(this);
    BackgroundQueue worker_;
};

}  // namespace plimsy
