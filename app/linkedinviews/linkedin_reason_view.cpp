/*
 * Works out which rows a reconnect reason is for, which reason is in force, and stores it through
 * the model. The presence of row_ decides the mode: with it this is the popover of that row,
 * without it the sheet over the model's reason target, and urls() hides the difference from the
 * rest. Clicks and typing set picked_ and typed_, chosen() settles on one of them, and done()
 * stores it and emits dismiss. If handOver gets a picker target, a child picker does this work and
 * its finished signal ends this view.
 */
#include "app/linkedinviews/linkedin_reason_view.h"
#include "app/core/qt_text.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "app/reconnectviews/reconnect_picker_view.h"

#include "signals/linkedin-page/linkedin_reach_words.h"
#include "signals/linkedin-page/linkedin_round_keys.h"

namespace plimsy {

LinkedInReasonView::LinkedInReasonView(LinkedInMacModel* model, MacReconnectModel* reconnect, QObject* parent)
    : QObject(parent), model_(model) {
    // The sheet's rows come from the model, so a new target or selection can change the count in
    // lead and addText as well as canAdd. The popover's row is fixed, and its constructor listens
    // to the snapshot alone.
    connect(model, &LinkedInMacModel::snapshotChanged, this, &LinkedInReasonView::changed);
    connect(model, &LinkedInMacModel::selectionChanged, this, &LinkedInReasonView::changed);
    connect(model, &LinkedInMacModel::reasonTargetChanged, this, &LinkedInReasonView::changed);
    handOver(reconnect);
}

LinkedInReasonView::LinkedInReasonView(LinkedInMacModel* model, LinkedInListRow row,
                                       MacReconnectModel* reconnect, QObject* parent)
    : QObject(parent), model_(model), row_(std::move(row)) {
    // The popover opens on the row's own reason.
    picked_ = row_->row().reconnectReason;
    connect(model, &LinkedInMacModel::snapshotChanged, this, &LinkedInReasonView::changed);
    handOver(reconnect);
}

// Runs last in both constructors because urls() needs model_ and row_ in place. With no reconnect
// model or no target picker_ stays null; the property is constant, so it is not tried again later.
void LinkedInReasonView::handOver(MacReconnectModel* reconnect) {
    if (!reconnect) return;
    std::optional<MacReconnectModel::PickerTarget> target = reconnect->pickerTarget(urls());
    if (!target) return;
    picker_ = new ReconnectPickerView(reconnect, std::move(*target), this);
    // The picker's Add, double-click and Cancel end this sheet or popover too.
    connect(picker_, &ReconnectPickerView::finished, this, &LinkedInReasonView::dismiss);
}

ReconnectPickerView* LinkedInReasonView::picker() const {
    return picker_;
}

QString LinkedInReasonView::title() const {
    return row_ ? QtText::of(LinkedInMacCopy::reasonFor(row_->row().name))
                : QtText::of(LinkedInMacCopy::reconnectAbout);
}

// Empty when the model is gone or has no target rows; canAdd is then false and done() stores
// nothing.
std::vector<std::string> LinkedInReasonView::urls() const {
    if (row_) return {row_->id()};
    return model_ ? model_->reasonTargetURLs() : std::vector<std::string>{};
}

QString LinkedInReasonView::lead() const {
    return QtText::of(LinkedInMacCopy::reasonLead(static_cast<std::int64_t>(urls().size())));
}

QVariantList LinkedInReasonView::reasons() const {
    QVariantList out;
    if (!model_) return out;
    for (const auto& reason : model_->snapshot().reasons)
        out.push_back(QVariantMap{{"reason", QtText::of(reason.reason)},
                                  {"count", QtText::of(LinkedInMacCopy::people(reason.people))},
                                  {"selected", picked_ == reason.reason}});
    return out;
}

void LinkedInReasonView::setTyped(const QString& typed) {
    if (typed_ == typed.toStdString()) return;
    typed_ = typed.toStdString();
    Q_EMIT changed();
}

// The button's state, submit and add all ask here, so what is enabled and what gets stored follow
// one rule.
std::optional<std::string> LinkedInReasonView::chosen() const {
    return LinkedInReasonPick::returnKey(typed_, picked_);
}

bool LinkedInReasonView::canAdd() const {
    return chosen().has_value() && !urls().empty();
}

QString LinkedInReasonView::addText() const {
    return QtText::of(LinkedInMacCopy::addToReconnect(static_cast<std::int64_t>(urls().size())));
}

void LinkedInReasonView::click(const QString& reason, int count) {
    const LinkedInReasonPick pick = LinkedInReasonPick::click(reason.toStdString(), count);
    if (pick.kind == LinkedInReasonPick::Kind::choose)
        choose(reason);
    else
        select(reason);
}

void LinkedInReasonView::select(const QString& reason) {
    picked_ = reason.toStdString();
    // Typed text wins over a picked reason, so text left in the field would override the reason
    // just clicked.
    typed_.clear();
    Q_EMIT changed();
}

void LinkedInReasonView::choose(const QString& reason) {
    select(reason);
    done(reason.toStdString());
}

void LinkedInReasonView::submit() {
    if (auto reason = chosen()) done(*reason);
}

void LinkedInReasonView::add() {
    if (auto reason = chosen()) done(*reason);
}

void LinkedInReasonView::done(const std::string& reason) {
    if (!model_) return;
    // The rows are copied before the target is reset below, because urls() reads that same target
    // and could come back empty afterwards.
    const auto targets = urls();
    if (targets.empty()) return;
    QPointer<LinkedInMacModel> model = model_;
    // Only the sheet has shown and target state in the model; the popover leaves both alone.
    if (!row_) {
        model->setReasonShown(false);
        model->setReasonTarget(LinkedInReasonTarget{});
    }
    model->reconnect(reason, targets);
    Q_EMIT dismiss();
}

// Only the popover can clear: no reason at all is passed for its one row. In the sheet this does
// nothing.
void LinkedInReasonView::clear() {
    if (!row_ || !model_) return;
    model_->reconnect(std::nullopt, {row_->id()});
    Q_EMIT dismiss();
}

}  // namespace plimsy
