/*
 * Builds the sidebar's sync card from the app model and, where there is one, its sync controller.
 * The getters for the card's lines and flags go through foot(), which puts a new MacSyncFoot
 * together on each call, so a single changed is enough to bring them up to date. Signals from the
 * model, the controller and the redraw timer all end in that one signal. Actions are passed to the
 * model and leave no state here.
 */
#include "app/syncviews/sync_foot_model.h"
#include "app/syncviews/redraw_while_shown.h"

#include <QTimer>

#include "app/model/mac_model.h"
#include "app/sync/mac_sync.h"

namespace plimsy {

MacSyncFootModel::MacSyncFootModel(MacModel* model, QObject* parent)
    : QObject(parent),
      model_(model),
      redraw_(new QTimer(this)),
      outOfDate_(new MacPhoneOutOfDateModel(this)) {
    redraw_->setInterval(redrawMs);
    connect(redraw_, &QTimer::timeout, this, &MacSyncFootModel::changed);
    for (auto signal : {&MacModel::fdaChanged, &MacModel::pairingChanged, &MacModel::phaseChanged,
                        &MacModel::lastSendChanged, &MacModel::firstChanged, &MacModel::selectionChanged,
                        &MacModel::setupRowChanged, &MacModel::preparedChanged}) {
        connect(model_, signal, this, &MacSyncFootModel::changed);
    }
    // The controller is looked up once here, so one that appeared later would not be listened to.
    if (MacSync* sync = model_->sync()) {
        connect(sync, &MacSync::statusChanged, this, &MacSyncFootModel::changed);
        connect(sync, &MacSync::lastSessionChanged, this, &MacSyncFootModel::changed);
        connect(sync, &MacSync::accessChanged, this, &MacSyncFootModel::changed);
        connect(sync, &MacSync::tickChanged, this, &MacSyncFootModel::changed);
    }
}

void MacSyncFootModel::setClock(Clock clock) {
    clock_ = std::move(clock);
    Q_EMIT changed();
}

void MacSyncFootModel::setTimeZone(std::string zone) {
    timeZone_ = std::move(zone);
    Q_EMIT changed();
}

MacSyncFoot MacSyncFootModel::foot() const {
    MacSync* sync = model_->sync();
    std::optional<std::int64_t> contacts;
    // A count of 0 is passed on as no count at all.
    if (const auto& summary = model_->lastSummary(); summary && summary->contacts > 0)
        contacts = summary->contacts;
    auto whatChanged = model_->whatChanged();
    // Without a controller the status is empty and the access state comes from the model instead.
    MacSyncFoot foot = MacSyncFoot::make(sync ? std::optional<MacSyncStatus>(sync->status()) : std::nullopt,
                                         sync ? sync->access() : model_->fda(), model_->airDropPaired(),
                                         model_->lastSent(), contacts, whatChanged ? whatChanged->waiting : 0,
                                         clock_(), timeZone_, model_->first().accessDeclined);
    // The read is offered here only while the Wi-Fi sync is off or has not reached the phone:
    // not while a code waits for it, nor without a sync controller.
    if (!sync || !model_->onboarding().showsAirDropSteps()) foot.readButton = false;
    // A pull that did not finish is said in place of the last one that did.
    if (sync && sync->status().paired && sync->lastPullFailed() && sync->lastSession())
        foot.title = sync->lastSession()->toStdString();
    return foot;
}

QString MacSyncFootModel::readTitle() const {
    return model_->readsOnlyChanges() ? QStringLiteral("Refresh") : QStringLiteral("Read my Mac");
}

bool MacSyncFootModel::canRead() const {
    return model_->canSend();
}

bool MacSyncFootModel::onSyncPage() const {
    return model_->selection() == MacPage::setup && model_->setupRow() == NavSetupRow::sync;
}

bool MacSyncFootModel::active() const {
    return redraw_->isActive();
}

void MacSyncFootModel::setActive(bool value) {
    if (!redrawWhileShown(*redraw_, value)) return;
    // Relative times may have aged while the timer stood still, so they are read again now, not 30
    // seconds later.
    if (value) Q_EMIT changed();
    Q_EMIT activeChanged();
}

void MacSyncFootModel::openSyncPage() {
    model_->go(MacNav::syncPlace);
}

void MacSyncFootModel::read() {
    // Moves to the Sync page before the read starts. The false below asks for the ordinary read,
    // where sendEverything of the AirDrop lines passes true.
    openSyncPage();
    model_->readThenSend(false);
}

void MacSyncFootModel::notNow() {
    model_->dismissFirstCard();
}

void MacSyncFootModel::openFullDiskAccessSettings() {
    model_->openFullDiskAccessSettings();
}

}  // namespace plimsy
