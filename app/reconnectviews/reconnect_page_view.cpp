/*
 * Turns the reconnect model's page, people, filter and selection into list models and strings for
 * the views, and turns what is done there into calls on that model. The model's signals lead to
 * update(), which refills the lists while the page is shown and then the card; the remove question
 * and the picker have refreshers of their own. Acts on a person read card_ or cardRow_, which
 * updateCard() sets, or the model's selection. An act does not edit the lists itself: its effect
 * shows once the model signals and the view rebuilds.
 */
#include "app/reconnectviews/reconnect_page_view.h"
#include "app/core/qt_count.h"
#include "app/core/qt_name.h"

#include <algorithm>
#include <set>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/model/mac_model.h"
#include "app/orbit/orbit_page_model.h"
#include "people/base/crypto.h"
#include "people/outreach/reconnect_everywhere_words.h"
#include "people/reconnect/reconnect_contact.h"
#include "people/reconnect/reconnect_queue_words.h"
#include "signals/navigation/mac_sidebar.h"
#include "signals/reconnect/mac_reconnect_lines.h"

namespace plimsy {

namespace Words = ReconnectEverywhereWords;

namespace {

// The prefix keeps a topic and a reason with the same text apart: topic "jazz" gives "t:jazz",
// reason "jazz" gives "r:jazz". toggleChip() cuts off these two characters again, so both must
// keep the same length.
QString chipKey(const ReconnectChip& chip) {
    return (chip.kind == ReconnectChip::Kind::topic ? QStringLiteral("t:") : QStringLiteral("r:")) +
           QtText::of(chip.text);
}

// A day of the date picker as a moment in the calendar: noon of that day, so the day key comes
// out as the day picked in any zone.
Date dayMoment(const QDate& day, const Calendar& calendar) {
    return dateFromWallClock(CivilDateTime{{day.year(), day.month(), day.day()}, 12, 0, 0}, calendar.zoneId);
}

// Text that matches no choice gives nullopt, on which markTriedTitle() returns an empty string and
// markTried() does nothing.
std::optional<MacReconnect::When> whenOf(const QString& raw) {
    for (MacReconnect::When when : MacReconnect::allWhens)
        if (raw == QtText::of(MacReconnect::rawValue(when))) return when;
    return std::nullopt;
}

}  // namespace

// The lists are children of this view and go with it. Headers and people share rows_, so its roles
// cover both kinds, and a header leaves the person's values unset. The first update() fills
// everything at once, since signals sent before follow() were not heard.
ReconnectPageView::ReconnectPageView(MacReconnectModel* reconnect, QObject* parent)
    : QObject(parent),
      rc_(reconnect),
      sides_(new ReconnectListModel({"key", "label", "a11y", "on"}, this)),
      chips_(new ReconnectListModel({"key", "text", "spoken", "on", "topic", "first"}, this)),
      stripOffers_(new ReconnectListModel({"key", "line"}, this)),
      rows_(new ReconnectListModel({"key", "header", "title", "subtitle", "name", "sub", "due", "out",
                                    "person", "hasPhone", "hasProfile", "first", "pills", "offers", "tip"},
                                   this)),
      box_(new ReconnectListModel({"key", "name", "line", "done", "tries"}, this)),
      openTopics_(new ReconnectListModel({"key", "name"}, this)),
      removeChoices_(new ReconnectListModel({"key", "label"}, this)) {
    follow();
    update();
}

ReconnectPageView::ReconnectPageView(MacModel* model, QObject* parent)
    : ReconnectPageView(model ? model->reconnect() : nullptr, parent) {
    // Set only now, after the other constructor has run its first update(), so that update did not
    // go by the page the app model has selected.
    mac_ = model;
    if (!model) return;
    connect(model, &MacModel::selectionChanged, this, [this] {
        // Catches up on coming back to the page: only when update() has skipped the lists, and
        // only once the page is shown. The card needs nothing here, as update() refreshes it on
        // any page.
        if (!listsStale_ || !listsShown()) return;
        listsStale_ = false;
        updateLists();
        Q_EMIT changed();
    });
    // Access and the LinkedIn rows rebuild the page when they really changed; the app model
    // rebuilds it with the orbit's shown people.
    connect(model, &MacModel::fdaChanged, this, [this] {
        if (rc_) rc_->rebuild();
    });
    if (auto* linkedIn = model->linkedIn()) {
        // Taken before connecting, so the first snapshot is compared with what was already there.
        // With 40 rows now, a snapshot of 41 rebuilds the page.
        linkedInRows_ = static_cast<qsizetype>(linkedIn->snapshot().rows.size());
        connect(linkedIn, &LinkedInMacModel::snapshotChanged, this, [this, linkedIn] {
            const auto rows = static_cast<qsizetype>(linkedIn->snapshot().rows.size());
            if (rows == linkedInRows_) return;
            linkedInRows_ = rows;
            if (rc_) rc_->rebuild();
        });
    }
}

// These signals share one full update rather than each having its own. That is affordable because
// replace() compares the rows and tells the views only of the differences. heldChanged is in both
// loops, since it bears on the lists as well as on the toast.
void ReconnectPageView::follow() {
    if (!rc_) return;
    for (auto signal : {&MacReconnectModel::pageChanged, &MacReconnectModel::directoryChanged,
                        &MacReconnectModel::selectedChanged, &MacReconnectModel::asksChanged,
                        &MacReconnectModel::offersChanged, &MacReconnectModel::filterChanged,
                        &MacReconnectModel::liveChanged, &MacReconnectModel::heldChanged})
        connect(rc_, signal, this, &ReconnectPageView::update);
    for (auto signal : {&MacReconnectModel::toastChanged, &MacReconnectModel::heldChanged})
        connect(rc_, signal, this, &ReconnectPageView::toastChanged);
    connect(rc_, &MacReconnectModel::removeAskChanged, this, &ReconnectPageView::updateRemoveAsk);
    connect(rc_, &MacReconnectModel::pickerChanged, this, &ReconnectPageView::updatePicker);
}

Date ReconnectPageView::now() const {
    // A clock in the model's links takes the place of the system's. Lists, card and acts all ask
    // here or in calendar(), so they agree on what day it is.
    if (rc_ && rc_->links().clock) return rc_->links().clock();
    return Date::now();
}

Calendar ReconnectPageView::calendar() const {
    if (rc_ && rc_->links().calendar) return rc_->links().calendar();
    return Calendar::current();
}

// Hands out the nested list for a key, reusing the one from the last rebuild. A model found moves
// from `kept` to `used`, so what is left in `kept` afterwards belongs to keys no longer shown and
// is the caller's to delete. Ask once per key in a rebuild: a second call would not find it in
// `kept` and would make another model.
ReconnectListModel* ReconnectPageView::child(std::map<QString, ReconnectListModel*>& kept,
                                             std::map<QString, ReconnectListModel*>& used, const QString& key,
                                             const QList<QByteArray>& roles) {
    auto it = kept.find(key);
    ReconnectListModel* model = it != kept.end() ? it->second : new ReconnectListModel(roles, this);
    if (it != kept.end()) kept.erase(it);
    used[key] = model;
    return model;
}

// Needs rc_, which the callers have made sure of by having a page. A subject key that can't be
// read leaves the first name empty, and the line is still made.
QVariantMap ReconnectPageView::offerRow(const MacPossibleTry& offer) const {
    std::string first;
    if (auto subject = ReconnectSubject::fromKey(offer.subject))
        first = rc_->directory().person(*subject).first;
    const OutreachBook book = rc_->page() ? rc_->page()->book : OutreachBook{};
    return {{"key", QtText::of(offer.id())},
            {"line", QtText::of(MacReconnect::sawLine(offer, first, book, calendar()))}};
}

// ---- Rebuilding what the views read ---------------------------------------------------------

bool ReconnectPageView::listsShown() const {
    // A view made from the reconnect model alone has no app model to ask, and counts as shown.
    return !mac_ || mac_->selection() == MacPage::reconnect;
}

void ReconnectPageView::update() {
    // The lists are made for every person the page lists, each with its pills and offers: while
    // another page is shown, a placing or a push that changes them costs the window nothing until
    // the Reconnect page is shown again. The card is the selected person's alone, and the acts
    // read it from any page.
    listsStale_ = !listsShown();
    if (!listsStale_) updateLists();
    updateCard();
    Q_EMIT changed();
}

void ReconnectPageView::updateLists() {
    // Null both without a model and without a page. The lists are then replaced by empty ones, not
    // left with their old rows.
    const MacReconnectPage* page = rc_ && rc_->page() ? &*rc_->page() : nullptr;
    const Date at = now();
    const Calendar cal = calendar();

    // Side picker and chips.
    QList<QVariantMap> sides;
    QList<QVariantMap> chips;
    if (page) {
        for (ReconnectSide side : allReconnectSides) {
            const std::int64_t n = page->list.count(side);
            sides << QVariantMap{{"key", QtText::of(rawValue(side))},
                                 {"label", QtText::of(Words::side(side, n))},
                                 {"a11y", QtText::of(Words::sideA11y(side, n))},
                                 {"on", rc_->filter().side == side}};
        }
        // With no chip in the filter this is empty, and an empty optional equals no chip, so none
        // is drawn as on.
        const std::optional<ReconnectChip>& on = rc_->filter().chip;
        for (const auto& reason : page->list.reasons) {
            const ReconnectChip chip = ReconnectChip::ofReason(reason.reason);
            chips << QVariantMap{{"key", chipKey(chip)},
                                 {"text", QtText::of(ReconnectQueueWords::reason(reason.reason)) + " " +
                                              QtText::count(reason.count)},
                                 // Said without the drawn circle arrow: "new job, 1".
                                 {"spoken", QtText::of(reason.reason) + ", " + QtText::count(reason.count)},
                                 {"on", on == chip},
                                 {"topic", false},
                                 {"first", false}};
        }
        // Marks where the topics begin after the reasons. With two reasons and three topics the
        // flags run false, false, true, false, false; with no topics no chip has it.
        bool first = true;
        for (const ReconnectTopicChip& topic : page->list.topics) {
            const ReconnectChip chip = ReconnectChip::ofTopic(topic.key);
            chips << QVariantMap{{"key", chipKey(chip)},
                                 {"text", QtText::of(Words::topicChip(topic.name, topic.people))},
                                 {"spoken", QtText::of(Words::topicChip(topic.name, topic.people))},
                                 {"on", on == chip},
                                 {"topic", true},
                                 {"first", first}};
            first = false;
        }
    }
    sides_->replace(std::move(sides));
    chips_->replace(std::move(chips));

    // The outreach strip.
    stripTitle_ = stripCounts_ = stripGap_ = stripReview_ = stripTopic_ = QString();
    stripGapIndex_ = -1;
    QList<QVariantMap> stripOffers;
    if (page && page->list.strip) {
        const OutreachStrip& strip = *page->list.strip;
        // The book may not hold the strip's topic. The topic's key then stands in for its name,
        // and 7 days for its gap.
        const OutreachTopic* topic = page->book.topic(strip.topic);
        stripTopic_ = QtText::of(strip.topic);
        stripTitle_ = QtText::of(Words::stripTitle(topic ? topic->name : strip.topic));
        stripCounts_ = QtText::of(Words::stripCounts(strip));
        stripGap_ = QtText::of(Words::dueAgainAfter(topic ? topic->gapDays : 7)) + QStringLiteral(" \u2304");
        // The index points into the same choices that gapTexts() lists and setGap() takes. A gap
        // that is not one of them still shows in the text, but has index -1, so no choice is
        // marked.
        const auto gap = std::ranges::find(OutreachGap::choices, topic ? topic->gapDays : 7);
        stripGapIndex_ =
            gap == OutreachGap::choices.end() ? -1 : static_cast<int>(gap - OutreachGap::choices.begin());
        // An offer whose answer is being stored is neither listed nor counted.
        std::vector<MacPossibleTry> unsettled = rc_->offers();
        std::erase_if(unsettled, [&](const MacPossibleTry& offer) { return rc_->settling(offer); });
        std::vector<MacPossibleTry> offers = rc_->offers(strip.topic);
        std::erase_if(offers, [&](const MacPossibleTry& offer) { return rc_->settling(offer); });
        // A count of 0 skips the line, and stripReview_ stays empty as cleared above.
        if (const std::int64_t count = MacSawTries::count(unsettled, strip.topic))
            stripReview_ = QtText::of(Words::possibleTries(count));
        for (const MacPossibleTry& offer : offers) stripOffers << offerRow(offer);
    }
    stripOffers_->replace(std::move(stripOffers));

    // Sections and rows.
    std::map<QString, ReconnectListModel*> keptPills;
    std::map<QString, ReconnectListModel*> keptOffers;
    // The members are now empty, and child() fills them again as the rows are made. A person who
    // drops out of the list therefore also drops out of these maps.
    keptPills.swap(pills_);
    keptOffers.swap(rowOffers_);
    QList<QVariantMap> rows;
    if (page) {
        const std::optional<ReconnectChip>& chip = page->list.filter.chip;
        for (const auto& section : page->list.sections) {
            // Headers sit in the same list as people, and replace() needs keys that are each a
            // row's own; the prefix sets theirs apart. A section that stays keeps its header item,
            // and a new count in the title reaches it as a changed value.
            QVariantMap header{
                {"key", QStringLiteral("section:") + QtText::of(Words::group(section.group))},
                {"header", true},
                {"title", QtText::of(Words::group(section.group)) + QStringLiteral(" \u00b7 ") +
                              QtText::count(static_cast<std::int64_t>(section.rows.size()))}};
            // A gap belongs to one topic, so the subtitle is given only when the filter has
            // narrowed the page to a topic. With a reason chip or none there is no single number
            // of days to name.
            if (section.group == ReconnectRowGroup::dueAgain && chip &&
                chip->kind == ReconnectChip::Kind::topic) {
                const OutreachTopic* topic = page->book.topic(chip->text);
                header["subtitle"] = QtText::of(Words::dueAgainSub(topic ? topic->gapDays : 7));
            }
            rows << header;
            for (const ReconnectRow& row : section.rows) {
                const MacReconnectPerson person = rc_->directory().person(row.subject);
                const QString key = QtText::of(row.subject.key());
                ReconnectListModel* pills = child(keptPills, pills_, key, {"key", "text", "tried"});
                QList<QVariantMap> pillRows;
                for (const MacReconnect::Pill& pill : MacReconnect::pills(row, page->book, cal))
                    pillRows << QVariantMap{{"key", QtText::of(pill.topic)},
                                            {"text", QtText::of(pill.text)},
                                            {"tried", pill.tried}};
                // The nested list tells its own changes straight to the views bound to it.
                pills->replace(std::move(pillRows));
                ReconnectListModel* offers = child(keptOffers, rowOffers_, key, {"key", "line"});
                QList<QVariantMap> offerRows;
                for (const MacPossibleTry& offer : rc_->offers(row.subject))
                    if (!rc_->settling(offer)) offerRows << offerRow(offer);
                offers->replace(std::move(offerRows));
                // The row holds its pills and offers as pointers, and a pointer compares equal as
                // long as the model is reused. When only a pill changes, replace() finds this row
                // the same and sends nothing for it, so the row's item stays as it is.
                rows << QVariantMap{
                    {"key", key},
                    {"header", false},
                    {"name", QtText::drawnName(person.name)},
                    {"sub", QtText::of(person.sub)},
                    {"due", QtText::of(MacReconnect::when(row, at, cal))},
                    {"out", row.isOut},
                    {"person", !row.subject.isLinkedInOnly()},
                    {"hasPhone", person.phone.has_value()},
                    {"hasProfile", person.profileURL.has_value()},
                    {"first", QtText::drawnName(person.first)},
                    {"pills", QVariant::fromValue<QObject*>(pills)},
                    {"offers", QVariant::fromValue<QObject*>(offers)},
                };
            }
        }
    }
    rows_->replace(std::move(rows));
    // Only after replace(), when the rows no longer point to these lists. deleteLater() leaves
    // them alive until control is back in the event loop, so items that are still going away can
    // finish reading them.
    for (auto& [key, model] : keptPills) model->deleteLater();
    for (auto& [key, model] : keptOffers) model->deleteLater();
}

void ReconnectPageView::updateCard() {
    const MacReconnectPage* page = rc_ && rc_->page() ? &*rc_->page() : nullptr;
    const Date at = now();
    const Calendar cal = calendar();
    // card_ is set again only with both a page and a selected row. A set card_ thus means rc_ was
    // there too, which is why the acts test card_ alone before they use rc_. Losing the page or
    // the row empties the card, its box and its reason.
    card_.reset();
    cardRow_ = rc_ ? rc_->selectedRow() : std::nullopt;
    boxRows_.clear();
    why_.clear();
    std::map<QString, ReconnectListModel*> keptTries;
    keptTries.swap(tries_);
    QList<QVariantMap> box;
    QList<QVariantMap> open;
    if (page && cardRow_) {
        card_ = rc_->directory().person(cardRow_->subject);
        why_ = QtText::of(MacReconnect::why(*cardRow_, page->list, *page));
        boxRows_ = MacReconnect::box(cardRow_->subject, page->book, at, cal);
        for (const MacReconnect::BoxRow& row : boxRows_) {
            const QString key = QtText::of(row.topic);
            ReconnectListModel* tries = child(keptTries, tries_, key, {"key", "day", "dayKey"});
            QList<QVariantMap> tryRows;
            for (const OutreachTry& attempt : row.tries)
                tryRows << QVariantMap{{"key", QtText::of(attempt.id)},
                                       {"day", QtText::of(Words::day(attempt.day, cal))},
                                       {"dayKey", QtText::of(attempt.day)}};
            tries->replace(std::move(tryRows));
            box << QVariantMap{{"key", key},
                               {"name", QtText::of(row.name)},
                               {"line", QtText::of(row.line)},
                               {"done", row.done},
                               {"tries", QVariant::fromValue<QObject*>(tries)}};
            // Topics not done are what a try can be marked on: markTried() takes these when no
            // topic is given, and markTriedPrePick() picks the topic when there is just one.
            if (!row.done) open << QVariantMap{{"key", key}, {"name", QtText::of(row.name)}};
        }
    }
    box_->replace(std::move(box));
    openTopics_->replace(std::move(open));
    for (auto& [key, model] : keptTries) model->deleteLater();
}

// The key is the prompt's place in the ask, the number confirmRemove() takes, so the order here
// must stay that of the prompts. Without a page there are no cycles or book to word a prompt with,
// and its plain value is shown. When the ask is gone the list empties.
void ReconnectPageView::updateRemoveAsk() {
    QList<QVariantMap> choices;
    if (rc_ && rc_->removeAsk()) {
        int index = 0;
        for (const ReconnectPrompt& prompt : rc_->removeAsk()->prompts) {
            const QString words =
                rc_->page() ? QtText::of(Words::prompt(prompt, rc_->page()->cycles, rc_->page()->book))
                            : QtText::of(prompt.value);
            choices << QVariantMap{{"key", index++}, {"label", words}};
        }
    }
    removeChoices_->replace(std::move(choices));
    Q_EMIT removeAskChanged();
}

void ReconnectPageView::updatePicker() {
    const std::optional<MacReconnectModel::PickerTarget> target =
        rc_ ? rc_->picker() : std::optional<MacReconnectModel::PickerTarget>();
    // The same sheet stays while its target does: its ticks and typed text live on.
    if (picker_ && target && picker_->target().id() == target->id()) return;
    // The pointer is cleared at once while the old sheet lives on until the event loop runs, so
    // whoever reads it on pickerChanged gets the new sheet or null, not the one on its way out.
    if (picker_) {
        picker_->deleteLater();
        picker_ = nullptr;
    }
    if (target) picker_ = new ReconnectPickerView(rc_, *target, this);
    Q_EMIT pickerChanged();
}

// ---- Reads ------------------------------------------------------------------------------------

QString ReconnectPageView::title() const {
    return QtText::of(plimsy::title(MacPage::reconnect));
}

bool ReconnectPageView::hasPage() const {
    return rc_ && rc_->page().has_value();
}

QString ReconnectPageView::quietLine() const {
    return hasPage() ? QtText::of(rc_->page()->quietLine) : QString();
}

QString ReconnectPageView::outreachLabel() const {
    return QtText::of(Words::outreachLabel);
}

bool ReconnectPageView::hasStrip() const {
    return !stripTitle_.isEmpty();
}

QString ReconnectPageView::emptyText() const {
    // Before there is a page nothing is said, so that "nobody" is not claimed while it is still
    // unknown. With a page and no sections, the words depend on whether a chip has narrowed the
    // list or there is truly no one.
    if (!hasPage() || !rc_->page()->list.sections.empty()) return {};
    return rc_->page()->list.filter.chip ? QtText::of(ReconnectQueueWords::emptyFiltered)
                                         : QtText::of(Words::nobodyDue);
}

QString ReconnectPageView::selected() const {
    return rc_ && rc_->selected() ? QtText::of(rc_->selected()->key()) : QString();
}

QString ReconnectPageView::cardPlaceholder() const {
    // Asks to pick someone only when the list has a row to pick. With an empty list, emptyText()
    // does the talking.
    if (card_ || !hasPage() || rc_->page()->list.rows().empty()) return {};
    return QtText::of(Words::pickSomeone);
}

QString ReconnectPageView::cardKey() const {
    return card_ ? QtText::of(card_->subject.key()) : QString();
}

QString ReconnectPageView::name() const {
    return card_ ? QtText::drawnName(card_->name) : QString();
}

QString ReconnectPageView::sub() const {
    return card_ ? QtText::of(card_->sub) : QString();
}

// A person known only from LinkedIn has no need of a layer here; anyone else must have the
// business layer among theirs.
bool ReconnectPageView::canAddTopic() const {
    if (!card_) return false;
    if (card_->isLinkedInOnly()) return true;
    for (Layer layer : card_->layers)
        if (layer == Layer::business) return true;
    return false;
}

bool ReconnectPageView::showsBox() const {
    // Topics already there keep the box in view even for a person who can't be given new ones.
    return card_ && (canAddTopic() || !boxRows_.empty());
}

QString ReconnectPageView::ask() const {
    // While an answer for this person is under way the question reads as empty, even if asks()
    // still holds it, so it can't be answered a second time from the card. askOther() follows the
    // same rule, so question and button go together.
    if (!card_ || rc_->answering(card_->subject)) return {};
    auto it = rc_->asks().find(card_->subject);
    return it == rc_->asks().end() ? QString() : QtText::of(question(it->second));
}

QString ReconnectPageView::askOther() const {
    if (!card_ || rc_->answering(card_->subject)) return {};
    auto it = rc_->asks().find(card_->subject);
    return it == rc_->asks().end() ? QString() : QtText::of(otherButton(it->second));
}

bool ReconnectPageView::canSnooze() const {
    // Someone known only from LinkedIn can be snoozed even when the model is not live; others need
    // it to be.
    return card_ && (rc_->live() || card_->isLinkedInOnly());
}

bool ReconnectPageView::canRemove() const {
    // Turns false as soon as a removal for this person is under way, before the row itself has
    // gone.
    return cardRow_ && !rc_->removing(cardRow_->subject) && rc_->canRemove(*cardRow_);
}

QString ReconnectPageView::toastText() const {
    return hasToast() ? QtText::of(rc_->toast()->text) : QString();
}

QDate ReconnectPageView::today() const {
    // The day is read in the calendar's zone, not the machine's. A moment at 23:30 UTC on the 4th
    // is 00:30 on the 5th one hour further east, and there the 5th is today.
    const CivilDate day = civilInZone(now(), calendar().zoneId).date;
    return QDate(static_cast<int>(day.year), day.month, day.day);
}

void ReconnectPageView::setActive(bool active) {
    // Setting the same value again sends no signal, so bindings don't run for nothing.
    if (active == active_) return;
    active_ = active;
    Q_EMIT activeChanged();
}

QString ReconnectPageView::wordNamed(const QString& name) {
    // Built on the first call and kept. A name not in the table gives an empty string instead of
    // an error, so a new word has to be added here before a view can ask for it.
    static const std::map<QString, std::string_view> words{
        {"outreach", Words::outreachLabel},
        {"addTopic", Words::addTopic},
        {"done", Words::done},
        {"tries", Words::tries},
        {"addATry", Words::addATry},
        {"fix", Words::fix},
        {"delete", Words::deleteTry},
        {"yes", Words::yes},
        {"no", Words::no},
        {"message", Words::message},
        {"call", Words::call},
        {"linkedIn", Words::linkedIn},
        {"noNumberHere", Words::noNumberHere},
        {"markTriedEllipsis", Words::markTriedEllipsis},
        {"markTried", Words::markTried},
        {"topic", Words::topic},
        {"allTopics", Words::allTopics},
        {"when", Words::when},
        {"today", Words::today},
        {"yesterday", Words::yesterday},
        {"pickADate", Words::pickADate},
        {"snooze", Words::snooze},
        {"remove", Words::remove},
        {"removeFrom", Words::removeFrom},
        {"notYet", Words::notYetButton},
        {"undo", Words::undo},
        {"reasons", Words::reasons},
        {"newTopic", Words::newTopic},
        {"alreadyTried", Words::alreadyTried},
        {"doubleClickHint", Words::doubleClickHint},
    };
    auto it = words.find(name);
    return it == words.end() ? QString() : QtText::of(it->second);
}

QString ReconnectPageView::removeFromTopic(const QString& name) const {
    return QtText::of(Words::removeFromTopic(name.toStdString()));
}

// ---- The page ---------------------------------------------------------------------------------

void ReconnectPageView::appear() {
    // Reloads the orbit only when it is in its loading phase and no load is running, so coming
    // back to the page neither starts a second load nor repeats a finished one.
    if (mac_) {
        MacOrbitModel* orbit = mac_->orbitModel();
        if (orbit && orbit->phase() == MacOrbitModel::Phase::loading && !orbit->loading()) orbit->reload();
    }
    if (rc_) rc_->refresh();
}

void ReconnectPageView::tick() {
    // Texts that hang on the time, such as when a row is due, go stale with no change in the data;
    // a rebuild brings them up to date.
    if (rc_) rc_->rebuild();
}

// The side comes as its raw value, the key the side list gives. Text that matches no side leaves
// the filter as it was.
void ReconnectPageView::setSide(const QString& side) {
    if (!rc_) return;
    for (ReconnectSide candidate : allReconnectSides)
        if (side == QtText::of(rawValue(candidate))) rc_->setFilter(rc_->filter().switching(candidate));
}

void ReconnectPageView::toggleChip(const QString& key) {
    // Undoes chipKey(): two characters of prefix, then the text, so "t:jazz" gives topic "jazz".
    // Anything shorter has no prefix to read.
    if (!rc_ || key.size() < 2) return;
    const std::string value = key.mid(2).toStdString();
    const ReconnectChip chip =
        key.startsWith(QStringLiteral("t:")) ? ReconnectChip::ofTopic(value) : ReconnectChip::ofReason(value);
    ReconnectEverywhereFilter filter = rc_->filter();
    // The filter holds one chip at most. Choosing the one that is on clears it, and choosing
    // another takes its place.
    if (filter.chip == chip)
        filter.chip.reset();
    else
        filter.chip = chip;
    rc_->setFilter(filter);
}

void ReconnectPageView::select(const QString& subjectKey) {
    if (!rc_) return;
    // A key that can't be read leaves the selection alone.
    if (auto subject = ReconnectSubject::fromKey(subjectKey.toStdString())) rc_->setSelected(*subject);
}

// ---- Rows and card ----------------------------------------------------------------------------

void ReconnectPageView::rowHandOff(const QString& subjectKey, const QString& kind) {
    // The person must be selected first, because handOff() takes whoever the model has selected.
    select(subjectKey);
    handOff(kind);
}

void ReconnectPageView::handOff(const QString& kind) {
    if (!rc_ || !rc_->selected()) return;
    // Goes by the model's selection and not by card_, so it also works for a selected person who
    // has no row on the page. A kind other than the three does nothing.
    const MacReconnectPerson person = rc_->directory().person(*rc_->selected());
    if (kind == QStringLiteral("message"))
        rc_->text(person);
    else if (kind == QStringLiteral("call"))
        rc_->call(person);
    else if (kind == QStringLiteral("linkedIn"))
        rc_->reachOut(person);
}

void ReconnectPageView::answer(bool yes) {
    if (card_) rc_->answer(*card_, yes);
}

// Only sets the picker's target. The sheet is made by updatePicker() when the model signals the
// change.
void ReconnectPageView::addTopic() {
    if (card_)
        rc_->setPicker(
            MacReconnectModel::PickerTarget{{card_->subject}, {}, ReconnectPicker::Kind::business});
}

void ReconnectPageView::done(const QString& topic) {
    // The page is needed as well as the card, since the act is worked out from the page's book.
    if (!card_ || !rc_->page()) return;
    rc_->apply(MacReconnect::done(*card_, topic.toStdString(), rc_->page()->book));
}

void ReconnectPageView::removeTopic(const QString& topic, const QString& name) {
    if (!card_) return;
    // The key says which topic goes; the name serves only for the words about it.
    rc_->change(card_->subject, MacBookChange::removeTopic(topic.toStdString()),
                Words::removed(name.toStdString()));
}

void ReconnectPageView::addTry(const QString& topic, const QDate& day) {
    // Validity must be tested before the clamp below: an invalid QDate sorts before any valid one,
    // so std::min would pick it.
    if (!card_ || !day.isValid()) return;
    // A try can't lie in the future: with today the 10th, a pick of the 12th is stored as the
    // 10th, and the 8th stays the 8th. The day becomes a key by way of noon in the calendar's
    // zone.
    const std::string key =
        ReconnectEngine::dayKey(dayMoment(std::min(day, today()), calendar()), calendar());
    rc_->change(card_->subject,
                MacBookChange::markTried({topic.toStdString()}, key, OutreachTry::Source::added),
                std::string(Words::addATry));
}

void ReconnectPageView::moveTry(const QString& tryID, const QDate& day) {
    if (!card_ || !day.isValid()) return;
    // Held to today at the latest, as in addTry(), so a correction can't put a try in the future
    // either.
    const std::string key =
        ReconnectEngine::dayKey(dayMoment(std::min(day, today()), calendar()), calendar());
    rc_->change(card_->subject, MacBookChange::moveTry(tryID.toStdString(), key), std::string(Words::fix));
}

void ReconnectPageView::deleteTry(const QString& tryID) {
    if (!card_) return;
    rc_->change(card_->subject, MacBookChange::deleteTry(tryID.toStdString()), std::string(Words::deleteTry));
}

QDate ReconnectPageView::tryDate(const QString& dayKey) const {
    const QDate day = QDate::fromString(dayKey, QStringLiteral("yyyy-MM-dd"));
    // A key that can't be read as a day falls back to today, so the date picker has a day to open
    // on.
    return day.isValid() ? day : today();
}

QString ReconnectPageView::markTriedPrePick() const {
    if (!card_) return {};
    const OutreachBook book = rc_->page() ? rc_->page()->book : OutreachBook{};
    // The filter and the person's topics have the first say, then a topic that is the only one
    // open. Otherwise the result is empty, the same value markTried() reads as all open topics.
    if (auto topic = MacReconnect::markTriedPrePick(card_->subject, rc_->filter().chip, book))
        return QtText::of(*topic);
    if (openTopics_->count() == 1) return openTopics_->rows().front().value("key").toString();
    return {};
}

QString ReconnectPageView::markTriedTitle(const QString& when, const QDate& picked) const {
    const auto choice = whenOf(when);
    if (!choice) return {};
    const Calendar cal = calendar();
    // Worked out just as in markTried(), so the title names the day that will be stored. Change
    // the two together.
    const std::string day = MacReconnect::day(*choice, dayMoment(std::min(picked, today()), cal), now(), cal);
    return QtText::of(Words::markTriedOn(Words::day(day, cal)));
}

void ReconnectPageView::markTried(const QString& topic, const QString& when, const QDate& picked) {
    const auto choice = whenOf(when);
    if (!card_ || !choice) return;
    std::vector<std::string> topics;
    // An empty topic stands for all open ones. They are read from openTopics_, the list the views
    // show, so what is marked is what was on offer.
    if (!topic.isEmpty())
        topics.push_back(topic.toStdString());
    else
        for (const QVariantMap& row : openTopics_->rows())
            topics.push_back(row.value("key").toString().toStdString());
    const Calendar cal = calendar();
    const std::string day = MacReconnect::day(*choice, dayMoment(std::min(picked, today()), cal), now(), cal);
    rc_->apply(MacReconnect::markTried(*card_, topics, day));
}

// In the order of Words::snoozeChoices, because snooze() takes a position in that list.
QStringList ReconnectPageView::snoozeTexts() const {
    QStringList texts;
    for (std::int64_t n : Words::snoozeChoices) texts << QtText::of(Words::days(n));
    return texts;
}

void ReconnectPageView::snooze(int index) {
    // Guards the array access below, also against the -1 a control may give when nothing is
    // chosen.
    if (!card_ || index < 0 || index >= static_cast<int>(Words::snoozeChoices.size())) return;
    rc_->apply(MacReconnect::snooze(*card_, Words::snoozeChoices[static_cast<std::size_t>(index)],
                                    rc_->live(), now(), calendar(), [] { return newUuidString(); }));
}

void ReconnectPageView::remove() {
    if (!cardRow_ || !rc_->canRemove(*cardRow_)) return;
    // The chip in the filter takes part in what is removed, so the same row may give other prompts
    // under another chip.
    const ReconnectEverywhere::RemoveTarget target =
        ReconnectEverywhere::removeTarget(*cardRow_, rc_->filter().chip, now());
    // A single prompt is removed at once. When the target is not a single one, the prompts go to
    // the model as a question, which updateRemoveAsk() lists and confirmRemove() or cancelRemove()
    // ends. No prompts, nothing happens.
    if (target.kind == ReconnectEverywhere::RemoveTarget::Kind::one && !target.prompts.empty())
        rc_->remove(cardRow_->subject, target.prompts.front());
    else if (!target.prompts.empty())
        rc_->setRemoveAsk(MacReconnectModel::RemoveAsk{cardRow_->subject, target.prompts});
}

// ---- Toast, remove question, strip, possible tries --------------------------------------------

void ReconnectPageView::undo() {
    if (rc_) rc_->undo();
}

void ReconnectPageView::closeToast() {
    if (rc_) rc_->setToast(std::nullopt);
}

void ReconnectPageView::confirmRemove(int index) {
    if (!rc_ || !rc_->removeAsk() || rc_->removeAsk()->prompts.empty()) return;
    // A copy, so that the subject and the prompts stay valid if the model drops its ask while
    // remove() runs.
    const MacReconnectModel::RemoveAsk ask = *rc_->removeAsk();
    // At least 0, thanks to the empty check above; std::clamp needs its upper bound not below the
    // lower. With three prompts an index of 5 becomes 2, and -1 becomes 0.
    const int last = static_cast<int>(ask.prompts.size()) - 1;
    rc_->remove(ask.subject, ask.prompts[static_cast<std::size_t>(std::clamp(index, 0, last))]);
}

void ReconnectPageView::cancelRemove() {
    if (rc_ && rc_->removeAsk()) rc_->setRemoveAsk(std::nullopt);
}

QStringList ReconnectPageView::gapTexts() const {
    QStringList texts;
    for (std::int64_t n : OutreachGap::choices) texts << QtText::of(Words::days(n));
    return texts;
}

void ReconnectPageView::setGap(int index) {
    // An empty stripTopic_ means there is no strip, and so no topic whose gap could be set.
    if (!rc_ || stripTopic_.isEmpty() || index < 0 || index >= static_cast<int>(OutreachGap::choices.size()))
        return;
    const std::int64_t days = OutreachGap::choices[static_cast<std::size_t>(index)];
    rc_->change(ReconnectSubject::linkedIn(""), MacBookChange::setGap(stripTopic_.toStdString(), days),
                Words::dueAgainAfter(days));
}

// Looks the offer up afresh among the model's current ones. An offer that has gone since it was
// drawn is not found, and sawYes() or sawNo() then does nothing.
std::optional<MacPossibleTry> ReconnectPageView::offer(const QString& id) const {
    if (!rc_) return std::nullopt;
    for (const MacPossibleTry& offer : rc_->offers())
        if (QtText::of(offer.id()) == id) return offer;
    return std::nullopt;
}

void ReconnectPageView::sawYes(const QString& offerID) {
    if (auto found = offer(offerID)) rc_->sawYes(*found);
}

void ReconnectPageView::sawNo(const QString& offerID) {
    if (auto found = offer(offerID)) rc_->sawNo(*found);
}

}  // namespace plimsy
