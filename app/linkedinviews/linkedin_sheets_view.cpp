/*
 * Keeps the open sheets in step with the page model, which alone decides what is open. The model's
 * change signals run the follow methods, which build or drop a view object and then announce it.
 * Closing takes the opposite way: a view's dismiss signal reaches a close method that only writes
 * to the model, and the drop is left to the follow method. The two confirm sheets have no view
 * object here, so their texts are worked out from the model at each read. The popovers of a table
 * row are built on request and handed over to the QML engine.
 */
#include "app/linkedinviews/linkedin_sheets_view.h"
#include "app/core/qt_text.h"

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
#include "signals/cards/mac_people_copy.h"
#include "signals/linkedin-page/linkedin_reach_words.h"
#include "signals/linkedin-page/linkedin_round_words.h"
#include "signals/linkedin-page/linkedin_row_words.h"
#include "signals/linkedin-page/linkedin_table_words.h"

namespace plimsy {

namespace {

// Drops a sheet's state once the event that closed it has finished with it.
template <typename T>
void dropSheet(T*& view) {
    // With no view open this does nothing, so the follow methods can call it without testing
    // first.
    if (!view) return;
    // The call may come from inside the view's own dismiss signal, by way of the close method and
    // the model. Deleting at once would destroy an object whose method is still running.
    view->deleteLater();
    // The argument is a reference to the member, so the getters return null at once, although the
    // object itself lives on until the event loop deletes it.
    view = nullptr;
}

}  // namespace

LinkedInSheetsView::LinkedInSheetsView(LinkedInMacModel* model, MacReconnectModel* reconnect, QObject* parent)
    : QObject(parent), model_(model), reconnect_(reconnect) {
    // Each connection names this object as the receiver, so Qt removes it when either side is
    // destroyed.
    connect(model, &LinkedInMacModel::legendShownChanged, this, &LinkedInSheetsView::legendChanged);
    connect(model, &LinkedInMacModel::roundShownChanged, this, &LinkedInSheetsView::followRound);
    connect(model, &LinkedInMacModel::reasonShownChanged, this, &LinkedInSheetsView::followReason);
    connect(model, &LinkedInMacModel::reachOutChanged, this, &LinkedInSheetsView::followReachOut);
    connect(model, &LinkedInMacModel::personSheetChanged, this, &LinkedInSheetsView::followPerson);
    connect(model, &LinkedInMacModel::linkingChanged, this, &LinkedInSheetsView::followLink);
    connect(model, &LinkedInMacModel::confirmAllShownChanged, this, &LinkedInSheetsView::confirmAllChanged);
    // The confirm-all title counts the snapshot's rows, so a new snapshot can change the text
    // while the sheet's own flag stays the same.
    connect(model, &LinkedInMacModel::snapshotChanged, this, &LinkedInSheetsView::confirmAllChanged);
    connect(model, &LinkedInMacModel::confirmTickedChanged, this, &LinkedInSheetsView::confirmTickedChanged);
    // The signals report later changes only. A sheet the model already had open before this object
    // was made gets its view from these first calls.
    followRound();
    followReason();
    followReachOut();
    followPerson();
    followLink();
}

void LinkedInSheetsView::setReconnect(MacReconnectModel* reconnect) {
    // Only views made from now on receive the new model. An open round or reason view keeps the
    // pointer it was built with.
    reconnect_ = reconnect;
}

// Null while the round is closed, and the four getters below work the same way for their sheets.
// The view belongs to this object and may be dropped on a model change, so callers should read it
// again after the change signal instead of keeping the pointer.
LinkedInRoundView* LinkedInSheetsView::round() const {
    return round_;
}
LinkedInReasonView* LinkedInSheetsView::reason() const {
    return reason_;
}
LinkedInReachOutView* LinkedInSheetsView::reachOut() const {
    return reachOut_;
}
LinkedInPersonView* LinkedInSheetsView::person() const {
    return person_;
}
LinkedInLinkView* LinkedInSheetsView::link() const {
    return link_;
}

// ---- Following the model's fields.

void LinkedInSheetsView::followRound() {
    // A missing model counts as closed, so a view still held is dropped.
    const bool shown = model_ && model_->roundShown();
    // Both sides agree, so there is nothing to do. Without this test a repeated signal would build
    // a second round and lose the user's place in the queue, which lives in the view.
    if (shown == (round_ != nullptr)) return;
    if (shown) {
        round_ = new LinkedInRoundView(model_, reconnect_, this);
        // The view cannot close itself. Its request goes to the model's flag, and the view is
        // dropped when this method runs again with the flag cleared.
        connect(round_, &LinkedInRoundView::dismiss, this, &LinkedInSheetsView::closeRound);
    } else {
        // Its end tells the model the round is over.
        dropSheet(round_);
    }
    // Sent after the pointer is set, so a listener that reads the getter at once sees the new
    // state.
    Q_EMIT roundChanged();
}

void LinkedInSheetsView::followReason() {
    const bool shown = model_ && model_->reasonShown();
    if (shown == (reason_ != nullptr)) return;
    if (shown) {
        // This is the form without a row. The popover of a table row uses the other constructor,
        // which takes the row.
        reason_ = new LinkedInReasonView(model_, reconnect_, this);
        connect(reason_, &LinkedInReasonView::dismiss, this, &LinkedInSheetsView::closeReason);
    } else {
        dropSheet(reason_);
    }
    Q_EMIT reasonChanged();
}

void LinkedInSheetsView::followReachOut() {
    const std::optional<LinkedInMacModel::ReachOutTarget> target =
        model_ ? model_->reachOut() : std::optional<LinkedInMacModel::ReachOutTarget>{};
    // The sheet is tied to a row, so an open or closed flag is not enough. With row A open, a
    // signal for A keeps the view and whatever was entered in it, while a signal for B goes on to
    // replace it.
    if (target && reachOut_ && reachOut_->rowID().toStdString() == target->row.id()) return;
    // The old view goes first in both remaining cases: another row takes its place, or nothing
    // does.
    dropSheet(reachOut_);
    if (target) {
        reachOut_ = new LinkedInReachOutView(model_, *target, this);
        connect(reachOut_, &LinkedInReachOutView::dismiss, this, &LinkedInSheetsView::closeReachOut);
    }
    // Also sent when no sheet was open before and none is now, so a listener must not take it as
    // proof of a change.
    Q_EMIT reachOutChanged();
}

void LinkedInSheetsView::followPerson() {
    const std::optional<LinkedInListRow> row =
        model_ ? model_->personSheet() : std::optional<LinkedInListRow>{};
    // Compared by id, so a newer copy of the same row does not rebuild the sheet. The open view
    // goes on with the row it was given.
    if (row && person_ && person_->rowID().toStdString() == row->id()) return;
    dropSheet(person_);
    if (row) {
        person_ = new LinkedInPersonView(model_, *row, this);
        connect(person_, &LinkedInPersonView::dismiss, this, &LinkedInSheetsView::closePerson);
    }
    Q_EMIT personChanged();
}

void LinkedInSheetsView::followLink() {
    const std::optional<LinkedInListRow> row = model_ ? model_->linking() : std::optional<LinkedInListRow>{};
    // Same rule as for the person sheet: only a different row, or none, ends the current view.
    if (row && link_ && link_->rowID().toStdString() == row->id()) return;
    dropSheet(link_);
    if (row) {
        link_ = new LinkedInLinkView(model_, *row, this);
        connect(link_, &LinkedInLinkView::dismiss, this, &LinkedInSheetsView::closeLink);
    }
    Q_EMIT linkChanged();
}

// ---- Closing.

void LinkedInSheetsView::closeLegend() {
    // Like the close methods below, this writes to the model and touches no view pointer. Clearing
    // one here as well would make the follow method believe the sheet was already gone.
    if (model_) model_->setLegendShown(false);
}
void LinkedInSheetsView::closeRound() {
    if (model_) model_->setRoundShown(false);
}
void LinkedInSheetsView::closeReason() {
    if (model_) model_->setReasonShown(false);
}
void LinkedInSheetsView::closeReachOut() {
    // The model holds the target itself instead of a flag, so closing means emptying it. The
    // person and link sheets close the same way.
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

// ---- The stateless sheets.

QString LinkedInSheetsView::confirmAllTitle() const {
    // Without a model there is no count to put in the title, so the text is empty.
    if (!model_) return {};
    return QtText::of(
        LinkedInMacCopy::confirmAllTitle(static_cast<std::int64_t>(model_->snapshot().toConfirm.size())));
}

QString LinkedInSheetsView::confirmTickedTitle() const {
    // This test must come before the dereference below, since the model's ticked plan is optional.
    // The other confirm-ticked methods keep the same order.
    if (!confirmTickedOpen()) return {};
    return QtText::of(LinkedInMacCopy::confirmTickedTitle(
        static_cast<std::int64_t>(model_->confirmTicked()->plan.cards())));
}

QString LinkedInSheetsView::confirmTickedBody() const {
    return confirmTickedOpen() ? QtText::of(LinkedInMacCopy::confirmTickedBody(*model_->confirmTicked()))
                               : QString();
}

QString LinkedInSheetsView::confirmTickedGoText() const {
    if (!confirmTickedOpen()) return {};
    return QtText::of(
        LinkedInMacCopy::confirmTickedGo(static_cast<std::int64_t>(model_->confirmTicked()->plan.cards())));
}

bool LinkedInSheetsView::confirmTickedCanGo() const {
    // An open sheet whose plan has no cards can be read but not applied.
    return confirmTickedOpen() && model_->confirmTicked()->plan.cards() > 0;
}

void LinkedInSheetsView::confirmAllGo() {
    if (!model_) return;
    // The sheet is closed only after the model has been told to confirm.
    model_->confirmAll();
    closeConfirmAll();
}

void LinkedInSheetsView::confirmTickedGo() {
    // Tested again here and not left to the button, so a call with no sheet or with an empty plan
    // changes nothing.
    if (!confirmTickedCanGo()) return;
    // This has to be a copy. The next line empties the model's value, and both the plan and the
    // toast are still read after that.
    const LinkedInConfirmTicked ticked = *model_->confirmTicked();
    // Cleared before applying, so the question is already gone from the model when the plan's
    // changes start.
    model_->setConfirmTicked(std::nullopt);
    model_->applyAll(ticked.plan, LinkedInMacCopy::confirmedTickedToast(ticked));
}

void LinkedInSheetsView::confirmTickedReview() {
    if (!confirmTickedOpen()) return;
    // Copied so that the argument stays valid even if the model replaces its own value during the
    // call. Unlike applying, this path does not ask for at least one card.
    const LinkedInConfirmTicked ticked = *model_->confirmTicked();
    model_->applyAllPlan(ticked);
}

// ---- The table row's popovers.

std::optional<LinkedInListRow> LinkedInSheetsView::listed(const QString& rowID) const {
    if (!model_) return std::nullopt;
    const std::string id = rowID.toStdString();
    // The listed rows are searched first, so when a row is in both places its copy from the list
    // is used.
    for (const auto& row : model_->list().rows)
        if (row.id() == id) return row;
    // A row that is not in the list can still be found by its id in the snapshot.
    for (const auto& row : model_->snapshot().rows)
        if (row.id() == id) return row;
    // An unknown id gives no row, and the popover methods turn that into a null view, which the
    // QML side has to expect.
    return std::nullopt;
}

LinkedInReasonView* LinkedInSheetsView::reasonPopover(const QString& rowID) {
    auto row = listed(rowID);
    if (!row) return nullptr;
    // Each call builds a new view. No parent is passed and no member keeps it, unlike the sheets
    // above, so two popovers share no state.
    auto* view = new LinkedInReasonView(model_, *row, reconnect_);
    // Hands the object to the QML engine, which deletes it once no script or binding refers to it
    // any more. Without an owner it would never be freed.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::JavaScriptOwnership);
    return view;
}

LinkedInPlacerView* LinkedInSheetsView::placer(const QString& rowID) {
    auto row = listed(rowID);
    if (!row) return nullptr;
    auto* view = new LinkedInPlacerView(model_, *row);
    // The same handover as for the reason popover: nothing on this side deletes the placer.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::JavaScriptOwnership);
    return view;
}

QString LinkedInSheetsView::wordNamed(const QString& name) {
    // Built on the first call and kept until the program ends, so only fixed texts belong here;
    // one that depends on the model would freeze at its first value. The legend's message pill is
    // such a fixed sample: it shows a count of 14 whatever the rows hold. The names are the keys
    // QML asks with, so renaming one means changing its callers too.
    static const std::map<QString, std::string> words{
        {"legendTitle", std::string(LinkedInMacCopy::legendTitle)},
        {"legendMessagesPill", LinkedInMacCopy::pillMessages(14)},
        {"legendMessages", std::string(LinkedInMacCopy::legendMessages)},
        {"pillEndorsedYou", std::string(LinkedInMacCopy::pillEndorsedYou)},
        {"legendEndorsedYou", std::string(LinkedInMacCopy::legendEndorsedYou)},
        {"pillYouEndorsed", std::string(LinkedInMacCopy::pillYouEndorsed)},
        {"legendYouEndorsed", std::string(LinkedInMacCopy::legendYouEndorsed)},
        {"legendEmployerPill", "Company"},
        {"legendEmployer", std::string(LinkedInMacCopy::legendEmployer)},
        {"pillEmail", std::string(LinkedInMacCopy::pillEmail)},
        {"legendEmail", std::string(LinkedInMacCopy::legendEmail)},
        {"legendNotInPhone", std::string(LinkedInMacCopy::legendNotInPhone)},
        {"legendConfirmed", std::string(LinkedInMacCopy::legendConfirmed)},
        {"legendPending", std::string(LinkedInMacCopy::legendPending)},
        {"close", std::string(LinkedInMacCopy::close)},
        {"cancel", std::string(LinkedInMacCopy::cancel)},
        {"done", std::string(LinkedInMacCopy::done)},
        {"confirmAll", std::string(LinkedInMacCopy::confirmAll)},
        {"confirmAllBody", std::string(LinkedInMacCopy::confirmAllBody)},
        {"applyAll", std::string(LinkedInMacCopy::applyAll)},
        {"reviewAgain", std::string(LinkedInMacCopy::reviewAgain)},
        {"reviewIndividually", std::string(LinkedInMacCopy::reviewIndividually)},
        {"matchUpdateTitle", std::string(LinkedInMacCopy::matchUpdateTitle)},
        {"updateRoundDone", std::string(LinkedInMacCopy::updateRoundDone)},
        {"updateRoundFoot", std::string(LinkedInMacCopy::updateRoundFoot)},
        {"updateRoundFootSpoken", std::string(LinkedInMacCopy::updateRoundFootSpoken)},
        {"onLinkedIn", std::string(LinkedInMacCopy::onLinkedIn)},
        {"notFoundHere", std::string(LinkedInMacCopy::notFoundHere)},
        {"none", std::string(LinkedInMacCopy::none)},
        {"sameUpdate", std::string(LinkedInMacCopy::sameUpdate)},
        {"sameSkip", std::string(LinkedInMacCopy::sameSkip)},
        {"notThemPlain", std::string(LinkedInMacCopy::notThemPlain)},
        {"skip", std::string(LinkedInMacCopy::skip)},
        {"linkToContact", std::string(LinkedInMacCopy::linkToContact)},
        {"updatePhoneContact", std::string(LinkedInMacCopy::updatePhoneContact)},
        {"skipUpdate", std::string(LinkedInMacCopy::skipUpdate)},
        {"undoAuto", std::string(LinkedInMacCopy::undoAuto)},
        {"keyUp", std::string(LinkedInMacCopy::keyUp)},
        {"keyY", std::string(LinkedInMacCopy::keyY)},
        {"keyShiftUp", std::string(LinkedInMacCopy::keyShiftUp)},
        {"keyRight", std::string(LinkedInMacCopy::keyRight)},
        {"keyDown", std::string(LinkedInMacCopy::keyDown)},
        {"keyN", std::string(LinkedInMacCopy::keyN)},
        {"keyLeft", std::string(LinkedInMacCopy::keyLeft)},
        {"keyQ", std::string(LinkedInMacCopy::keyQ)},
        {"keyCtrlF", std::string(LinkedInMacCopy::keyCtrlF)},
        {"keyR", std::string(LinkedInMacCopy::keyR)},
        {"maybeOneOfThese", std::string(LinkedInMacCopy::maybeOneOfThese)},
        {"searchContacts", std::string(LinkedInMacCopy::searchContacts)},
        {"keepLinkedInOnly", std::string(LinkedInMacCopy::keepLinkedInOnly)},
        {"alsoReconnect", std::string(LinkedInMacCopy::alsoReconnect)},
        {"newReason", std::string(LinkedInMacCopy::newReason)},
        {"outreachLabel", std::string(ReconnectEverywhereWords::outreachLabel)},
        {"lineCameToMind", std::string(LinkedInMacCopy::lineCameToMind)},
        {"lineNumber", std::string(LinkedInMacCopy::lineNumber)},
        {"lineOwn", std::string(LinkedInMacCopy::lineOwn)},
        {"yourLines", std::string(LinkedInMacCopy::yourLines)},
        {"whatsGettingSent", std::string(LinkedInMacCopy::whatsGettingSent)},
        {"copyAndOpen", std::string(LinkedInMacCopy::copyAndOpen)},
        {"openInDefault", std::string(LinkedInMacCopy::openInDefault)},
        {"chromeProfileHelp", std::string(LinkedInMacCopy::chromeProfileHelp)},
        {"reconnectAbout", std::string(LinkedInMacCopy::reconnectAbout)},
        {"clearReason", std::string(LinkedInMacCopy::clearReason)},
        {"reasonPickHelp", std::string(LinkedInMacCopy::reasonPickHelp)},
        {"addReconnect", std::string(LinkedInMacCopy::addReconnect)},
        {"placerLead", std::string(LinkedInMacCopy::placerLead)},
        {"placerAddType", std::string(LinkedInMacCopy::placerAddType)},
        {"placerX", std::string(LinkedInMacCopy::placerX)},
        {"ringOrTap", std::string(MacPeopleCopy::ringOrTap)},
        {"kindTitle", std::string(MacPeopleCopy::kindTitle)},
        {"save", std::string(BusinessKindAsk::words(BusinessKindAsk::Action::save))},
        {"kindSkip", std::string(BusinessKindAsk::words(BusinessKindAsk::Action::skip))},
        {"linkLead", std::string(LinkedInMacCopy::linkLead)},
        {"noCardFound", std::string(LinkedInMacCopy::noCardFound)},
    };
    auto found = words.find(name);
    // An unknown name gives an empty string and no error, so a misspelt key shows up only as a
    // blank text on screen.
    return found == words.end() ? QString() : QString::fromStdString(found->second);
}

}  // namespace plimsy
