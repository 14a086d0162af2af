// The only ways one device changes its outreach book, each with its undo record.
#include <algorithm>

#include "people/model/member_tag.h"
#include "people/outreach/outreach_book.h"

namespace plimsy {

namespace {

// The first capture of a key in one undo record counts.
template <class Entry>
void record(std::map<std::string, std::optional<Entry>>& priors, const std::string& key,
            const std::map<std::string, Entry>& entries) {
    // An undo must go back to the state before the whole edit, so a second capture, which would
    // hold a half-edited entry, is dropped.
    if (priors.contains(key)) return;
    auto it = entries.find(key);
    // An empty prior means the key was not in the map before the edit. undo() reads it as "created
    // by this edit" and switches off or deletes the entry instead of restoring one.
    priors.emplace(key, it == entries.end() ? std::nullopt : std::optional<Entry>(it->second));
}

int startTries(OutreachStart start) {
    switch (start) {
        case OutreachStart::notYet:
            return 0;
        case OutreachStart::once:
            return 1;
        case OutreachStart::twice:
            return 2;
    }
    // Reached when the value is none of the named ones, as after a cast from a stray number; no
    // tries are logged then.
    return 0;
}

}  // namespace

// A name that folds to a key already in the book finds that topic and leaves its shown name, gap
// and stamp alone, so adding to a topic does not count as a change to it in a merge.
std::optional<std::string> OutreachBook::ensureTopic(std::string_view name, Date now, OutreachUndo& undo) {
    auto topicKey = key(name);
    if (!topicKey) return std::nullopt;
    if (topics.contains(*topicKey)) return topicKey;
    // Captured before the write below; afterwards the new topic itself would be recorded as its
    // own prior.
    record(undo.topics, *topicKey, topics);
    std::string shown = MemberTag::clean(name).value_or(std::string(name));
    topics[*topicKey] = OutreachTopic{*topicKey, std::move(shown), OutreachGap::standard, now, now};
    return topicKey;
}

// Topics are walked outside, subjects inside, and the one undo record spans them. A subject or
// name given twice does no harm: the second pass finds the membership on and not done and skips
// it. Two new subjects on one topic with a start of twice log four tries.
OutreachUndo OutreachBook::add(const std::vector<std::string>& subjects,
                               const std::vector<std::string>& topicNames, OutreachStart start,
                               const std::string& day, Date now, const NewID& newID) {
    OutreachUndo undo;
    for (const std::string& name : topicNames) {
        auto topicKey = ensureTopic(name, now, undo);
        if (!topicKey) continue;
        for (const std::string& subject : subjects) {
            std::string id = OutreachMember::id(subject, *topicKey);
            auto found = members.find(id);
            std::optional<OutreachMember> prior;
            // Copied, because the assignment to members[id] below overwrites the entry that found
            // points at while the old on and addedAt are still needed.
            if (found != members.end()) prior = found->second;
            // Already on and open: neither stamped nor recorded, so undoing this add will not take
            // the subject off a topic it was on before.
            if (prior && prior->on && !prior->done) continue;
            record(undo.members, id, members);
            // A done membership reopens as it was added; an absent or off one starts afresh.
            Date addedAt = prior && prior->on ? prior->addedAt : now;
            members[id] = OutreachMember{subject, *topicKey, addedAt, true, false, now};
            // A reopened membership still has its earlier tries in the book, so start tries are
            // for fresh ones.
            if (prior && prior->on) continue;
            for (int i = 0; i < startTries(start); ++i) {
                std::string tryID = newID();
                // With a fresh id there is no entry yet, so the prior is empty; that is how undo()
                // and addedTries() know the try came from this edit.
                record(undo.tries, tryID, tries);
                tries[tryID] =
                    OutreachTry{tryID, subject, *topicKey, day, OutreachTry::Source::start, now, false};
            }
        }
    }
    return undo;
}

OutreachUndo OutreachBook::markTried(const std::string& subject, const std::vector<std::string>& topicKeys,
                                     const std::string& day, OutreachTry::Source source, Date now,
                                     const NewID& newID) {
    std::vector<std::string> distinct = topicKeys;
    // std::unique drops neighbouring duplicates alone, so the sort has to come first: "b", "a",
    // "b" becomes "a", "b". It also fixes the order in which newID is called.
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    OutreachUndo undo;
    for (const std::string& topicKey : distinct) {
        auto found = members.find(OutreachMember::id(subject, topicKey));
        // Skipped before newID is called, so a topic the subject is not on uses up no id.
        if (found == members.end() || !found->second.on) continue;
        std::string tryID = newID();
        record(undo.tries, tryID, tries);
        tries[tryID] = OutreachTry{tryID, subject, topicKey, day, source, now, false};
    }
    return undo;
}

OutreachUndo OutreachBook::moveTry(const std::string& tryID, const std::string& day, Date now) {
    OutreachUndo undo;
    auto found = tries.find(tryID);
    // A move to the day the try already has returns an empty undo and keeps the old stamp.
    // Restamping it would let a change of nothing beat a real edit from the other device.
    if (found == tries.end() || found->second.deleted || found->second.day == day) return undo;
    record(undo.tries, tryID, tries);
    found->second.day = day;
    found->second.at = now;
    return undo;
}

OutreachUndo OutreachBook::deleteTry(const std::string& tryID, Date now) {
    OutreachUndo undo;
    auto found = tries.find(tryID);
    if (found == tries.end() || found->second.deleted) return undo;
    record(undo.tries, tryID, tries);
    // The entry stays as a marked one. If it were erased, the next merge with a copy that still
    // has it would put the try back.
    found->second.deleted = true;
    found->second.at = now;
    return undo;
}

OutreachUndo OutreachBook::setDone(const std::string& subject, const std::string& topicKey, bool done,
                                   Date now) {
    OutreachUndo undo;
    std::string id = OutreachMember::id(subject, topicKey);
    auto found = members.find(id);
    // Covers an absent membership, one that is off and one already in the wanted state; the undo
    // record is then empty.
    if (found == members.end() || !found->second.on || found->second.done == done) return undo;
    record(undo.members, id, members);
    found->second.done = done;
    found->second.at = now;
    return undo;
}

OutreachUndo OutreachBook::remove(const std::string& subject, const std::string& topicKey, Date now) {
    OutreachUndo undo;
    std::string id = OutreachMember::id(subject, topicKey);
    auto found = members.find(id);
    if (found == members.end() || !found->second.on) return undo;
    record(undo.members, id, members);
    // done and addedAt stay as they were, but a later add() does not bring them back: it sees an
    // entry that is off and starts afresh.
    found->second.on = false;
    found->second.at = now;
    return undo;
}

OutreachUndo OutreachBook::setGap(const std::string& topicKey, std::int64_t days, Date now) {
    OutreachUndo undo;
    auto found = topics.find(topicKey);
    if (found == topics.end()) return undo;
    std::int64_t gap = OutreachGap::clamp(days);
    // Compared after clamping: asking for 10 on a topic with gap 7 gives 7, so nothing is stamped
    // or recorded.
    if (gap == found->second.gapDays) return undo;
    record(undo.topics, topicKey, topics);
    found->second.gapDays = gap;
    found->second.at = now;
    return undo;
}

void OutreachBook::sayNo(const std::string& subject, Date now) {
    // emplace leaves an existing date in place and reports it, so the next line can move the date
    // forward but not back.
    auto [it, inserted] = sawNo.emplace(subject, now);
    if (!inserted && now > it->second) it->second = now;
}

OutreachUndo OutreachBook::hold(const std::string& subject, std::optional<Date> until, Date now) {
    OutreachUndo undo;
    record(undo.holds, subject, holds);
    holds[subject] = OutreachHold{until, now};
    return undo;
}

// Whole entries go back, so what was changed in them after the recorded edit goes too. Restoring
// the old stamp as well would lose to the edit once the other device has merged it; hence `now`,
// which should be later than the edit's own stamp.
void OutreachBook::undo(const OutreachUndo& record, Date now) {
    for (const auto& [id, prior] : record.members) {
        if (prior) {
            OutreachMember restored = *prior;
            restored.at = now;
            members[id] = std::move(restored);
        } else if (auto found = members.find(id); found != members.end()) {
            // Switched off and kept, for the same reason as in remove(): an erased entry would
            // return from the other device's copy.
            found->second.on = false;
            found->second.at = now;
        }
    }
    for (const auto& [id, prior] : record.tries) {
        if (prior) {
            OutreachTry restored = *prior;
            restored.at = now;
            tries[id] = std::move(restored);
        } else if (auto found = tries.find(id); found != tries.end()) {
            found->second.deleted = true;
            found->second.at = now;
        }
    }
    for (const auto& [topicKey, prior] : record.topics) {
        if (!prior) continue;  // a topic an edit created stays
        OutreachTopic restored = *prior;
        restored.at = now;
        topics[topicKey] = std::move(restored);
    }
    // A subject that had no hold gets an entry with an empty end, which reads as released and can
    // still win over the edit's hold in a merge.
    for (const auto& [subject, prior] : record.holds)
        holds[subject] = OutreachHold{prior ? prior->until : std::nullopt, now};
}

}  // namespace plimsy
