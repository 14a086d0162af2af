/*
 * Shows one connection from a row copied at construction, and turns a pressed action button back
 * into calls on the page model. actions() asks canPerform() about each of items() and hands out
 * raw words; act() parses such a word, checks it again, and either works with the sheet open or
 * emits dismiss first and calls the model afterwards. The model is held through a QPointer because
 * it may go away before the sheet does.
 */
#include "app/linkedinviews/linkedin_person_view.h"
#include "app/core/qt_name.h"

#include "app/linkedinviews/linkedin_sheet_words.h"
#include "people/handoff/mac_handoff.h"
#include "signals/linkedin-page/linkedin_reach_words.h"
#include "signals/linkedin-page/linkedin_row_words.h"
#include "signals/linkedin-page/linkedin_table_words.h"

namespace plimsy {

LinkedInPersonView::LinkedInPersonView(LinkedInMacModel* model, LinkedInListRow row, QObject* parent)
    : QObject(parent), model_(model), row_(std::move(row)) {
    // row_ is not refreshed by this; what can differ afterwards is the phone lookup behind items()
    // and handoffURL(), so the actions are read again.
    connect(model, &LinkedInMacModel::peopleChanged, this, &LinkedInPersonView::changed);
}

QString LinkedInPersonView::name() const {
    return QtText::drawnName(row_.row().name);
}
QString LinkedInPersonView::companyTitle() const {
    return QtText::of(LinkedInMacCopy::companyTitle(row_.row()));
}
QString LinkedInPersonView::known() const {
    return QtText::of(LinkedInMacCopy::known(row_.row()));
}

QStringList LinkedInPersonView::pills() const {
    QStringList out;
    for (const auto& pill : LinkedInSheetWords::pills(row_.row())) out.push_back(QtText::of(pill.drawn));
    return out;
}

QStringList LinkedInPersonView::pillsSpoken() const {
    QStringList out;
    for (const auto& pill : LinkedInSheetWords::pills(row_.row())) out.push_back(QtText::of(pill.spoken));
    return out;
}

QString LinkedInPersonView::about() const {
    const auto& reason = row_.row().reconnectReason;
    return reason ? QtText::of(LinkedInMacCopy::about(*reason)) : QString();
}

QString LinkedInPersonView::tags() const {
    return row_.row().tags.empty() ? QString() : QtText::of(LinkedInMacCopy::tagsLine(row_.row().tags));
}

// A row with no phone person found counts as placed, and so does one whose model is gone. Only a
// found person who is unplaced turns the flag off.
std::vector<LinkedInActionItem> LinkedInPersonView::items() const {
    bool phonePlaced = true;
    if (model_)
        if (auto person = model_->phoneRow(row_.record)) phonePlaced = !person->isUnplaced();
    return LinkedInRowActions::items(row_, phonePlaced);
}

// The orbit person is asked only when the phone row finds nobody, so a phone person without a
// number ends in no link. With two phones and neither preferred, the first in the list is used.
// Any item but call yields the message link, so callers pass only call or message.
std::optional<std::string> LinkedInPersonView::handoffURL(LinkedInActionItem item) const {
    if (!model_) return std::nullopt;
    auto person = model_->phoneRow(row_.record);
    if (!person) person = model_->orbitPerson(row_);
    if (!person) return std::nullopt;
    auto number = person->details.preferredPhone();
    if (!number && !person->details.phones.empty()) number = person->details.phones.front();
    if (!number) return std::nullopt;
    auto url =
        Handoff::url(item == LinkedInActionItem::call ? MacHandoff::call : MacHandoff::message, *number);
    return url ? std::optional<std::string>(url->absoluteString()) : std::nullopt;
}

bool LinkedInPersonView::canPerform(LinkedInActionItem item) const {
    if (item == LinkedInActionItem::call || item == LinkedInActionItem::message)
        return handoffURL(item).has_value();
    return true;
}

QVariantList LinkedInPersonView::actions() const {
    QVariantList out;
    for (LinkedInActionItem item : items())
        out.push_back(QVariantMap{{"item", QtText::of(rawValue(item))},
                                  {"title", QtText::of(LinkedInSheetWords::actionTitle(item))},
                                  {"pink", item == LinkedInActionItem::reachOut},
                                  {"enabled", canPerform(item)}});
    return out;
}

void LinkedInPersonView::setPlacing(bool on) {
    // Without this return a second opening would overwrite placer_ and leave the earlier placer
    // alive as a child of the sheet.
    if (placing() == on) return;
    if (on) {
        placer_ = new LinkedInPlacerView(model_, row_, this);
        connect(placer_, &LinkedInPlacerView::closed, this, [this] { setPlacing(false); });
    } else {
        // The placer's own closed signal can lead here, so it must outlive the running emit;
        // placer_ is cleared at once so that readers of changed no longer see it.
        placer_->deleteLater();
        placer_ = nullptr;
    }
    Q_EMIT changed();
}

void LinkedInPersonView::showLegend() {
    if (model_) model_->setLegendShown(true);
}

void LinkedInPersonView::act(const QString& raw) {
    auto item = linkedInActionItemFromRaw(raw.toStdString());
    // canPerform is asked again because the people may have changed since the button was drawn.
    if (!item || !model_ || !canPerform(*item)) return;
    // The sheet may be gone once it asked to close: work on copies.
    QPointer<LinkedInMacModel> model = model_;
    const LinkedInListRow row = row_;
    switch (*item) {
        case LinkedInActionItem::call:
        case LinkedInActionItem::message:
            if (auto url = handoffURL(*item)) model->handOff(*url);
            return;
        case LinkedInActionItem::openOnLinkedIn:
            model->openProfile(row.id());
            return;
        case LinkedInActionItem::place:
            // A row that is not in the phone toggles the placer inside the sheet, so a second
            // press closes it. Any other state goes on to the second switch and becomes
            // addType(row, true) once the sheet was asked to close.
            if (row.inPhoneState() == LinkedInInPhone::notInPhone) {
                setPlacing(!placing());
                return;
            }
            break;
        default:
            break;
    }
    // A slot may delete this view during the emit, so below it only the locals item, model and row
    // may be used, no member.
    Q_EMIT dismiss();
    if (!model) return;
    switch (*item) {
        case LinkedInActionItem::place:
            model->addType(row, true);
            break;
        case LinkedInActionItem::addType:
            model->addType(row, false);
            break;
        case LinkedInActionItem::reconnect:
            // The target is set before the flag, so whatever reacts to the flag finds its row
            // already there.
            model->setReasonTarget(LinkedInReasonTarget{row.id()});
            model->setReasonShown(true);
            break;
        case LinkedInActionItem::reachOut:
            model->setReachOut(LinkedInMacModel::ReachOutTarget{row, false});
            break;
        case LinkedInActionItem::addToContacts:
            model->addToContacts(row.row());
            break;
        case LinkedInActionItem::linkToContact:
            model->setLinking(row);
            break;
        case LinkedInActionItem::unlink:
            model->unlink(row);
            break;
        case LinkedInActionItem::archive:
            model->answer(SyncLinkedInAnswer::Kind::archive, row.id());
            model->setToast(LinkedInMacCopy::archivedToast(row.row().name));
            break;
        case LinkedInActionItem::undoAuto:
            model->undoAuto(row);
            break;
        // These have returned from the first switch, before dismiss.
        case LinkedInActionItem::call:
        case LinkedInActionItem::message:
        case LinkedInActionItem::openOnLinkedIn:
            break;
    }
}

}  // namespace plimsy
