#include "app/linkedinviews/linkedin_sheets_view.h"

#include <QQmlEngine>

#include <map>

#include "app/linkedinviews/linkedin_link_view.h"
#include "app/linkedinviews/linkedin_person_view.h"
#include "app/linkedinviews/linkedin_placer_view.h"
#include "app/linkedinviews/linkedin_reach_out_view.h"
#include "app/linkedinviews/linkedin_reason_view.h"
#include "app/linkedinviews/linkedin_round_view.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "people/outreach/reconnect_everywhere_words.h"
#pragma push_macro("signals")
#undef signals
#include "signals/cards/mac_people_copy.h"
#include "signals/linkedin-page/linkedin_reach_words.h"
#include "signals/linkedin-page/linkedin_round_words.h"
#include "signals/linkedin-page/linkedin_row_words.h"
#include "signals/linkedin-page/linkedin_table_words.h"
#pragma pop_macro("signals")

namespace plimsy {

namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Drops a sheet's state once the event that closed it has finished with it.
template <typename T>
void drop(T*& view) {
    if (!view) return;
    view->deleteLater();
    view = nullptr;
}

}  // namespace

LinkedInSheetsView::LinkedInSheetsView(LinkedInMacModel* model, MacReconnectModel* reconnect, QObject* parent)
    : QObject(parent), model_(model), reconnect_(reconnect) {
    connect(model, &LinkedInMacModel::legendShownChanged, this, &LinkedInSheetsView::legendChanged);
    connect(model, &LinkedInMacModel::roundShownChanged, this, &LinkedInSheetsView::followRound);
    connect(model, &LinkedInMacModel::reasonShownChanged, this, &LinkedInSheetsView::followReason);
    connect(model, &LinkedInMacModel::reachOutChanged, this, &LinkedInSheetsView::followReachOut);
    connect(model, &LinkedInMacModel::personSheetChanged, this, &LinkedInSheetsView::followPerson);
    connect(model, &LinkedInMacModel::linkingChanged, this, &LinkedInSheetsView::followLink);
    connect(model, &LinkedInMacModel::confirmAllShownChanged, this, &LinkedInSheetsView::confirmAllChanged);
    connect(model, &LinkedInMacModel::snapshotChanged, this, &LinkedInSheetsView::confirmAllChanged);
    connect(model, &LinkedInMacModel::confirmTickedChanged, this, &LinkedInSheetsView::confirmTickedChanged);
    followRound();
    followReason();
    followReachOut();
    followPerson();
    followLink();
}

QObject* LinkedInSheetsView::round() const { return round_; }
QObject* LinkedInSheetsView::reason() const { return reason_; }
QObject* LinkedInSheetsView::reachOut() const { return reachOut_; }
QObject* LinkedInSheetsView::person() const { return person_; }
QObject* LinkedInSheetsView::link() const { return link_; }

// ---- Following the model's fields.

void LinkedInSheetsView::followRound() {
    const bool shown = model_ && model_->roundShown();
    if (shown == (round_ != nullptr)) return;
    if (shown) {
        round_ = new LinkedInRoundView(model_, reconnect_, this);
        connect(round_, &LinkedInRoundView::dismiss, this, &LinkedInSheetsView::closeRound);
    } else {
        // Its end tells the model the round is over.
        drop(round_);
    }
    Q_EMIT roundChanged();
}

void LinkedInSheetsView::followReason() {
    const bool shown = model_ && model_->reasonShown();
    if (shown == (reason_ != nullptr)) return;
    if (shown) {
        reason_ = new LinkedInReasonView(model_, this);
        connect(reason_, &LinkedInReasonView::dismiss, this, &LinkedInSheetsView::closeReason);
    } else {
        drop(reason_);
    }
    Q_EMIT reasonChanged();
}

void LinkedInSheetsView::followReachOut() {
    const auto& target = model_ ? model_->reachOut() : std::nullopt;
    if (target && reachOut_ && reachOut_->rowID().toStdString() == target->row.id()) return;
    drop(reachOut_);
    if (target) {
        reachOut_ = new LinkedInReachOutView(model_, *target, this);
        connect(reachOut_, &LinkedInReachOutView::dismiss, this, &LinkedInSheetsView::closeReachOut);
    }
    Q_EMIT reachOutChanged();
}

