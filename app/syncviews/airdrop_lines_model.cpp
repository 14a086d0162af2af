/*
 * Turns the app model's send state into the texts and flags of the AirDrop lines, and turns button
 * presses back into calls on that model. The getters work out their answer from the model at the
 * moment they are read, and nothing is cached. The watched model signals are all passed on as the
 * single signal changed, upon which QML reads the bound properties again. The model is neither
 * owned nor checked for null, so it must exist before this object and outlive it.
 */
#include "app/syncviews/airdrop_lines_model.h"

#include <QLocale>

#include "app/model/mac_model.h"
#include "people/base/date.h"
#include "signals/shell/mac_copy.h"

namespace plimsy {

namespace {

using Kind = MacModel::Phase::Kind;

// The date in the locale's abbreviated form and the time shortened ("Dec 16, 2026, 3:41 PM").
std::string sentAt(Date date, const std::string& timeZone, std::string locale) {
    // Filled in before both uses below, so the pattern and the formatting agree on one locale.
    if (locale.empty()) locale = QLocale().name().toStdString();
    return formatDate(date, bestDatePattern("yMMMdjmm", locale), locale, timeZone);
}

}  // namespace

MacAirDropLinesModel::MacAirDropLinesModel(MacModel* model, QObject* parent)
    : QObject(parent), model_(model) {
    for (auto signal : {&MacModel::progressLineChanged, &MacModel::lastSendChanged,
                        &MacModel::preparedChanged, &MacModel::phaseChanged, &MacModel::canSendChanged,
                        &MacModel::fdaChanged, &MacModel::pairingChanged}) {
        connect(model_, signal, this, &MacAirDropLinesModel::changed);
    }
}

void MacAirDropLinesModel::setTimeZone(std::string zone) {
    timeZone_ = std::move(zone);
    Q_EMIT changed();
}

QString MacAirDropLinesModel::statusLine() const {
    // A present progress line hides the last send's result until it is gone.
    if (const auto& progress = model_->progressLine()) return QString::fromStdString(*progress);
    const auto& summary = model_->lastSummary();
    // Both are dereferenced below, so a send date without a summary falls through to the next
    // case.
    if (model_->lastSent() && summary) {
        return QString::fromStdString(
            "Last sent " + sentAt(*model_->lastSent(), timeZone_, locale_) + " \u00b7 " +
            MacCopy::resultLine(summary->contacts, summary->handles, summary->threads, locale_) +
            MacCopy::changesSuffix(summary->changes, locale_));
    }
    if (!model_->canSend() && !model_->hasPrepared()) return MacCopy::readWaiting;
    return {};
}

bool MacAirDropLinesModel::statusIsProgress() const {
    return model_->progressLine().has_value();
}

QString MacAirDropLinesModel::mainTitle() const {
    if (model_->hasPrepared()) return MacCopy::sendToIPhone;
    return model_->readsOnlyChanges() ? MacCopy::refreshAndSend : MacCopy::readTitle;
}

bool MacAirDropLinesModel::mainEnabled() const {
    // Once a file is prepared only the phase decides: after a failed send the button stays on for
    // another try, even when canSend is false.
    if (model_->hasPrepared()) return model_->phase().kind != Kind::sending;
    return model_->canSend();
}

bool MacAirDropLinesModel::showsSendEverything() const {
    return model_->readsOnlyChanges();
}

bool MacAirDropLinesModel::sendEverythingEnabled() const {
    return model_->canSend();
}

bool MacAirDropLinesModel::showFileEnabled() const {
    return model_->hasPrepared();
}

bool MacAirDropLinesModel::reading() const {
    return model_->phase().kind == Kind::reading;
}

bool MacAirDropLinesModel::showsSendsByAirDrop() const {
    return model_->readsOnlyChanges() && !model_->hasPrepared();
}

bool MacAirDropLinesModel::sent() const {
    return model_->phase().kind == Kind::sent;
}

QString MacAirDropLinesModel::failure() const {
    const auto& phase = model_->phase();
    return phase.kind == Kind::failed ? QString::fromStdString(phase.message) : QString();
}

bool MacAirDropLinesModel::showsHint() const {
    const Kind kind = model_->phase().kind;
    // A failed send drops the hint, though the file may still be prepared.
    return kind == Kind::ready || kind == Kind::sending || kind == Kind::sent;
}

void MacAirDropLinesModel::main() {
    if (model_->hasPrepared()) {
        // main can be invoked whatever mainEnabled says, so the same tests are made again; a press
        // during a send does nothing.
        if (model_->phase().kind != Kind::sending) model_->sendPrepared();
    } else if (model_->canSend()) {
        model_->readThenSend(false);
    }
}

void MacAirDropLinesModel::sendEverything() {
    if (model_->canSend()) model_->readThenSend(true);
}

void MacAirDropLinesModel::showFile() {
    model_->revealPrepared();
}

}  // namespace plimsy
