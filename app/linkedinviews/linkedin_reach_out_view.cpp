/*
 * Keeps one LinkedInReachOut builder as the message being written and gives QML its words, ticks
 * and saved lines. An edit changes the builder and emits changed, after which the message is read
 * from the builder again. saveLine hands a copy of the builder to the model and merges the result
 * into the live one when the callback arrives, with saving_ holding off a second save in between.
 * The model is held weakly, so the methods that use it after construction check that it is still
 * there.
 */
#include "app/linkedinviews/linkedin_reach_out_view.h"
#include "app/core/qt_name.h"

#include "signals/linkedin-page/linkedin_reach_words.h"

namespace plimsy {

namespace {

LinkedInReachOut reachStartingBuilder(const LinkedInMacModel::ReachOutTarget& target) {
    return target.requestOnly ? LinkedInReachOut::requestNumber(target.row)
                              : LinkedInReachOut::merged(target.row);
}

}  // namespace

// The model must not be null here, since its snapshot is read at once; the checks of model_
// elsewhere cover a model destroyed while the sheet is open.
LinkedInReachOutView::LinkedInReachOutView(LinkedInMacModel* model,
                                           const LinkedInMacModel::ReachOutTarget& target, QObject* parent)
    : QObject(parent),
      model_(model),
      target_(target),
      builder_(reachStartingBuilder(target)),
      showsNumber_(LinkedInReachOut::showsNumber(target.row)) {
    // This is a copy taken once: a later snapshot does not change the lines of an open sheet, only
    // the callback in saveLine does.
    builder_.saved = model->snapshot().savedLines;
    connect(model, &LinkedInMacModel::chromeChanged, this, &LinkedInReachOutView::chromeChanged);
}

QString LinkedInReachOutView::rowID() const {
    return QString::fromStdString(target_.row.id());
}
QString LinkedInReachOutView::title() const {
    return QtText::of(LinkedInMacCopy::reachOutTitle(DrawnName::of(builder_.firstName)));
}
QString LinkedInReachOutView::lead() const {
    return QtText::of(LinkedInMacCopy::reachOutLead(DrawnName::of(builder_.firstName)));
}
QString LinkedInReachOutView::hiText() const {
    return QtText::of(LinkedInMacCopy::lineHi(builder_.firstName));
}
QString LinkedInReachOutView::connectedPlaceholder() const {
    return builder_.employer ? QtText::of(LinkedInMacCopy::lineConnected(*builder_.employer)) : QString();
}
QString LinkedInReachOutView::howAreThingsText() const {
    return QtText::of(LinkedInMacCopy::lineHowAreThings(builder_.company));
}

// Ticks are kept by slot number, not by position in the list, and setSaved takes the same number
// back.
QVariantList LinkedInReachOutView::savedLines() const {
    QVariantList out;
    for (const auto& line : builder_.saved)
        out.push_back(QVariantMap{{"slot", static_cast<int>(line.slot)},
                                  {"text", QString::fromStdString(line.text)},
                                  {"of", QtText::of(LinkedInMacCopy::lineOf(line.slot))},
                                  {"on", builder_.savedOn.count(line.slot) > 0}});
    return out;
}

QString LinkedInReachOutView::saveLineText() const {
    if (auto slot = builder_.nextFreeSlot()) return QtText::of(LinkedInMacCopy::saveAsLine(*slot));
    return QtText::of(LinkedInMacCopy::linesFull);
}

bool LinkedInReachOutView::chromeOffered() const {
    return model_ && ChromeProfiles::offered(model_->chromeInstalled(), model_->chromeProfiles());
}

QString LinkedInReachOutView::chromeLabel() const {
    if (model_)
        if (auto profile = model_->offeredChromeProfile())
            return QtText::of(LinkedInMacCopy::openIn(profile->name));
    return QtText::of(LinkedInMacCopy::openInDefault);
}

QVariantList LinkedInReachOutView::chromeProfiles() const {
    QVariantList out;
    if (model_)
        for (const auto& profile : model_->chromeProfiles())
            out.push_back(QVariantMap{{"directory", QString::fromStdString(profile.directory)},
                                      {"name", QString::fromStdString(profile.name)}});
    return out;
}

void LinkedInReachOutView::setSaved(int slot, bool on) {
    const bool has = builder_.savedOn.count(slot) > 0;
    // An unchanged tick emits nothing, so a control writing back the value it has just read starts
    // no further round of updates.
    if (has == on) return;
    if (on)
        builder_.savedOn.insert(slot);
    else
        builder_.savedOn.erase(slot);
    Q_EMIT changed();
}

void LinkedInReachOutView::saveLine() {
    if (!model_ || saving_ || !offersSaveLine() || !builder_.nextFreeSlot()) return;
    QPointer<LinkedInReachOutView> self(this);
    // The callback keeps before, the builder as it was sent, to tell what the save changed from
    // what the user changed meanwhile. The weak self covers a sheet closed before the save ends.
    const bool saving = model_->saveReachOutLine(
        builder_, [self, before = builder_](LinkedInReachOut saved, std::string note) {
            if (!self) return;
            // Only the saved line's result is applied: ticks and words changed while the save ran
            // stay, and a refusal changes nothing but the note.
            const std::optional<std::int64_t> slot = before.nextFreeSlot();
            // A changed list means the line was stored. If slot 3 was the free one when the save
            // began, slot 3 is ticked now, whatever is free by this time.
            if (slot && saved.saved != before.saved) {
                LinkedInReachOut& builder = self->builder_;
                builder.saved = std::move(saved.saved);
                builder.savedOn.insert(*slot);
                // The text has moved into the ticked slot, so the own line is emptied and switched
                // off. Text typed during the save differs from before.ownText and is kept.
                if (builder.ownText == before.ownText) {
                    builder.ownText.clear();
                    builder.own = false;
                }
            }
            self->lineNote_ = std::move(note);
            self->saving_ = false;
            Q_EMIT self->changed();
        });
    // A save the model does not take leaves saving_ false. The callback clears saving_, so it has
    // to arrive after saveReachOutLine returns; run inside that call, it would be overwritten by
    // the next line and block later saves.
    if (!saving) return;
    saving_ = true;
    Q_EMIT changed();
}

void LinkedInReachOutView::send() {
    // An empty message is not sent, but the sheet closes all the same.
    if (model_ && !builder_.message().empty()) model_->sendReachOut(builder_, target_.row.id());
    Q_EMIT dismiss();
}

void LinkedInReachOutView::chooseChromeProfile(const QString& directory) {
    if (model_) model_->setChromeProfile(directory.toStdString());
}

void LinkedInReachOutView::useDefaultBrowser() {
    if (model_) model_->setChromeProfile(std::nullopt);
}

void LinkedInReachOutView::appear() {
    if (model_) model_->loadChromeProfiles();
}

}  // namespace plimsy
