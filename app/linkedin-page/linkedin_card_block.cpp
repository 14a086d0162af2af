/*
 * Turns one LinkedIn connection of the page model into a flat map for the person card, and turns
 * the card's buttons into calls on that model. Nothing is cached here: the model's signals are
 * passed on as changed, and the view then asks for the map again. The acts that answer for a row
 * find it by url in the current snapshot, copy what they need, and hold a guard while the model
 * acts, so that the words it says land on the card.
 */
#include "app/linkedin-page/linkedin_card_block.h"
#include "app/core/qt_text.h"

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/linkedin-page/linkedin_strip_fields.h"
#include "signals/linkedin-page/linkedin_round_words.h"
#include "signals/linkedin-page/linkedin_row_words.h"
#include "signals/linkedin-page/linkedin_table_words.h"

namespace plimsy {

namespace {

std::vector<std::string> keysOf(const QStringList& keys) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(keys.size()));
    for (const QString& key : keys) out.push_back(key.toStdString());
    return out;
}

}  // namespace

// Four model signals end in the one signal changed, because the map mixes the on state, the
// snapshot, the strip and the card line. Without a model nothing is connected, and the methods
// below return empty or do nothing.
LinkedInCardBlock::LinkedInCardBlock(LinkedInMacModel* model, QObject* parent)
    : QObject(parent), model_(model) {
    if (!model) return;
    connect(model, &LinkedInMacModel::isOnChanged, this, &LinkedInCardBlock::changed);
    connect(model, &LinkedInMacModel::snapshotChanged, this, &LinkedInCardBlock::changed);
    connect(model, &LinkedInMacModel::stripChanged, this, &LinkedInCardBlock::changed);
    connect(model, &LinkedInMacModel::cardLineChanged, this, &LinkedInCardBlock::changed);
}

QVariantMap LinkedInCardBlock::connection(const QStringList& keys) const {
    if (!model_ || !model_->isOn()) return {};
    const auto found = model_->snapshot().row(keysOf(keys));
    if (!found) return {};
    namespace Copy = LinkedInMacCopy;
    const LinkedInRow& row = found->row();
    QString state;
    switch (found->inPhoneState()) {
        case LinkedInInPhone::confirmed:
            state = QStringLiteral("confirmed");
            break;
        case LinkedInInPhone::toConfirm:
            state = QStringLiteral("toConfirm");
            break;
        case LinkedInInPhone::notInPhone:
            state = QStringLiteral("notInPhone");
            break;
    }
    // The model holds one open strip and one card line, each belonging to a single connection.
    // Comparing them with this row's id keeps the strip and the words of an act on another card
    // off this one.
    const bool stripOpen = model_->strip() == found->id();
    const auto& line = model_->cardLine();
    // The strip's fields are worked out only while it is open here. stripCanUpdate looks at the
    // model's ticks alone, so it has meaning only together with stripOpen.
    return {{"state", state},
            {"said", line && line->url == found->id() ? QtText::of(line->text) : QString()},
            {"url", QtText::of(found->id())},
            {"header", QtText::of(Copy::cardSection)},
            {"companyTitle", QtText::of(Copy::companyTitle(row))},
            {"known", QtText::of(Copy::known(row))},
            {"likely", QtText::of(Copy::cardLikely(row))},
            {"matchAuto", row.matchAuto},
            {"stripOpen", stripOpen},
            {"stripFields", stripOpen ? LinkedInStrip::fields(*model_, *found) : QVariantList()},
            {"stripCanUpdate", !model_->stripTicked().empty()},
            {"stripTitle", QtText::of(Copy::stripTitle)},
            {"updatePhoneContact", QtText::of(Copy::updatePhoneContact)},
            {"skipUpdate", QtText::of(Copy::skipUpdate)},
            {"arrow", QtText::of(Copy::arrow)},
            {"addedMark", QtText::of(Copy::addedMark)},
            {"openProfileHelp", QtText::of(Copy::openProfileHelp)},
            {"undoAuto", QtText::of(Copy::undoAuto)},
            {"autoHelp", QtText::of(Copy::autoHelp)},
            {"samePerson", QtText::of(Copy::samePersonPlain)},
            {"notThem", QtText::of(Copy::helpNo)},
            {"notSure", QtText::of(Copy::notSurePlain)}};
}

