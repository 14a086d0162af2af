#include "app/handoff/group_message_action.h"

#include <QClipboard>

#include <string>
#include <vector>

#include "app/core/act_door.h"
#include "people/handoff/desktop_apps.h"
#include "people/handoff/group_message.h"

namespace plimsy {

GroupMessageAction::GroupMessageAction(DesktopApps& desktop, QClipboard& clipboard, QObject* parent)
    : QObject(parent), desktop_(desktop), clipboard_(clipboard) {}

GroupMessageAction::~GroupMessageAction() {
    relay_->detach();
    worker_.waitForDone();
}

void GroupMessageAction::start(const QStringList& addresses) {
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(addresses.size()));
    for (const QString& address : addresses) list.push_back(address.toStdString());
    // The crew's message is an act at the door, held until it has been handed over: the same
    // message asked for again meanwhile does nothing, one asked for after it is a new one.
    std::optional<ActDoor::Ticket> ticket =
        ActDoor::shared().enter("crews.message", addresses.join(QLatin1Char(',')).toStdString());
    if (!ticket) return;

    // The desktop's look-ups and the launch may block: they run on the worker, which answers
    // `opened`, `copied` (to be copied here) or `nothing`.
    worker_.run<Outcome>(
        relay_,
        [&desktop = desktop_, list] {
            auto canOpen = [&desktop](const Url& url) { return Handoff::hasOpener(url, desktop); };
            const MacGroupMessage::Route route = MacGroupMessage::route(list, canOpen);
            switch (route.kind) {
                case MacGroupMessage::Route::Kind::open:
                    return route.url && Handoff::open(*route.url, desktop) ? Outcome::opened
                                                                           : Outcome::copied;
                case MacGroupMessage::Route::Kind::panel:
                    return Outcome::copied;
                case MacGroupMessage::Route::Kind::nothing:
                    break;
            }
            return Outcome::nothing;
        },
        [this, addresses, ticket = std::move(*ticket)](Outcome routed) mutable {
            ticket.end();
            Outcome outcome = routed;
            if (routed == Outcome::copied)
                outcome = copy(addresses);
            else
                setNotice({});
            Q_EMIT finished(outcome);
        });
}

QString GroupMessageAction::copiedNotice(qsizetype count) {
    if (count == 1) return tr("The address is on the clipboard: paste it into a new message.");
    return tr("The %n addresses are on the clipboard: paste them into a new message.", nullptr,
              static_cast<int>(count));
}

GroupMessageAction::Outcome GroupMessageAction::copy(const QStringList& addresses) {
    // As the caller has them, less the blank ones, in the form recipient fields take.
    QStringList kept;
    for (const QString& address : addresses) {
        const QString trimmed = address.trimmed();
        if (!trimmed.isEmpty()) kept.append(trimmed);
    }
    if (kept.isEmpty()) {
        setNotice({});
        return Outcome::nothing;
    }
    clipboard_.setText(kept.join(QStringLiteral(", ")));
    setNotice(copiedNotice(kept.size()));
    return Outcome::copied;
}

void GroupMessageAction::setNotice(const QString& notice) {
    if (notice == notice_) return;
    notice_ = notice;
    Q_EMIT noticeChanged();
}

}  // namespace plimsy
