/*
 * Walks the user through the queue of match and update cards, one at a time. refresh() derives the
 * current card, its phone row and the count left from the model, and runs again on the model's
 * signals. Answers go to the model and then through moveOn(), which drops the state of the
 * finished card and looks for the next. notThem() and link() instead open a linking panel by
 * setting saidNo_, which keeps its own row while current_ may already be the next card. Visible
 * changes end in announce().
 */
#include "app/linkedinviews/linkedin_round_view.h"
#include "app/core/qt_name.h"

#include <map>

#include "app/core/act_door.h"
#include "app/linkedinviews/linkedin_sheet_words.h"
#include "app/reconnect/mac_reconnect_model.h"
#include "people/model/member_tag.h"
#include "signals/linkedin-page/linkedin_reach_words.h"
#include "signals/linkedin-page/linkedin_round_words.h"
#include "signals/linkedin-page/linkedin_row_words.h"
#include "signals/linkedin-page/linkedin_table_words.h"
#include "signals/linkedin/linkedin_mac_engine.h"

namespace plimsy {

namespace {

// The id goes back through linkTo when an entry is chosen; the suggestions, the search results and
// the other cards are all listed in this shape.
QVariantList roundPeople(const std::vector<LinkedInPhonePerson>& people) {
    QVariantList entries;
    for (const auto& person : people)
        entries.push_back(QVariantMap{{"id", QtText::of(person.id)},
                                      {"label", QtText::of(LinkedInSheetWords::personLabel(
                                                    DrawnName::of(person.name), person.company))}});
    return entries;
}

}  // namespace

LinkedInRoundView::LinkedInRoundView(LinkedInMacModel* model, MacReconnectModel* reconnect, QObject* parent)
    : QObject(parent), model_(model), reconnect_(reconnect) {
    // The braces deduce a single pointer type, so a signal added here must have the same
    // parameters as the others.
    for (auto signal : {&LinkedInMacModel::matchUpdateChanged, &LinkedInMacModel::answeredHereChanged,
                        &LinkedInMacModel::notSureChanged, &LinkedInMacModel::roundOnlyChanged,
                        &LinkedInMacModel::openingChanged, &LinkedInMacModel::snapshotChanged,
                        &LinkedInMacModel::peopleChanged})
        connect(model, signal, this, &LinkedInRoundView::refresh);
    refresh();
}

LinkedInRoundView::~LinkedInRoundView() {
    // The model may be destroyed before the round, in which case model_ is null and there is
    // nobody to tell.
    if (model_) model_->roundDismissed();
}

void LinkedInRoundView::refresh() {
    current_.reset();
    phone_.reset();
    left_ = 0;
    if (model_) {
        // The queue without the rows answered here or put aside, narrowed to the round's limit;
        // walked in place, since it can hold thousands of cards.
        const auto& notSure = model_->notSure();
        const auto& answered = model_->answeredHere();
        const auto& only = model_->roundOnly();
        const auto& first = model_->opening().first;
        const LinkedInMatchUpdateCard* head = nullptr;
        const LinkedInMatchUpdateCard* asked = nullptr;
        // The walk does not stop at the first hit, because left_ has to count every open card.
        // With a, b, c and d queued, b answered and first set to d, left_ is 3 and d is shown;
        // with first set to b, which is no longer open, the head a is shown.
        for (const auto& card : model_->matchUpdate()) {
            const std::string& id = card.id();
            if (notSure.count(id) || answered.count(id) || (only && !only->count(id))) continue;
            ++left_;
            if (!head) head = &card;
            if (!asked && first && *first == id) asked = &card;
        }
        if (asked)
            current_ = *asked;
        else if (head)
            current_ = *head;
        // The card is a copy, but the phone row is looked up anew each time, so both are of the
        // same refresh.
        if (current_) phone_ = model_->phoneRow(current_->row.record);
    }
    announce();
}

// changed goes out for any edit, questionChanged only when the card or panel on show is a
// different one. Ticking a field leaves the question at the same "card" and id, so only changed is
// emitted.
void LinkedInRoundView::announce() {
    Q_EMIT changed();
    const QString now = question();
    if (now == asked_) return;
    asked_ = now;
    Q_EMIT questionChanged();
}

// ---- What the sheet shows.

QString LinkedInRoundView::question() const {
    // The panel comes first: after notThem current_ can already be the next card while the panel
    // still asks about the old one.
    if (saidNo_) return QStringLiteral("linking ") + QString::fromStdString(saidNo_->id());
    if (current_) return QStringLiteral("card ") + QString::fromStdString(current_->id());
    return QStringLiteral("done");
}

QString LinkedInRoundView::progress() const {
    if (!current_) return {};
    // The total is the cards already passed plus those left: at position 3 with 5 left it reads 3
    // of 7. Answering that card gives position 4 with 4 left, so the total holds still.
    return QtText::of(LinkedInMacCopy::of(position_, static_cast<std::int64_t>(left_) + position_ - 1));
}

bool LinkedInRoundView::isMatch() const {
    return current_ && current_->kind == LinkedInMatchUpdateCard::Kind::match;
}

QString LinkedInRoundView::updateAllText() const {
    // One card is better answered directly, so the button needs at least two, and it stays away
    // while the linking panel is open.
    if (left_ < 2 || saidNo_) return {};
    return QtText::of(LinkedInMacCopy::updateAllN(static_cast<std::int64_t>(left_)));
}

QString LinkedInRoundView::confirmAllText() const {
    // Confirming all covers the whole snapshot, so it is not offered in a round narrowed to
    // certain rows, nor for fewer than two.
    if (!model_ || model_->roundOnly() || model_->snapshot().toConfirm.size() < 2) return {};
    return QtText::of(
        LinkedInMacCopy::confirmAllN(static_cast<std::int64_t>(model_->snapshot().toConfirm.size())));
}

QString LinkedInRoundView::name() const {
    return current_ ? QtText::drawnName(current_->row.row().name) : QString();
}
QString LinkedInRoundView::companyTitle() const {
    return current_ ? QtText::of(LinkedInMacCopy::companyTitle(current_->row.row())) : QString();
}
QString LinkedInRoundView::known() const {
    return current_ ? QtText::of(LinkedInMacCopy::known(current_->row.row())) : QString();
}

QStringList LinkedInRoundView::pills() const {
    QStringList out;
    if (current_)
        for (const auto& pill : LinkedInSheetWords::pills(current_->row.row()))
            out.push_back(QtText::of(pill.drawn));
    return out;
}

QStringList LinkedInRoundView::pillsSpoken() const {
    QStringList out;
    if (current_)
        for (const auto& pill : LinkedInSheetWords::pills(current_->row.row()))
            out.push_back(QtText::of(pill.spoken));
    return out;
}

QString LinkedInRoundView::changesTitle() const {
    std::string title(LinkedInMacCopy::wouldGet);
    if (current_ && current_->kind == LinkedInMatchUpdateCard::Kind::updateOnly)
        title += " \u00b7 " + std::string(LinkedInMacCopy::updateOnly);
    return QtText::of(title);
}

// The word is the field's id, which setTicked takes back. Ticks come from effectiveTicks, so an
// untouched card shows every field ticked.
QVariantList LinkedInRoundView::fields() const {
    QVariantList out;
    if (!current_) return out;
    const auto ticks = effectiveTicks(*current_);
    for (const auto& field : current_->fields) {
        const auto text = LinkedInFieldLineText::of(field);
        out.push_back(QVariantMap{{"word", QtText::of(field.id())},
                                  {"name", QtText::of(text.name)},
                                  {"change", QtText::of(text.change())},
                                  {"kept", QtText::of(text.kept.value_or(std::string()))},
                                  {"ticked", ticks.count(field.id()) > 0}});
    }
    return out;
}

QString LinkedInRoundView::phoneTitle() const {
    if (phone_ && !phone_->isUnplaced()) return QtText::of(LinkedInMacCopy::inYourPhonePlaced);
    return QtText::of(LinkedInMacCopy::inYourPhone);
}

QString LinkedInRoundView::phoneName() const {
    return phone_ ? QtText::drawnName(phone_->name) : QString();
}

QStringList LinkedInRoundView::phoneLines() const {
    QStringList out;
    if (phone_)
        for (const auto& line : phone_->lines) out.push_back(QtText::of(LinkedInMacCopy::line(line)));
    return out;
}

QString LinkedInRoundView::phoneNumber() const {
    if (!phone_) return {};
    // The preferred number wins, then the first one listed; a person without numbers gives an
    // empty string.
    if (auto preferred = phone_->details.preferredPhone()) return QtText::of(*preferred);
    return phone_->details.phones.empty() ? QString() : QtText::of(phone_->details.phones.front());
}

QString LinkedInRoundView::twoCards() const {
    if (!current_ || !phone_ || !model_) return {};
    const auto others = model_->otherCards(current_->row.record);
    // The phone row on show is counted too, so one other card reads as two.
    return others.empty()
               ? QString()
               : QtText::of(LinkedInMacCopy::twoCards(static_cast<std::int64_t>(others.size()) + 1));
}

QVariantList LinkedInRoundView::otherCards() const {
    if (!current_ || !phone_ || !model_) return {};
    std::vector<LinkedInPhonePerson> people;
    for (const auto& row : model_->otherCards(current_->row.record))
        people.push_back(LinkedInPhonePerson::fromRow(row));
    return roundPeople(people);
}

// Undo is for a match made automatically, and only on a card that has nothing but an update left
// to ask.
bool LinkedInRoundView::undoShown() const {
    return current_ && current_->kind == LinkedInMatchUpdateCard::Kind::updateOnly &&
           current_->row.row().matchAuto;
}

void LinkedInRoundView::setReconnectOn(bool on) {
    if (alsoReconnect_.on == on) return;
    alsoReconnect_.on = on;
    announce();
}

QString LinkedInRoundView::reasonTitle() const {
    // A topic is shown ahead of a picked reason; chooseTopic and chooseReason each clear the
    // other, so at most one of the two is set by them.
    if (alsoTopic_) return QStringLiteral("\u2197 ") + QtText::of(*alsoTopic_);
    if (alsoReconnect_.picked) return QtText::of(LinkedInMacCopy::about(*alsoReconnect_.picked));
    return QtText::of(LinkedInMacCopy::pickAReason);
}

void LinkedInRoundView::setReasonTyped(const QString& typed) {
    if (alsoReconnect_.typed == typed.toStdString()) return;
    alsoReconnect_.typed = typed.toStdString();
    announce();
}

// Topics are offered only when the person has a business line in the phone and the Reconnect page
// model is there to store them.
QStringList LinkedInRoundView::topics() const {
    QStringList out;
    if (!reconnect_ || !phone_) return out;
    bool business = false;
    for (const auto& line : phone_->lines) business = business || line.layer == Layer::business;
    if (!business) return out;
    for (const auto& topic : reconnect_->topicNames()) out.push_back(QtText::of(topic));
    return out;
}

QStringList LinkedInRoundView::reasons() const {
    QStringList out;
    if (model_)
        for (const auto& reason : model_->snapshot().reasons) out.push_back(QtText::of(reason.reason));
    return out;
}

QString LinkedInRoundView::panelName() const {
    return saidNo_ ? QtText::drawnName(saidNo_->row().name) : QString();
}

QVariantList LinkedInRoundView::suggestions() const {
    if (!saidNo_ || !model_) return {};
    return roundPeople(model_->alternatives(*saidNo_, 3));
}

void LinkedInRoundView::setQuery(const QString& query) {
    if (query_ == query.toStdString()) return;
    query_ = query.toStdString();
    runSearch();
    announce();
}

// The matches, at most 12, are kept in found_ so that reading the property does not search again.
void LinkedInRoundView::runSearch() {
    found_ =
        model_ ? LinkedInMacEngine::search(query_, model_->people(), 12) : std::vector<LinkedInPhonePerson>{};
}

QVariantList LinkedInRoundView::found() const {
    return roundPeople(found_);
}

QString LinkedInRoundView::applyAllTitle() const {
    return applyAll_
               ? QtText::of(LinkedInMacCopy::applyAllTitle(static_cast<std::int64_t>(applyAll_->cards())))
               : QString();
}

QString LinkedInRoundView::applyAllBody() const {
    return applyAll_ ? QtText::of(LinkedInMacCopy::applyAllBody(*applyAll_)) : QString();
}

// ---- Keys.

bool LinkedInRoundView::handle(LinkedInUpdateRoundKey key) {
    // With the linking panel open or no card left, keys are not taken, so a letter cannot answer
    // the card waiting behind the panel.
    if (saidNo_ || !current_) return false;
    // This key toggles the reconnect line on either kind of card. It is dealt with before the
    // switch, where its case is there only to name every key.
    if (key == LinkedInUpdateRoundKey::reconnect) {
        setReconnectOn(!alsoReconnect_.on);
        return true;
    }
    const bool match = current_->kind == LinkedInMatchUpdateCard::Kind::match;
    switch (key) {
        // One key confirms a match or accepts a plain update. Keys that make sense only for a
        // match return false on an update card, which leaves them unhandled.
        case LinkedInUpdateRoundKey::sameAndUpdate:
            if (match)
                answerSame(true);
            else
                update();
            return true;
        case LinkedInUpdateRoundKey::sameSkipUpdate:
            if (!match) return false;
            answerSame(false);
            return true;
        case LinkedInUpdateRoundKey::notThem:
            if (!match) return false;
            notThem();
            return true;
        case LinkedInUpdateRoundKey::skip:
            if (match)
                skip();
            else
                skipUpdate();
            return true;
        case LinkedInUpdateRoundKey::link:
            if (!match) return false;
            link();
            return true;
        case LinkedInUpdateRoundKey::reconnect:
            break;
    }
    return false;
}

// A name that is not in the table returns false, the same as a key the current card does not take.
bool LinkedInRoundView::handleName(const QString& name) {
    static const std::map<QString, LinkedInUpdateRoundKey> keys{
        {"sameAndUpdate", LinkedInUpdateRoundKey::sameAndUpdate},
        {"sameSkipUpdate", LinkedInUpdateRoundKey::sameSkipUpdate},
        {"notThem", LinkedInUpdateRoundKey::notThem},
        {"skip", LinkedInUpdateRoundKey::skip},
        {"link", LinkedInUpdateRoundKey::link},
        {"reconnect", LinkedInUpdateRoundKey::reconnect}};
    auto key = keys.find(name);
    return key != keys.end() && handle(key->second);
}

bool LinkedInRoundView::handleKey(const QString& characters, bool shift, bool command, bool control,
                                  bool option, bool typing) {
    auto key =
        LinkedInRoundKeys::updateRoundKey(characters.toStdString(), shift, command, control, option, typing);
    return key && handle(*key);
}

// ---- Answers.

std::set<std::string> LinkedInRoundView::effectiveTicks(const LinkedInMatchUpdateCard& card) const {
    // Ticks belong to the card they were made on. For any other card, and before the first change,
    // all fields count as ticked.
    if (tickedFor_ == card.id()) return ticked_;
    std::set<std::string> all;
    for (const auto& field : card.fields) all.insert(field.id());
    return all;
}

void LinkedInRoundView::setTicked(const QString& word, bool on) {
    if (!current_) return;
    // The first change starts from the full set: unticking b among a, b and c stores a and c for
    // this card. Without tickedFor_ the stored set would be ignored.
    auto ticks = effectiveTicks(*current_);
    if (on)
        ticks.insert(word.toStdString());
    else
        ticks.erase(word.toStdString());
    tickedFor_ = current_->id();
    ticked_ = std::move(ticks);
    announce();
}

void LinkedInRoundView::answerSame(bool withUpdate) {
    if (!current_ || !model_) return;
    // A match is to someone in the phone: without a paired phone nothing is sent, the update
    // included, and the card stays for when the phone is paired.
    if (!model_->isPaired()) {
        model_->setToast(std::string(LinkedInMacCopy::pairFirst));
        return;
    }
    // The model's signals run refresh(), which resets current_, so the card is copied before any
    // call that may set them off.
    const LinkedInMatchUpdateCard card = *current_;
    // The card's answer still being stored (asked from another control or page): the whole
    // answer, its reconnect line and its update with it, is the same act, and does nothing.
    if (ActDoor::shared().outstanding(
            LinkedInMacModel::answerKey(card.id(), SyncLinkedInAnswer::Kind::samePerson)))
        return;
    const auto ticks = effectiveTicks(card);
    // The reconnect line goes first and only after the two early returns, so an answer that is not
    // sent leaves no reason behind.
    applyReconnect(card.row,
                   withUpdate ? LinkedInRoundAnswer::sameAndUpdate : LinkedInRoundAnswer::sameSkipUpdate);
    model_->answer(SyncLinkedInAnswer::Kind::samePerson, card.id(), card.row.record.matchKeys);
    // Skipping the update still passes the fields, with no ticks, so the model hears about the
    // refusal as well. A card without fields has no update to store.
    if (!card.fields.empty())
        model_->update(card.row, card.fields, withUpdate ? ticks : std::set<std::string>{});
    moveOn();
}

// Stores the no, then stays with the row to ask who it is instead. moveOn() is not called here:
// the position advances when the panel is settled by linkTo or keepLinkedInOnly. The row is copied
// because storing the answer can replace current_.
void LinkedInRoundView::notThem() {
    if (!current_ || !model_) return;
    const LinkedInListRow row = current_->row;
    model_->hold(row.id());
    model_->answer(SyncLinkedInAnswer::Kind::notThem, row.id(), row.record.matchKeys);
    saidNo_ = row;
    refresh();
}

void LinkedInRoundView::skip() {
    if (!current_ || !model_) return;
    const std::string url = current_->id();
    model_->markNotSure(url);
    moveOn();
}

// Opens the panel without storing an answer; current_ stays on the same card, and only choosing a
// person or keeping the row as LinkedIn only sends something.
void LinkedInRoundView::link() {
    if (!current_) return;
    saidNo_ = current_->row;
    linking_ = true;
    announce();
}

void LinkedInRoundView::update() {
    if (!current_ || !model_) return;
    const LinkedInMatchUpdateCard card = *current_;
    const auto ticks = effectiveTicks(card);
    applyReconnect(card.row, LinkedInRoundAnswer::update);
    model_->update(card.row, card.fields, ticks);
    moveOn();
}

void LinkedInRoundView::skipUpdate() {
    if (!current_ || !model_) return;
    const LinkedInMatchUpdateCard card = *current_;
    applyReconnect(card.row, LinkedInRoundAnswer::skipUpdate);
    model_->update(card.row, card.fields, {});
    moveOn();
}

void LinkedInRoundView::undoAuto() {
    if (!current_ || !model_) return;
    model_->undoAuto(current_->row);
    moveOn();
}

void LinkedInRoundView::showLegend() {
    if (model_) model_->setLegendShown(true);
}

void LinkedInRoundView::chooseReason(const QString& reason) {
    // Topic, picked reason and typed text are alternatives, so choosing one empties the other two;
    // chooseTopic does the same from its side.
    alsoTopic_.reset();
    alsoReconnect_.picked = reason.toStdString();
    alsoReconnect_.typed.clear();
    announce();
}

void LinkedInRoundView::chooseTopic(const QString& topic) {
    alsoTopic_ = topic.toStdString();
    alsoReconnect_.picked.reset();
    alsoReconnect_.typed.clear();
    announce();
}

void LinkedInRoundView::openSearch() {
    if (linking_) return;
    linking_ = true;
    announce();
}

void LinkedInRoundView::linkTo(const QString& personID) {
    if (!model_) return;
    const std::string id = personID.toStdString();
    std::optional<LinkedInPhonePerson> person;
    for (const auto& candidate : model_->people())
        if (candidate.id == id) person = candidate;
    // The phone people are searched first; the other cards of the current row are the fallback for
    // an id that is not among them. An id found in neither place does nothing.
    if (!person && current_)
        for (const auto& row : model_->otherCards(current_->row.record))
            if (row.id == id) person = LinkedInPhonePerson::fromRow(row);
    if (!person) return;
    // The panel's row goes first, because after notThem current_ may be the next card and the link
    // would land on the wrong connection.
    if (saidNo_)
        link(*saidNo_, *person);
    else if (current_)
        link(current_->row, *person);
}

void LinkedInRoundView::link(const LinkedInListRow& row, const LinkedInPhonePerson& person) {
    applyReconnect(row, LinkedInRoundAnswer::linked);
    if (model_->isPaired())
        model_->answer(SyncLinkedInAnswer::Kind::linkTo, row.id(), person.keys);
    else
        model_->setToast(std::string(LinkedInMacCopy::pairFirst));
    moveOn();
}

void LinkedInRoundView::keepLinkedInOnly() {
    if (!saidNo_ || !model_) return;
    model_->answer(SyncLinkedInAnswer::Kind::notInPhone, saidNo_->id(), std::nullopt);
    moveOn();
}

void LinkedInRoundView::applyReconnect(const LinkedInListRow& row, LinkedInRoundAnswer answer) {
    if (!LinkedInRoundReconnect::applies(answer) || !alsoReconnect_.on) return;
    // Typed text beats a chosen topic. With the field empty the topic is put on the row and the
    // function ends there; otherwise, or without the Reconnect page model, the reason is used if
    // there is one.
    if (alsoReconnect_.typed.empty() && alsoTopic_ && reconnect_) {
        reconnect_->changeBook({*alsoTopic_}, {row.id()});
        return;
    }
    if (auto reason = alsoReconnect_.reason()) model_->reconnect(reason, {row.id()});
}

// Every settled card ends here. The panel, search and ticks are cleared before the next card is
// looked up, so refresh() announces the new question and not the old panel, and no tick carries
// over.
void LinkedInRoundView::moveOn() {
    saidNo_.reset();
    linking_ = false;
    query_.clear();
    found_.clear();
    tickedFor_.reset();
    ticked_.clear();
    alsoReconnect_.carried();
    ++position_;
    // The fresh opening is announced even when it already was: the round reads it again.
    if (model_) {
        // An opening asks for one particular first card, so it is reset once that card is passed.
        // If it is already the default, refresh() is called directly and does not depend on the
        // setter reporting a change.
        if (model_->opening() == LinkedInRoundOpening{})
            refresh();
        else
            model_->setOpening(LinkedInRoundOpening{});
    }
}

// ---- The header and the apply-all sheet.

void LinkedInRoundView::updateAll() {
    if (!model_) return;
    // Only the card on which ticks were changed has an entry by hand; the plan gets it beside the
    // round's cards. Nothing is applied yet: the plan waits in applyAll_ for applyAllGo.
    std::map<std::string, std::set<std::string>> hand;
    if (tickedFor_) hand[*tickedFor_] = ticked_;
    applyAll_ = LinkedInApplyAll::plan(model_->roundCards(), hand, model_->now());
    announce();
}

void LinkedInRoundView::openConfirmAll() {
    if (model_) model_->setConfirmAllShown(true);
}

void LinkedInRoundView::applyAllGo() {
    if (!applyAll_ || !model_) return;
    // A plan without cards stores nothing and leaves the sheet open.
    if (applyAll_->cards() == 0) return;
    model_->applyAll(*applyAll_);
    applyAllDone(true);
}

// Dropping the plan closes the apply-all sheet. The round itself ends only when the plan was
// applied; a cancel returns to the card.
void LinkedInRoundView::applyAllDone(bool applied) {
    applyAll_.reset();
    announce();
    if (applied) Q_EMIT dismiss();
}

void LinkedInRoundView::appear() {
    if (!current_ || !model_) return;
    const auto& opening = model_->opening();
    // The round can be opened straight on linking one row. This holds only if that row is the
    // current card: when it has left the queue, refresh() has picked another card and the panel
    // must not open on that one.
    if (opening.linking && opening.first == current_->id()) {
        saidNo_ = current_->row;
        linking_ = true;
        announce();
    }
}

void LinkedInRoundView::done() {
    Q_EMIT dismiss();
}

}  // namespace plimsy
