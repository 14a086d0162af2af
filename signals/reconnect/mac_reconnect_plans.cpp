/*
 * Turns what the user does on the Reconnect page into a plan, and carries out the book's part of
 * it. A plan can hold an act for the phone, a change for the outreach book, or both, with a toast;
 * the functions that make plans only read the book. apply is the one that writes: it takes the
 * stored book, finds the key a topic is really kept under, and returns the undo record. Toasts
 * that name topics are worded later, by toastText, from the book it is given.
 */
#include "signals/reconnect/mac_reconnect_plans.h"

#include <algorithm>

#include "people/outreach/reconnect_everywhere_words.h"
#include "people/reconnect/reconnect_contact.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace W = ReconnectEverywhereWords;

namespace {
// Reading from a raw value tries just these, and the JSON coding is built from the same list, so a
// new ask must be added here as well as to the switches.
inline constexpr std::array<MacReconnectAsk, 3> allMacReconnectAsks{
    MacReconnectAsk::sent, MacReconnectAsk::answer, MacReconnectAsk::sentOnLinkedIn};
}  // namespace

std::string_view rawValue(MacReconnectAsk ask) {
    switch (ask) {
        case MacReconnectAsk::sent:
            return "sent";
        case MacReconnectAsk::answer:
            return "answer";
        case MacReconnectAsk::sentOnLinkedIn:
            return "sentOnLinkedIn";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn when a new ask is not handled.
    return {};
}

// The match is exact, including case, and anything else gives nothing.
std::optional<MacReconnectAsk> macReconnectAskFromRawValue(std::string_view raw) {
    for (MacReconnectAsk ask : allMacReconnectAsks)
        if (rawValue(ask) == raw) return ask;
    return std::nullopt;
}

std::string_view question(MacReconnectAsk ask) {
    switch (ask) {
        case MacReconnectAsk::sent:
            return W::sentAsk;
        case MacReconnectAsk::answer:
            return W::didTheyAnswer;
        case MacReconnectAsk::sentOnLinkedIn:
            return W::sentOnLinkedInAsk;
    }
    return {};
}

// The two "sent" asks share the not-yet button, and answer() makes no plan for it. For a call, "no
// answer" is a result of its own and is recorded.
std::string_view otherButton(MacReconnectAsk ask) {
    return ask == MacReconnectAsk::answer ? W::noAnswer : W::notYetButton;
}

namespace {
const recordform::Coding<MacReconnectAsk> macReconnectAskCoding =
    recordform::enumeration<allMacReconnectAsks>;
}  // namespace

void to_json(nlohmann::json& json, MacReconnectAsk ask) {
    macReconnectAskCoding.write(json, ask);
}

void from_json(const nlohmann::json& json, MacReconnectAsk& ask) {
    ask = macReconnectAskCoding.read(json);
}

// Each of these makers sets the kind and just the fields that apply reads for that kind; the
// others keep their defaults. Here the topics are topic keys.
MacBookChange MacBookChange::markTried(std::vector<std::string> topics, std::string day,
                                       OutreachTry::Source source) {
    MacBookChange out;
    out.kind = Kind::markTried;
    out.topics = std::move(topics);
    out.day = std::move(day);
    out.source = source;
    return out;
}
MacBookChange MacBookChange::setDone(std::string topic) {
    MacBookChange out;
    out.kind = Kind::setDone;
    out.topic = std::move(topic);
    return out;
}
MacBookChange MacBookChange::removeTopic(std::string topic) {
    MacBookChange out;
    out.kind = Kind::removeTopic;
    out.topic = std::move(topic);
    return out;
}
// Holds the subject as a whole, so no topic is set; until is a moment, not a day key.
MacBookChange MacBookChange::hold(Date until) {
    MacBookChange out;
    out.kind = Kind::hold;
    out.until = until;
    return out;
}
// A try is found by its id alone, so neither this change nor deleteTry carries a topic.
MacBookChange MacBookChange::moveTry(std::string id, std::string day) {
    MacBookChange out;
    out.kind = Kind::moveTry;
    out.id = std::move(id);
    out.day = std::move(day);
    return out;
}
MacBookChange MacBookChange::deleteTry(std::string id) {
    MacBookChange out;
    out.kind = Kind::deleteTry;
    out.id = std::move(id);
    return out;
}
MacBookChange MacBookChange::setGap(std::string topic, std::int64_t days) {
    MacBookChange out;
    out.kind = Kind::setGap;
    out.topic = std::move(topic);
    out.days = days;
    return out;
}
MacBookChange MacBookChange::sawYes(MacPossibleTry possible) {
    MacBookChange out;
    out.kind = Kind::sawYes;
    out.possible = std::move(possible);
    return out;
}
MacBookChange MacBookChange::sawNo(MacPossibleTry possible) {
    MacBookChange out;
    out.kind = Kind::sawNo;
    out.possible = std::move(possible);
    return out;
}
// The topics field carries the names given here, whereas markTried puts keys in it; the kind tells
// which it is.
MacBookChange MacBookChange::add(std::vector<std::string> names, OutreachStart start) {
    MacBookChange out;
    out.kind = Kind::add;
    out.topics = std::move(names);
    out.start = start;
    return out;
}

namespace MacReconnect {

std::string_view rawValue(When when) {
    switch (when) {
        case When::today:
            return "today";
        case When::yesterday:
            return "yesterday";
        case When::picked:
            return "picked";
    }
    return {};
}

std::string_view title(When when) {
    switch (when) {
        case When::today:
            return W::today;
        case When::yesterday:
            return W::yesterday;
        case When::picked:
            return W::pickADate;
    }
    return {};
}

namespace {
// Draws one new id per call, so it is called only once a plan is certain to carry an act. Only a
// removal passes a prompt, and only a snooze passes days.
SyncReconnectAct planAct(const ReconnectSubject& subject, SyncReconnectAct::Kind kind, Date now,
                         const NewID& newID, std::optional<ReconnectPrompt> prompt = std::nullopt,
                         std::optional<std::int64_t> days = std::nullopt) {
    return SyncReconnectAct(newID(), subject, kind, std::move(prompt), days, now);
}

std::string topicName(const OutreachBook& book, const std::string& key) {
    const OutreachTopic* topic = book.topic(key);
    return topic ? topic->name : key;
}
}  // namespace

// Chooses the topics a message or call counts for. If the row shows a topic that is still open for
// the subject, that one alone is meant: with a and b open and the row showing b, the result is
// just b. A shown topic that is done or no longer held is passed over, and the choice is left to
// the shared rule for the chip.
std::vector<std::string> sendTopics(const ReconnectSubject& subject, const std::optional<ReconnectRow>& row,
                                    const std::optional<ReconnectChip>& chip, const OutreachBook& book) {
    std::vector<std::string> open;
    for (const OutreachMember& member : book.memberships(subject.key()))
        if (!member.done) open.push_back(member.topic);
    if (row) {
        ReconnectPrompt shown = ReconnectEverywhere::shownPrompt(*row, chip);
        if (shown.kind == ReconnectPrompt::Kind::topic &&
            std::find(open.begin(), open.end(), shown.value) != open.end())
            return {shown.value};
    }
    return ReconnectEverywhere::sendTopics(subject, book, chip).keys;  // empty for none
}

// Plans what follows from an answer to an ask: an act for the phone, a try in the book, or both.
// Nothing comes back when there is nothing to record.
std::optional<MacReconnectPlan> answer(MacReconnectAsk ask, bool yes, const MacReconnectPerson& person,
                                       const std::optional<ReconnectRow>& row,
                                       const std::optional<ReconnectChip>& chip, const OutreachBook& book,
                                       bool live, Date now, const Calendar& calendar, const NewID& newID) {
    // Each case either sets the kind or returns, and the default returns too, so it is never read
    // unset.
    SyncReconnectAct::Kind kind;
    OutreachTry::Source source = OutreachTry::Source::macSent;
    std::string text;
    switch (ask) {
        case MacReconnectAsk::sent:
            if (!yes) return std::nullopt;
            kind = SyncReconnectAct::Kind::messageDone;
            text = W::sentToast(person.first);
            break;
        case MacReconnectAsk::answer:
            kind = yes ? SyncReconnectAct::Kind::callAnswered : SyncReconnectAct::Kind::callNoAnswer;
            text = yes ? W::calledToast(person.first) : W::noAnswerToast(person.first);
            break;
        case MacReconnectAsk::sentOnLinkedIn:
            if (!yes) return std::nullopt;
            kind = SyncReconnectAct::Kind::linkedInSent;
            source = OutreachTry::Source::linkedInSent;
            text = W::sentOnLinkedInToast(person.first);
            break;
        default:
            return std::nullopt;
    }
    std::vector<std::string> topics = sendTopics(person.subject, row, chip, book);
    MacReconnectPlan plan{person.subject, std::nullopt, std::nullopt, MacReconnectToast::plain(text)};
    // A phone person gets an act while the phone is live, even with no topic to mark. In the other
    // cases the book is the only place to record it, so without topics there is no plan.
    if (!person.subject.isLinkedInOnly() && live)
        plan.act = planAct(person.subject, kind, now, newID);
    else if (topics.empty())
        return std::nullopt;
    if (!topics.empty()) {
        plan.change = MacBookChange::markTried(topics, ReconnectEngine::dayKey(now, calendar), source);
        // A call without an answer still counts as a try on its topics, but keeps its own toast;
        // the others switch to the toast worded by topic, with the plain text as its fallback.
        if (!(ask == MacReconnectAsk::answer && !yes))
            plan.toast = MacReconnectToast::tried(person.first, topics, text);
    }
    return plan;
}

// Puts a person off for some days. A LinkedIn-only subject is held in the book and needs no phone;
// a phone person is snoozed by an act, so there is no plan unless the phone is live.
std::optional<MacReconnectPlan> snooze(const MacReconnectPerson& person, std::int64_t days, bool live,
                                       Date now, const Calendar& calendar, const NewID& newID) {
    // Anything below 2, zero and negatives included, becomes one day.
    const std::int64_t n = days >= 2 ? days : 1;
    MacReconnectPlan plan{person.subject, std::nullopt, std::nullopt,
                          MacReconnectToast::plain(W::snoozed(person.first, n))};
    if (person.subject.isLinkedInOnly()) {
        // Counts from the start of today, so the hold ends as a day begins: snoozed at 15:00 on
        // the 10th for 3 days, it ends at the start of the 13th. If the calendar gives no date, it
        // runs that many times 24 hours from now.
        std::optional<Date> until = calendar.addingDays(calendar.startOfDay(now), n);
        plan.change = MacBookChange::hold(until.value_or(now.adding(static_cast<double>(n) * 86400)));
        return plan;
    }
    if (!live) return std::nullopt;
    plan.act = planAct(person.subject, SyncReconnectAct::Kind::snooze, now, newID, std::nullopt, n);
    return plan;
}

// Takes away what the prompt stands for. A topic lives in the book, so it can be removed in any
// mode and for any subject; the other prompts go to the phone as an act, which needs it live and a
// phone person.
std::optional<MacReconnectPlan> remove(const MacReconnectPerson& person, const ReconnectPrompt& prompt,
                                       const std::string& words, bool live, Date now, const NewID& newID) {
    MacReconnectPlan plan{person.subject, std::nullopt, std::nullopt,
                          MacReconnectToast::plain(W::removed(words))};
    if (prompt.kind == ReconnectPrompt::Kind::topic) {
        plan.change = MacBookChange::removeTopic(prompt.value);
        return plan;
    }
    if (!live || person.subject.isLinkedInOnly()) return std::nullopt;
    plan.act = planAct(person.subject, SyncReconnectAct::Kind::remove, now, newID, prompt);
    return plan;
}

std::string day(When when, Date picked, Date now, const Calendar& calendar) {
    const std::string today = ReconnectEngine::dayKey(now, calendar);
    switch (when) {
        case When::today:
            return today;
        case When::yesterday:
            // Steps back on the day key by the calendar instead of taking off 24 hours, so a day
            // with a clock change cannot skip or repeat one. From 1 March it gives the last day of
            // February; if no day comes back, today is used.
            return OutreachDay::adding(-1, today, calendar).value_or(today);
        case When::picked:
            // A picked date later than now is pulled back to now, so a try is never dated in the
            // future.
            return ReconnectEngine::dayKey(std::min(picked, now), calendar);
    }
    return today;
}

// Preselects a topic only when exactly one fits; with two or more, or none, the choice is left
// open.
std::optional<std::string> markTriedPrePick(const ReconnectSubject& subject,
                                            const std::optional<ReconnectChip>& chip,
                                            const OutreachBook& book) {
    ReconnectEverywhere::SendTopics send = ReconnectEverywhere::sendTopics(subject, book, chip);
    if (send.kind == ReconnectEverywhere::SendTopics::Kind::topics && send.keys.size() == 1)
        return send.keys.front();
    return std::nullopt;
}

// Changes the book only and makes no act, so it takes no live flag. The toast's plain text is what
// toastText falls back on when there are no topics or no status.
MacReconnectPlan markTried(const MacReconnectPerson& person, const std::vector<std::string>& topics,
                           const std::string& day) {
    return {person.subject, std::nullopt, MacBookChange::markTried(topics, day, OutreachTry::Source::mark),
            MacReconnectToast::tried(person.first, topics, std::string(W::markTried))};
}

MacReconnectPlan done(const MacReconnectPerson& person, const std::string& topic, const OutreachBook& book) {
    return {person.subject, std::nullopt, MacBookChange::setDone(topic),
            MacReconnectToast::plain(W::doneToast(person.first, topicName(book, topic)))};
}

// Words a toast when it is shown. Two or more topics are only named; a single one also gets its
// number of tries and the next due day, left empty when none is due. Both are read from the book
// passed in, so the new try counts only if the change has already been applied to that book.
std::string toastText(const MacReconnectToast& toast, const ReconnectSubject& subject,
                      const OutreachBook& book, Date now, const Calendar& calendar) {
    if (toast.kind == MacReconnectToast::Kind::text || toast.topics.empty()) return toast.text;
    if (toast.topics.size() >= 2) {
        std::vector<std::string> names;
        for (const std::string& key : toast.topics) names.push_back(topicName(book, key));
        return W::triedOnTopics(names);
    }
    const std::string& key = toast.topics.front();
    std::optional<OutreachStatus> status =
        book.status(subject.key(), key, ReconnectEngine::dayKey(now, calendar), calendar);
    if (!status) return toast.text;
    std::string due = status->dueOn ? W::day(*status->dueOn, calendar) : std::string();
    return W::triedToast(status->tries, topicName(book, key), due);
}

// The page works on a rekeyed book, while the stored one may still keep a topic under the
// connection's old key. With "li:x" mapped to "p:1" and the topic only on "li:x", asking for "p:1"
// gives "li:x". The subject's own key wins if it was ever on the topic, and the key also comes
// back unchanged when there is no topic or no match.
std::string storedSubject(const std::string& key, const std::optional<std::string>& topic,
                          const OutreachBook& stored, const std::map<std::string, std::string>& rekey) {
    if (!topic || stored.everOn(key, *topic)) return key;
    for (const auto& [oldKey, newKey] : rekey)
        if (newKey == key && stored.everOn(oldKey, *topic)) return oldKey;
    return key;
}

// Carries out one change on the stored book and returns what is needed to undo it. The subject is
// the key as the page knows it; changes to a topic look up the stored key first, while holding and
// adding use the subject as given.
OutreachUndo apply(const MacBookChange& change, const std::string& subject, OutreachBook& book,
                   const std::map<std::string, std::string>& rekey, Date now, const Calendar& calendar,
                   const NewID& newID) {
    switch (change.kind) {
        case MacBookChange::Kind::markTried: {
            OutreachUndo record;
            // The key is looked up topic by topic, since one person's topics can lie under
            // different keys; the separate undo records are merged so that one undo covers them
            // all.
            for (const std::string& topic : change.topics)
                record.merge(book.markTried(storedSubject(subject, topic, book, rekey), {topic}, change.day,
                                            change.source, now, newID));
            return record;
        }
        case MacBookChange::Kind::setDone:
            return book.setDone(storedSubject(subject, change.topic, book, rekey), change.topic, true, now);
        case MacBookChange::Kind::removeTopic:
            return book.remove(storedSubject(subject, change.topic, book, rekey), change.topic, now);
        case MacBookChange::Kind::hold:
            return book.hold(subject, change.until, now);
        case MacBookChange::Kind::moveTry:
            return book.moveTry(change.id, change.day, now);
        case MacBookChange::Kind::deleteTry:
            return book.deleteTry(change.id, now);
        case MacBookChange::Kind::setGap:
            return book.setGap(change.topic, change.days, now);
        case MacBookChange::Kind::sawYes: {
            if (!change.possible) return {};
            // Works on a copy, because the offer's subject is replaced by the stored key and the
            // change itself is const.
            MacPossibleTry offer = *change.possible;
            offer.subject = storedSubject(offer.subject, offer.topic, book, rekey);
            return MacSawTries::yes(offer, book, now, newID);
        }
        case MacBookChange::Kind::sawNo:
            if (change.possible) MacSawTries::no(*change.possible, book, now);
            // Turning down an offer returns an empty undo record, as does a change that carries no
            // offer.
            return {};
        case MacBookChange::Kind::add:
            // The start is handed on together with today's day key, worked out from now in the
            // given calendar.
            return book.add({subject}, change.topics, change.start, ReconnectEngine::dayKey(now, calendar),
                            now, newID);
    }
    return {};
}

}  // namespace MacReconnect

}  // namespace plimsy
