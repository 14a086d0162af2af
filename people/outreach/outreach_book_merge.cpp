// Joining two copies of the book, and rewriting its subject keys.
#include "people/outreach/outreach_book.h"

namespace plimsy {

namespace OutreachMerge {

// Each rule: +1 the other wins, -1 the own one wins, 0 undecided.
namespace {

// Equal stamps give 0, which is false in the callers' `if`, so they fall through to their next
// rule.
int later(Date own, Date other) {
    if (other > own) return 1;
    if (own > other) return -1;
    return 0;
}

// The side whose flag is set wins. A caller that wants the cleared flag to win tests for a
// negative result instead, as the member rule does with `on`.
int flagWins(bool own, bool other) {
    if (own == other) return 0;
    return other ? 1 : -1;
}

// The text that sorts first wins, by plain std::string comparison and without regard to language.
int textFirst(const std::string& own, const std::string& other) {
    if (other < own) return 1;
    if (own < other) return -1;
    return 0;
}

}  // namespace

// After the stamp the larger gap wins, then the name that sorts first. With equal stamps and gaps
// of 7 and 14, the 14 is kept whichever side holds it.
bool otherWins(const OutreachTopic& own, const OutreachTopic& other) {
    if (int rule = later(own.at, other.at)) return rule > 0;
    if (own.gapDays != other.gapDays) return other.gapDays > own.gapDays;
    return textFirst(own.name, other.name) > 0;
}

bool otherWins(const OutreachMember& own, const OutreachMember& other) {
    if (int rule = later(own.at, other.at)) return rule > 0;
    if (int rule = flagWins(own.on, other.on)) return rule < 0;  // taking off wins
    // With equal stamps, done beats not done; after that the earlier addedAt is kept.
    if (int rule = flagWins(own.done, other.done)) return rule > 0;
    return other.addedAt < own.addedAt;
}

bool otherWins(const OutreachTry& own, const OutreachTry& other) {
    if (int rule = later(own.at, other.at)) return rule > 0;
    // With equal stamps a deletion beats a move, so a try deleted on one device does not come back
    // through the other; between two moves the day key that sorts first is kept.
    if (int rule = flagWins(own.deleted, other.deleted)) return rule > 0;
    return textFirst(own.day, other.day) > 0;
}

bool otherWins(const OutreachHold& own, const OutreachHold& other) {
    if (int rule = later(own.at, other.at)) return rule > 0;
    // With equal stamps a hold with an end beats a released one, and of two ends the later is
    // kept.
    if (!other.until) return false;  // an empty end is earlier than any
    return !own.until || *other.until > *own.until;
}

}  // namespace OutreachMerge

namespace {

template <class Entry>
void mergeInto(std::map<std::string, Entry>& own, const std::string& key, const Entry& other) {
    // emplace does nothing when the key is present, so one lookup serves both cases. The winner
    // replaces the whole entry; fields of the two are not mixed.
    auto [it, inserted] = own.emplace(key, other);
    if (!inserted && OutreachMerge::otherWins(it->second, other)) it->second = other;
}

template <class Entry>
void mergeMap(std::map<std::string, Entry>& own, const std::map<std::string, Entry>& other) {
    for (const auto& [key, entry] : other) mergeInto(own, key, entry);
}

}  // namespace

OutreachBook OutreachBook::merged(const OutreachBook& other) const {
    OutreachBook out = *this;
    mergeMap(out.topics, other.topics);
    mergeMap(out.members, other.members);
    mergeMap(out.tries, other.tries);
    mergeMap(out.holds, other.holds);
    // These entries have no separate stamp: the date is both value and stamp, so the later one is
    // kept directly.
    for (const auto& [subject, when] : other.sawNo) {
        auto [it, inserted] = out.sawNo.emplace(subject, when);
        if (!inserted && when > it->second) it->second = when;
    }
    return out;
}

// Each subject is looked up once and chains are not followed: with a to b and b to c, a's entries
// end under b and b's under c. Stamps are left alone, since rekeying is not an edit and must not
// win merges.
OutreachBook OutreachBook::rekeyed(const std::map<std::string, std::string>& table) const {
    if (table.empty()) return *this;
    auto mapped = [&table](const std::string& subject) {
        auto it = table.find(subject);
        return it == table.end() ? subject : it->second;
    };
    OutreachBook out;
    out.topics = topics;
    out.sawNo = sawNo;
    for (const auto& [id, member] : members) {
        OutreachMember moved = member;
        moved.subject = mapped(member.subject);
        // The map key contains the subject, so it is built anew from the moved entry. Two old
        // subjects that map to one may meet here on the same topic, and the merge rules choose
        // between them.
        mergeInto(out.members, OutreachMember::id(moved.subject, moved.topic), moved);
    }
    for (const auto& [id, attempt] : tries) {
        OutreachTry moved = attempt;
        moved.subject = mapped(attempt.subject);
        // A try is keyed by its own id, which does not change, so no two can collide, even where
        // the id's text still contains the old subject.
        out.tries.emplace(id, std::move(moved));
    }
    for (const auto& [subject, hold] : holds) mergeInto(out.holds, mapped(subject), hold);
    return out;
}

}  // namespace plimsy