void LinkedInSheetsView::followPerson() {
    const auto& row = model_ ? model_->personSheet() : std::nullopt;
    if (row && person_ && person_->rowID().toStdString() == row->id()) return;
    drop(person_);
    if (row) {
        person_ = new LinkedInPersonView(model_, *row, this);
        connect(person_, &LinkedInPersonView::dismiss, this, &LinkedInSheetsView::closePerson);
    }
    Q_EMIT personChanged();
}

void LinkedInSheetsView::followLink() {
    const auto& row = model_ ? model_->linking() : std::nullopt;
    if (row && link_ && link_->rowID().toStdString() == row->id()) return;
    drop(link_);
    if (row) {
        link_ = new LinkedInLinkView(model_, *row, this);
        connect(link_, &LinkedInLinkView::dismiss, this, &LinkedInSheetsView::closeLink);
    }
    Q_EMIT linkChanged();
}

// ---- Closing.

void LinkedInSheetsView::closeLegend() {
    if (model_) model_->setLegendShown(false);
}
void LinkedInSheetsView::closeRound() {
    if (model_) model_->setRoundShown(false);
}
void LinkedInSheetsView::closeReason() {
    if (model_) model_->setReasonShown(false);
}
void LinkedInSheetsView::closeReachOut() {
    if (model_) model_->setReachOut(std::nullopt);
}
void LinkedInSheetsView::closePerson() {
    if (model_) model_->setPersonSheet(std::nullopt);
}
void LinkedInSheetsView::closeLink() {
    if (model_) model_->setLinking(std::nullopt);
}
void LinkedInSheetsView::closeConfirmAll() {
    if (model_) model_->setConfirmAllShown(false);
}
void LinkedInSheetsView::closeConfirmTicked() {
    if (model_) model_->setConfirmTicked(std::nullopt);
}

// ---- The stateless sheets.

QString LinkedInSheetsView::confirmAllTitle() const {
    if (!model_) return {};
    return qs(LinkedInMacCopy::confirmAllTitle(static_cast<std::int64_t>(model_->snapshot().toConfirm.size())));
}

QString LinkedInSheetsView::confirmTickedTitle() const {
    if (!confirmTickedOpen()) return {};
    return qs(LinkedInMacCopy::confirmTickedTitle(static_cast<std::int64_t>(model_->confirmTicked()->plan.cards())));
}

QString LinkedInSheetsView::confirmTickedBody() const {
    return confirmTickedOpen() ? qs(LinkedInMacCopy::confirmTickedBody(*model_->confirmTicked())) : QString();
}

QString LinkedInSheetsView::confirmTickedGoText() const {
    if (!confirmTickedOpen()) return {};
    return qs(LinkedInMacCopy::confirmTickedGo(static_cast<std::int64_t>(model_->confirmTicked()->plan.cards())));
}

bool LinkedInSheetsView::confirmTickedCanGo() const { return confirmTickedOpen() && model_->confirmTicked()->plan.cards() > 0; }

void LinkedInSheetsView::confirmAllGo() {
    if (!model_) return;
    model_->confirmAll();
    closeConfirmAll();
}

void LinkedInSheetsView::confirmTickedGo() {
    if (!confirmTickedCanGo()) return;
    const LinkedInConfirmTicked ticked = *model_->confirmTicked();
    model_->setConfirmTicked(std::nullopt);
    model_->applyAll(ticked.plan, LinkedInMacCopy::confirmedTickedToast(ticked));
}

void LinkedInSheetsView::confirmTickedReview() {
    if (!confirmTickedOpen()) return;
    const LinkedInConfirmTicked ticked = *model_->confirmTicked();
    model_->applyAllPlan(ticked);
}

// ---- The table row's popovers.

std::optional<LinkedInListRow> LinkedInSheetsView::listed(const QString& rowID) const {
    if (!model_) return std::nullopt;
    const std::string id = rowID.toStdString();
    for (const auto& row : model_->list().rows)
        if (row.id() == id) return row;
    for (const auto& row : model_->snapshot().rows)
        if (row.id() == id) return row;
    return std::nullopt;
}

QObject* LinkedInSheetsView::reasonPopover(const QString& rowID) {
    auto row = listed(rowID);
    if (!row) return nullptr;
    auto* view = new LinkedInReasonView(model_, *row);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::JavaScriptOwnership);
    return view;
}

QObject* LinkedInSheetsView::placer(const QString& rowID) {
    auto row = listed(rowID);
    if (!row) return nullptr;
    auto* view = new LinkedInPlacerView(model_, *row);
    QQmlEngine::setObjectOwnership(view, QQmlEngine::JavaScriptOwnership);
    return view;
}

