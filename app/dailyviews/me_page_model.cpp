/*
 * Works out the Me page's texts from the app model each time they are read and keeps no copy, so
 * emitting changed() is enough to have them read again. The model's signals, the sync status and a
 * repeating timer all lead to that one signal. Clicks go back to the model, except the beta
 * request, which leaves through openLink_.
 */
#include "app/dailyviews/me_page_model.h"

#include <QTimer>

#include "app/core/act_door.h"
#include "app/dailyviews/daily_text.h"
#include "app/handoff/web_page_opener.h"
#include "app/model/mac_model.h"
#include "app/settings/web_addresses.h"
#include "app/sync/mac_sync.h"
#include "people/navigation/nav_words.h"
#include "signals/navigation/mac_sidebar.h"
#include "signals/shell/first_open.h"
#include "signals/shell/mac_nav_words.h"
#include "signals/shell/mac_shell_copy.h"

namespace plimsy {

using DailyText::of;

namespace {

inline constexpr const char* requestFineWords =
    "A short form. The invite comes by email from Apple's TestFlight.";

}  // namespace

MacMePageModel::MacMePageModel(MacModel* model, QObject* parent)
    : DailyPageModel(parent),
      model_(model),
      openLink_([model](const QUrl& url) { model->webPages()->open(url); }),
      redraw_(new QTimer(this)) {
    // Only sets the pace; the timer runs once setActive(true) starts it.
    redraw_->setInterval(redrawMs);
    connect(redraw_, &QTimer::timeout, this, &MacMePageModel::changed);
    for (auto signal : {&MacModel::pairingChanged, &MacModel::firstChanged, &MacModel::fdaChanged,
                        &MacModel::lastSendChanged})
        connect(model_, signal, this, &MacMePageModel::changed);
    if (auto* sync = model_->sync()) connect(sync, &MacSync::statusChanged, this, &MacMePageModel::changed);
}

void MacMePageModel::setClock(Clock clock) {
    clock_ = std::move(clock);
    Q_EMIT changed();
}

void MacMePageModel::setTimeZone(std::string zone) {
    timeZone_ = std::move(zone);
    Q_EMIT changed();
}

QVariantMap MacMePageModel::words() const {
    return {{"title", of(title(MacPage::me))},
            {"cardsOnIPhone", of(MacNavWords::cardsOnIPhone())},
            {"openSyncSetup", of(MacNavWords::openSyncSetup())},
            {"requestBeta", of(NavWords::requestIPhoneBeta)},
            {"requestFine", QString::fromUtf8(requestFineWords)}};
}

QVariantList MacMePageModel::rows() const {
    const MacFirstScreen screen = model_->firstScreen();
    // These three first screens count as having no phone paired; any other leaves the beta request
    // out of the cards.
    const bool unpaired = screen == MacFirstScreen::access || screen == MacFirstScreen::reading ||
                          screen == MacFirstScreen::alone;
    QVariantList rows;
    for (const MacMeRow row : meRows(unpaired))
        rows.append(QVariantMap{{"id", of(rawValue(row))}, {"title", of(title(row))}});
    return rows;
}

QString MacMePageModel::syncLine() const {
    std::optional<MacSyncStatus> status;
    // Without a sync object the status stays empty, and the line is still made from the last send
    // and the pairing.
    if (const auto* sync = model_->sync()) status = sync->status();
    return of(
        MacShellCopy::meSyncLine(status, model_->lastSent(), model_->airDropPaired(), clock_(), timeZone_));
}

QString MacMePageModel::buildLine() const {
    return of(model_->buildInfo().stamp.line());
}

bool MacMePageModel::active() const {
    return redraw_->isActive();
}

void MacMePageModel::setActive(bool value) {
    // Starting a running QTimer again would begin its 30 seconds anew, so a repeated value changes
    // nothing.
    if (value == active()) return;
    if (value)
        redraw_->start();
    else
        redraw_->stop();
    Q_EMIT activeChanged();
    // The line may have aged while the timer stood still, so it is read again now, not at the
    // first tick. A send 30 seconds old reads "synced just now", and 45 seconds later "synced 1
    // min ago".
    Q_EMIT changed();
}

void MacMePageModel::openSync() {
    model_->go(MacNav::syncPlace);
}

void MacMePageModel::requestBeta() {
    const QUrl form = WebAddresses::betaForm(model_->settings());
    if (!form.isValid() || form.isEmpty()) return;
    // A hand-off to the browser, counted at the door while it is handed over.
    const std::optional<ActDoor::Ticket> ticket =
        ActDoor::shared().enter("handoff.url", form.toString().toStdString());
    // The ticket lives until the function returns, so the link opens while it is held; without a
    // ticket nothing opens.
    if (ticket) openLink_(form);
}

void MacMePageModel::buildLineClicked(bool alt) {
    if (alt) model_->unlockDebug();
}

}  // namespace plimsy