// The pointer leads into the model's snapshot and would dangle once that snapshot is replaced, so
// the acts below copy the row or record before they call the model. Null means no model or no such
// row; a row found therefore also proves that model_ is set.
const LinkedInListRow* LinkedInCardBlock::row(const QString& url) const {
    if (!model_) return nullptr;
    const std::string wanted = url.toStdString();
    for (const auto& listed : model_->snapshot().rows)
        if (listed.id() == wanted) return &listed;
    return nullptr;
}

void LinkedInCardBlock::openProfile(const QString& url) {
    if (model_) model_->openProfile(url.toStdString());
}

void LinkedInCardBlock::samePerson(const QString& url) {
    const auto* found = row(url);
    if (!found) return;
    const LinkedInRecord record = found->record;
    // The guard needs a name: an unnamed one would end at this semicolon, before confirmMatch has
    // said anything. As a local it lasts to the end of the method.
    const LinkedInMacModel::ActingOnCard onCard = actOnCard(record.row.profileURL);
    model_->confirmMatch(record);
}

void LinkedInCardBlock::notThem(const QString& url) {
    const auto* found = row(url);
    if (!found) return;
    const LinkedInListRow kept = *found;
    const LinkedInMacModel::ActingOnCard onCard = actOnCard(kept.id());
    model_->hold(kept.id());
    model_->answer(SyncLinkedInAnswer::Kind::notThem, kept.id(), kept.record.matchKeys);
}

void LinkedInCardBlock::notSure(const QString& url) {
    // Goes to the model by url alone: no row is looked up, the earlier card line is not cleared,
    // and no guard is held.
    if (model_) model_->markNotSure(url.toStdString());
}

void LinkedInCardBlock::undoAuto(const QString& url) {
    const auto* found = row(url);
    if (!found) return;
    const LinkedInListRow kept = *found;
    const LinkedInMacModel::ActingOnCard onCard = actOnCard(kept.id());
    model_->undoAuto(kept);
}

void LinkedInCardBlock::setStripTick(const QString& word, bool on) {
    if (!model_) return;
    // Changes a copy and hands the whole set back, so the change passes through the model's setter
    // and its stripChanged signal, which comes back here as changed. Ticking a word twice or
    // unticking an absent one leaves the set as it was.
    std::set<std::string> ticked = model_->stripTicked();
    if (on)
        ticked.insert(word.toStdString());
    else
        ticked.erase(word.toStdString());
    model_->setStripTicked(std::move(ticked));
}

void LinkedInCardBlock::stripUpdate(const QString& url) {
    const auto* found = row(url);
    // A press that arrives after the strip has closed or moved to another connection is dropped,
    // so the ticks held now are not sent for the wrong row.
    if (!found || model_->strip() != found->id()) return;
    const LinkedInListRow kept = *found;
    const LinkedInMacModel::ActingOnCard onCard = actOnCard(kept.id());
    LinkedInStrip::answer(*model_, kept, true);
}

void LinkedInCardBlock::stripSkip(const QString& url) {
    const auto* found = row(url);
    if (!found || model_->strip() != found->id()) return;
    const LinkedInListRow kept = *found;
    const LinkedInMacModel::ActingOnCard onCard = actOnCard(kept.id());
    // Differs from stripUpdate only in this last argument: true there sends the ticked fields,
    // false here skips them.
    LinkedInStrip::answer(*model_, kept, false);
}

// Needs model_ set, which callers ensure by finding a row first.
LinkedInMacModel::ActingOnCard LinkedInCardBlock::actOnCard(const std::string& url) {
    // The line of an earlier act goes: what shows is this act's.
    model_->setCardLine(std::nullopt);
    // Built directly in the caller's variable, so the guard's destructor, which puts back the card
    // acted on before, runs once and at the caller's end of scope.
    return LinkedInMacModel::ActingOnCard(*model_, url);
}

}  // namespace plimsy