QString LinkedInSheetsView::word(const QString& name) const {
    using namespace LinkedInMacCopy;
    static const std::map<QString, std::string> words{
        {"legendTitle", std::string(legendTitle)},
        {"legendMessagesPill", pillMessages(14)},
        {"legendMessages", std::string(legendMessages)},
        {"pillEndorsedYou", std::string(pillEndorsedYou)},
        {"legendEndorsedYou", std::string(legendEndorsedYou)},
        {"pillYouEndorsed", std::string(pillYouEndorsed)},
        {"legendYouEndorsed", std::string(legendYouEndorsed)},
        {"legendEmployerPill", "Company"},
        {"legendEmployer", std::string(legendEmployer)},
        {"pillEmail", std::string(pillEmail)},
        {"legendEmail", std::string(legendEmail)},
        {"legendNotInPhone", std::string(legendNotInPhone)},
        {"legendConfirmed", std::string(legendConfirmed)},
        {"legendPending", std::string(legendPending)},
        {"close", std::string(close)},
        {"cancel", std::string(cancel)},
        {"done", std::string(done)},
        {"confirmAll", std::string(LinkedInMacCopy::confirmAll)},
        {"confirmAllBody", std::string(confirmAllBody)},
        {"applyAll", std::string(LinkedInMacCopy::applyAll)},
        {"reviewAgain", std::string(reviewAgain)},
        {"reviewIndividually", std::string(reviewIndividually)},
        {"matchUpdateTitle", std::string(matchUpdateTitle)},
        {"updateRoundDone", std::string(updateRoundDone)},
        {"updateRoundFoot", std::string(updateRoundFoot)},
        {"onLinkedIn", std::string(onLinkedIn)},
        {"notFoundHere", std::string(notFoundHere)},
        {"none", std::string(none)},
        {"sameUpdate", std::string(sameUpdate)},
        {"sameSkip", std::string(sameSkip)},
        {"notThemPlain", std::string(notThemPlain)},
        {"skip", std::string(skip)},
        {"linkToContact", std::string(linkToContact)},
        {"updatePhoneContact", std::string(updatePhoneContact)},
        {"skipUpdate", std::string(skipUpdate)},
        {"undoAuto", std::string(undoAuto)},
        {"keyUp", std::string(keyUp)},
        {"keyY", std::string(keyY)},
        {"keyShiftUp", std::string(keyShiftUp)},
        {"keyRight", std::string(keyRight)},
        {"keyDown", std::string(keyDown)},
        {"keyN", std::string(keyN)},
        {"keyLeft", std::string(keyLeft)},
        {"keyQ", std::string(keyQ)},
        {"keyCmdF", std::string(keyCmdF)},
        {"keyR", std::string(keyR)},
        {"maybeOneOfThese", std::string(maybeOneOfThese)},
        {"searchContacts", std::string(searchContacts)},
        {"keepLinkedInOnly", std::string(keepLinkedInOnly)},
        {"alsoReconnect", std::string(alsoReconnect)},
        {"newReason", std::string(newReason)},
        {"outreachLabel", std::string(ReconnectEverywhereWords::outreachLabel)},
        {"lineCameToMind", std::string(lineCameToMind)},
        {"lineNumber", std::string(lineNumber)},
        {"lineOwn", std::string(lineOwn)},
        {"yourLines", std::string(yourLines)},
        {"whatsGettingSent", std::string(whatsGettingSent)},
        {"copyAndOpen", std::string(copyAndOpen)},
        {"openInDefault", std::string(openInDefault)},
        {"chromeProfileHelp", std::string(chromeProfileHelp)},
        {"reconnectAbout", std::string(reconnectAbout)},
        {"clearReason", std::string(clearReason)},
        {"reasonPickHelp", std::string(reasonPickHelp)},
        {"addReconnect", std::string(addReconnect)},
        {"placerLead", std::string(placerLead)},
        {"placerAddType", std::string(placerAddType)},
        {"placerX", std::string(placerX)},
        {"ringOrTap", std::string(MacPeopleCopy::ringOrTap)},
        {"kindTitle", std::string(MacPeopleCopy::kindTitle)},
        {"save", std::string(BusinessKindAsk::words(BusinessKindAsk::Action::save))},
        {"kindSkip", std::string(BusinessKindAsk::words(BusinessKindAsk::Action::skip))},
        {"linkLead", std::string(linkLead)},
        {"noCardFound", std::string(noCardFound)},
    };
    auto found = words.find(name);
    return found == words.end() ? QString() : QString::fromStdString(found->second);
}

}  // namespace plimsy
