// Starts one message to several people. When the desktop has an application for "sms:" links,
// the group's link is opened with it; otherwise, or when opening fails, the addresses go on the
// clipboard and `notice` says so. Used on the GUI thread; the desktop is asked, and the
// application started, on a worker of the action's own.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

#include "app/core/background_queue.h"
#include "app/core/main_thread_relay.h"

class QClipboard;

namespace plimsy {

class DesktopApps;

class GroupMessageAction : public QObject {
    Q_OBJECT
    // What the last start did when it could not open a message: the addresses are on the
    // clipboard. Empty otherwise.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)

public:
    enum class Outcome { opened, copied, nothing };
    Q_ENUM(Outcome)

    // The desktop and the clipboard must outlive the action; the desktop is called on the
    // action's worker only, one call at a time.
    GroupMessageAction(DesktopApps& desktop, QClipboard& clipboard, QObject* parent = nullptr);
    // Waits for a start still asking the desktop; its answer is dropped.
    ~GroupMessageAction() override;

    // Opens a message to the addresses (phone numbers and e-mail addresses, as the caller has
    // them), or copies them with a notice; `finished` tells which. `nothing` for no addresses or
    // only blank ones: then nothing is opened or copied, and the notice is cleared.
    Q_INVOKABLE void start(const QStringList& addresses);

    QString notice() const { return notice_; }

    // The notice for `count` copied addresses.
    static QString copiedNotice(qsizetype count);

Q_SIGNALS:
    void noticeChanged();
    // A start has ended, on the GUI thread, with what it did.
    void finished(plimsy::GroupMessageAction::Outcome outcome);

private:
    Outcome copy(const QStringList& addresses);
    void setNotice(const QString& notice);

    DesktopApps& desktop_;
    QClipboard& clipboard_;
    QString notice_;
    std::shared_ptr<MainThreadRelay> relay_ = std::make_shared<MainThreadRelay>(this);
    BackgroundQueue worker_;
};

}  // namespace plimsy
