/*
 * Converts between the app's reconnect types and the smaller records that travel in a sync, and
 * works out what the Mac shows and what its answers do. The Mac's list starts from the snapshot's
 * rows, loses those hidden by acts, and gains topic candidates computed from a separately given
 * book. Each act is also translated into one effect for the phone, with a time comparison to tell
 * whether the phone's own later action outranks it. Tables at the end tie record members to their
 * short JSON keys.
 */
#include "people/sync/sync_reconnect.h"

#include <algorithm>
#include <array>

#include "people/base/crypto.h"
#include "people/outreach/reconnect_everywhere.h"
#include "people/sync/record_form.h"

namespace plimsy {

// --- Rows, facts, cycles --------------------------------------------------------------------

SyncReconnectRow::SyncReconnectRow(const ReconnectCandidate& candidate)
    : subject(candidate.subject),
      prompt(candidate.prompt),
      at(candidate.at),
      side(candidate.side),
      out(candidate.isOut ? std::optional<bool>(true) : std::nullopt) {}

// An absent `out` is not equal to true, so absent and false both give a candidate that is not out.
// A row built again from that candidate has `out` absent, so a row holding false does not survive
// the round trip unchanged.
ReconnectCandidate SyncReconnectRow::candidate() const {
    return {subject, prompt, at, side, out == true};
}

// Rings, pulls, count, period and times are dropped here, which is why cycle() has to fill them
// with fixed values instead of restoring them.
SyncReconnectCycle::SyncReconnectCycle(const ReconnectCycle& cycle)
    : id(cycle.id), name(cycle.name), weeks(cycle.lostTouchWeeks) {}

ReconnectCycle SyncReconnectCycle::cycle() const {
    ReconnectCycle out;
    out.id = id;
    out.name = name;
    out.nameIsAuto = false;
    out.rings = ReconnectBuild2::defaultRings();
    out.pulls = ReconnectBuild2::defaultPulls();
    out.count = 3;
    out.period = ReconnectPeriod::day;
    ReconnectWhen when;
    // Drawn anew on every call, so two cycles made from the same record carry different ids for
    // their time. Don't use this id to match cycles across calls; the cycle's own id is the stable
    // one.
    when.id = newUuidString();
    when.kind = ReconnectWhen::Kind::time;
    // Minutes counted from midnight: 18 * 60 = 1080, which is 18:00.
    when.minute = 18 * 60;
    when.on = true;
    out.when = {when};
    out.lostTouchWeeks = weeks;
    out.enabled = true;
    return out;
}

// --- The phone's snapshot -------------------------------------------------------------------

SyncReconnectFromPhone::SyncReconnectFromPhone(
    Date syncedAt, bool running, std::vector<SyncReconnectRow> rows, std::vector<SyncReconnectCycle> cycles,
    std::map<std::string, SyncReconnectFacts> facts, std::vector<std::string> off, std::optional<Date> next,
    OutreachBook book, std::vector<std::string> done,
    std::optional<std::map<std::string, std::vector<std::string>>> keys)
    : syncedAt(syncedAt),
      running(running),
      rows(std::move(rows)),
      cycles(std::move(cycles)),
      facts(std::move(facts)),
      off(std::move(off)),
      next(next),
      book(std::move(book)),
      done(std::move(done)),
      keys(std::move(keys)) {
    // `this->` matters: the parameters have the same names and were moved from above, so a plain
    // `off` or `done` would sort the emptied argument and leave the member unsorted.
    std::sort(this->off.begin(), this->off.end());
    std::sort(this->done.begin(), this->done.end());
}

// Collects from four sources into one set, so a person named by both a row and the book appears
// once. keyed() uses the result to decide whose keys to attach.
std::set<std::string> SyncReconnectFromPhone::namedPeople() const {
    std::set<std::string> people;
    for (const SyncReconnectRow& row : rows)
        if (auto id = row.subject.personID()) people.insert(*id);
    for (const auto& [id, fact] : facts) people.insert(id);
    people.insert(off.begin(), off.end());
    // The person comes from the member's subject; the map key is not used. The size test skips a
    // subject that is only the prefix, so "p:" adds nothing while "p:42" adds "42".
    for (const auto& [id, member] : book.members) {
        std::string_view key = member.subject;
        if (key.starts_with(ReconnectSubject::personPrefix) &&
            key.size() > ReconnectSubject::personPrefix.size())
            people.insert(std::string(key.substr(ReconnectSubject::personPrefix.size())));
    }
    return people;
}

// The `keys` parameter hides the member of that name: lists already in the snapshot are not
// consulted or merged, and the copy's are replaced outright.
SyncReconnectFromPhone SyncReconnectFromPhone::keyed(
    const std::map<std::string, std::vector<std::string>>& keys, const std::set<std::string>& also) const {
    std::set<std::string> everyone = namedPeople();
    everyone.insert(also.begin(), also.end());
    std::map<std::string, std::vector<std::string>> result;
    for (const std::string& id : everyone) {
        auto it = keys.find(id);
        // Someone without keys is left out of the map rather than stored with an empty list, so an
        // entry present in the result has at least one key.
        if (it == keys.end() || it->second.empty()) continue;
        std::vector<std::string> list = it->second;
        std::sort(list.begin(), list.end());
        result.emplace(id, std::move(list));
    }
    SyncReconnectFromPhone copy = *this;
    copy.keys = std::move(result);
    return copy;
}

namespace {

// The subjects answered on the Mac by anything but a removal.
std::set<std::string> actedKeys(const std::vector<SyncReconnectAct>& acts) {
    // A set of subject keys, so several answers to one subject count once. Removals are left out
    // because they target a single prompt, not the whole subject.
    std::set<std::string> out;
    for (const SyncReconnectAct& act : acts)
        if (act.kind != SyncReconnectAct::Kind::remove) out.insert(act.subject.key());
    return out;
}

// The prompt kind is part of the key so that removing a cycle with value "x" does not also hide a
// topic or reason "x" of the same subject.
std::string rowRemovalKey(const ReconnectSubject& subject, const ReconnectPrompt& prompt) {
    return subject.key() + "|" + std::string(rawValue(prompt.kind)) + "|" + prompt.value;
}

// No kind is needed here: macCandidates() builds these keys only from topic removals and compares
// them only with topic candidates.
std::string topicRemovalKey(const ReconnectSubject& subject, const std::string& topic) {
    return subject.key() + "|" + topic;
}

}  // namespace

std::vector<ReconnectCandidate> SyncReconnectFromPhone::rowsMinus(
    const std::vector<SyncReconnectAct>& acts) const {
    std::set<std::string> acted = actedKeys(acts);
    // A removal without a prompt adds nothing here and so hides no row, in line with effect(),
    // which gives it no effect.
    std::set<std::string> removed;
    for (const SyncReconnectAct& act : acts)
        if (act.kind == SyncReconnectAct::Kind::remove && act.prompt)
            removed.insert(rowRemovalKey(act.subject, *act.prompt));
    std::vector<ReconnectCandidate> out;
    for (const SyncReconnectRow& row : rows) {
        if (acted.contains(row.subject.key())) continue;
        if (removed.contains(rowRemovalKey(row.subject, row.prompt))) continue;
        out.push_back(row.candidate());
    }
    return out;
}

std::vector<ReconnectCandidate> SyncReconnectFromPhone::macCandidates(
    const std::vector<SyncReconnectAct>& acts, const OutreachBook& givenBook, Date now,
    const Calendar& calendar, const std::function<bool(const ReconnectSubject&)>& include) const {
    std::set<std::string> acted = actedKeys(acts);
    std::set<std::string> topicRemoved;
    for (const SyncReconnectAct& act : acts)
        if (act.kind == SyncReconnectAct::Kind::remove && act.prompt &&
            act.prompt->kind == ReconnectPrompt::Kind::topic)
            topicRemoved.insert(topicRemovalKey(act.subject, act.prompt->value));
    // `off` is checked only for topic candidates, in `admit` below. The snapshot's rows are passed
    // on without consulting it.
    std::set<std::string> kept(off.begin(), off.end());

    std::vector<ReconnectCandidate> out;
    if (running) {
        // The phone's own topic rows are skipped because topics are computed from the given book
        // below; keeping both could list a topic twice. Moving out of the loop is fine, since
        // rowsMinus() returns a fresh vector that lives until the loop ends.
        for (ReconnectCandidate& candidate : rowsMinus(acts))
            if (candidate.prompt.kind != ReconnectPrompt::Kind::topic) out.push_back(std::move(candidate));
    }

    // `include` is asked last, only about subjects that no act has answered and that are not
    // `off`. A subject without a person id cannot be blocked by `off`.
    auto admit = [&](const ReconnectSubject& subject) {
        if (acted.contains(subject.key())) return false;
        if (auto id = subject.personID(); id && kept.contains(*id)) return false;
        return include(subject);
    };
    // A profile's hold comes from the given book, a person's from the phone's facts, where no
    // entry means no hold. The dereference relies on every subject without a profile URL having a
    // person id.
    auto heldUntil = [&](const ReconnectSubject& subject) -> std::optional<Date> {
        if (subject.profileURL()) return givenBook.heldUntil(subject.key(), now);
        auto fact = facts.find(*subject.personID());
        return fact == facts.end() ? std::nullopt : fact->second.snoozedUntil;
    };
    // Reads the book passed in, not the snapshot's own `book` member. This part runs even when the
    // phone's list is not running.
    for (ReconnectCandidate& candidate :
         ReconnectEverywhere::topicCandidates(givenBook, now, calendar, admit, heldUntil)) {
        // Tested after the fact because `admit` sees only the subject: removing one topic must
        // leave the subject's other topics listed.
        if (topicRemoved.contains(topicRemovalKey(candidate.subject, candidate.prompt.value))) continue;
        out.push_back(std::move(candidate));
    }
    return out;
}

// --- Acts -----------------------------------------------------------------------------------

std::string_view rawValue(SyncReconnectAct::Kind kind) {
    switch (kind) {
        case SyncReconnectAct::Kind::messageDone:
            return "md";
        case SyncReconnectAct::Kind::callAnswered:
            return "ca";
        case SyncReconnectAct::Kind::callNoAnswer:
            return "cn";
        case SyncReconnectAct::Kind::linkedInSent:
            return "ls";
        case SyncReconnectAct::Kind::snooze:
            return "sz";
        case SyncReconnectAct::Kind::remove:
            return "rm";
    }
    // Reached only for a value outside the enumerators, since every named kind returns above.
    return "md";
}

// Inverts rawValue() by trying each listed kind, so a new kind can be read back only once it is
// also in allSyncReconnectActKinds. An unlisted code such as "xx" gives nothing.
std::optional<SyncReconnectAct::Kind> syncReconnectActKindFromRawValue(std::string_view raw) {
    for (SyncReconnectAct::Kind kind : allSyncReconnectActKinds)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

SyncReconnectAct::Effect SyncReconnectAct::effect() const {
    using E = Effect::Kind;
    // For a LinkedIn subject only the removal of a topic has an effect; messages, calls, snoozes
    // and other removals yield none. This must come before the switch, which would otherwise give
    // them the outcomes meant for people.
    if (subject.kind() == ReconnectSubject::Kind::linkedIn) {
        if (kind == Kind::remove && prompt && prompt->kind == ReconnectPrompt::Kind::topic)
            return Effect::removing(E::removeTopic, prompt->value);
        return Effect::nothing();
    }
    switch (kind) {
        case Kind::messageDone:
            return Effect::of(ReconnectOutcome::write);
        case Kind::callAnswered:
            return Effect::of(ReconnectOutcome::callYes);
        case Kind::callNoAnswer:
            return Effect::of(ReconnectOutcome::callNo);
        case Kind::linkedInSent:
            return Effect::of(ReconnectOutcome::write);
        case Kind::snooze:
            // Absent, zero, negative and one all become 1 day; from 2 up the number is kept, so 14
            // stays 14.
            return Effect::snoozeFor(days && *days >= 2 ? *days : 1);
        case Kind::remove:
            if (!prompt) return Effect::nothing();
            switch (prompt->kind) {
                case ReconnectPrompt::Kind::cycle:
                    return Effect::removing(E::removeCycle, prompt->value);
                case ReconnectPrompt::Kind::reason:
                    return Effect::removing(E::clearReason, prompt->value);
                case ReconnectPrompt::Kind::topic:
                    return Effect::removing(E::removeTopic, prompt->value);
            }
    }
    // Also catches a removal whose prompt kind matches no inner case, as control leaves both
    // switches and lands here.
    return Effect::nothing();
}

// With no phone action known the act stands, and it also stands on equal times: an act at 100
// loses to a phone action at 101 but not to one at 100.
bool SyncReconnectAct::phoneWins(std::optional<Date> phoneActedAt) const {
    return phoneActedAt && *phoneActedAt > at;
}

SyncReconnectFromMac::SyncReconnectFromMac(std::vector<SyncReconnectAct> givenActs, OutreachBook givenBook)
    : acts(std::move(givenActs)), book(std::move(givenBook)) {
    // The id settles equal times, so the order does not depend on how the caller listed the acts.
    // Acts (5, "b"), (5, "a"), (3, "z") become "z", "a", "b".
    std::stable_sort(acts.begin(), acts.end(), [](const SyncReconnectAct& a, const SyncReconnectAct& b) {
        if (a.at != b.at) return a.at < b.at;
        return a.id < b.id;
    });
}

// --- JSON -----------------------------------------------------------------------------------

namespace {

using namespace recordform;

const Form<SyncReconnectRow> rowForm{
    {"s", &SyncReconnectRow::subject, coded<ReconnectSubject>},
    {"p", &SyncReconnectRow::prompt, coded<ReconnectPrompt>},
    {"at", &SyncReconnectRow::at, wireDate},
    {"sd", &SyncReconnectRow::side, coded<ReconnectSide>},
    {"o", &SyncReconnectRow::out, flag},
};

const Form<SyncReconnectFacts> factsForm{
    {"la", &SyncReconnectFacts::lastActed, wireDate},
    {"na", &SyncReconnectFacts::noAnswer, flag},
    {"su", &SyncReconnectFacts::snoozedUntil, wireDate},
};

const Form<SyncReconnectCycle> cycleForm{
    {"id", &SyncReconnectCycle::id, text},
    {"n", &SyncReconnectCycle::name, text},
    {"w", &SyncReconnectCycle::weeks, integer},
};

// A missing "on" reads as not running, which leaves macCandidates() with topics alone. A missing
// "k" differs from an empty one: keyed() always sets the map, even when nobody has keys.
const Form<SyncReconnectFromPhone> fromPhoneForm{
    {"at", &SyncReconnectFromPhone::syncedAt, wireDate},
    {"on", &SyncReconnectFromPhone::running, flag, WhenMissing::readsAsDefault},
    {"r", &SyncReconnectFromPhone::rows, list<coded<SyncReconnectRow>>, WhenMissing::readsAsDefault},
    {"cy", &SyncReconnectFromPhone::cycles, list<coded<SyncReconnectCycle>>, WhenMissing::readsAsDefault},
    {"f", &SyncReconnectFromPhone::facts, textMap<coded<SyncReconnectFacts>>, WhenMissing::readsAsDefault},
    {"off", &SyncReconnectFromPhone::off, list<text>, WhenMissing::readsAsDefault},
    {"nx", &SyncReconnectFromPhone::next, wireDate},
    {"b", &SyncReconnectFromPhone::book, coded<OutreachBook>, WhenMissing::readsAsDefault},
    {"dn", &SyncReconnectFromPhone::done, list<text>, WhenMissing::readsAsDefault},
    {"k", &SyncReconnectFromPhone::keys, textMap<list<text>>},
};

// Keys have meaning only within their own record: "k" is the act's kind here but the people's key
// lists in the snapshot.
const Form<SyncReconnectAct> actForm{
    {"id", &SyncReconnectAct::id, text},
    {"s", &SyncReconnectAct::subject, coded<ReconnectSubject>},
    {"k", &SyncReconnectAct::kind, enumeration<allSyncReconnectActKinds>},
    {"p", &SyncReconnectAct::prompt, coded<ReconnectPrompt>},
    {"d", &SyncReconnectAct::days, integer},
    {"at", &SyncReconnectAct::at, wireDate},
};

// The constructor sorts the acts; a decoded part keeps them as they came.
const Form<SyncReconnectFromMac> fromMacForm{
    {"a", &SyncReconnectFromMac::acts, list<coded<SyncReconnectAct>>, WhenMissing::readsAsDefault},
    {"b", &SyncReconnectFromMac::book, coded<OutreachBook>, WhenMissing::readsAsDefault},
};

}  // namespace

// Placed outside the unnamed namespace because the header declares these conversions in plimsy,
// where the JSON library finds them through the record types.
PLIMSY_RECORD_JSON(SyncReconnectRow, rowForm)
PLIMSY_RECORD_JSON(SyncReconnectFacts, factsForm)
PLIMSY_RECORD_JSON(SyncReconnectCycle, cycleForm)
PLIMSY_RECORD_JSON(SyncReconnectFromPhone, fromPhoneForm)
PLIMSY_RECORD_JSON(SyncReconnectAct, actForm)
PLIMSY_RECORD_JSON(SyncReconnectFromMac, fromMacForm)

}  // namespace plimsy
