// Group chats from the Mac with their members resolved to people, the phone's own pins, how
// the members were matched, and the refresh reports of who moved.
#include <algorithm>

#include "people/base/unicode.h"
#include "people/model/name_normalizer.h"
#include "people/store/in_memory_orbit_repository.h"
#include "people/store/signal_merge.h"

namespace plimsy {

// Ranks start at 1: an order_ of {a, b} gives a rank 1 and b rank 2. A person outside order_ has
// no entry, which callers must tell apart from a low rank.
std::map<std::string, std::int64_t> InMemoryOrbitRepository::currentRanks() const {
    std::map<std::string, std::int64_t> ranks;
    for (std::size_t position = 0; position < order_.size(); ++position) {
        ranks[order_[position]] = static_cast<std::int64_t>(position) + 1;
    }
    return ranks;
}

// A person can join a crew when they have a card, no exclusion, none of the three flags below and
// no entry among the no longer living. It takes no lock; groupThreads reaches it with mutex_
// already held.
bool InMemoryOrbitRepository::isCrewEligibleBody(const std::string& personID) const {
    if (!cards_.contains(personID) || exclusions_.contains(personID)) return false;
    if (auto flags = personFlags_.find(personID); flags != personFlags_.end()) {
        const auto raw = flags->second.rawValue;
        // The flags are bits of one raw value, so a single mask tests all three at once.
        if (raw & (PersonFlags::remembered.rawValue | PersonFlags::doNotContact.rawValue |
                   PersonFlags::markedAsMe.rawValue)) {
            return false;
        }
    }
    // This set is keyed by contact identifier, not by person id, hence the conversion.
    return !placeExceptions_.noLongerLiving.contains(contactIdentifierBody(personID));
}

// Builds one card per entry of people, in the same order, holding what the join needs to recognise
// a chat member: handles, name key, standing and rank. The second result is the member's own
// handles, which come from the seed and are empty without one.
std::pair<std::vector<ThreadJoinCard>, std::set<NormalizedHandle>> InMemoryOrbitRepository::threadJoinCards(
    const std::vector<std::pair<std::string, std::vector<NormalizedHandle>>>& people) const {
    const auto ranks = currentRanks();
    std::vector<ThreadJoinCard> cards;
    cards.reserve(people.size());
    for (const auto& [id, handles] : people) {
        ThreadJoinCard card;
        card.id = id;
        card.handles = handles;
        std::string given;
        std::string family;
        // The seed's record wins over the stored card whenever it exists, even if its names are
        // blank. The card's names are a fallback for people the seed does not hold; with neither,
        // both names stay empty.
        if (seed_ && seed_->records.contains(id)) {
            given = unicode::trimWhitespace(seed_->records.at(id).givenName);
            family = unicode::trimWhitespace(seed_->records.at(id).familyName);
        } else if (auto found = cards_.find(id); found != cards_.end()) {
            given = found->second.moreContext.givenName.value_or("");
            family = found->second.moreContext.familyName.value_or("");
        }
        auto key = NameNormalizer::fullNameKey(given, family);
        // An empty key is left unset rather than stored, so that nameless people do not all carry
        // the same key.
        if (key && !key->empty()) card.fullNameKey = std::move(key);
        const auto flags = personFlags_.contains(id) ? personFlags_.at(id) : PersonFlags{};
        const auto has = [&flags](PersonFlags flag) { return (flags.rawValue & flag.rawValue) != 0; };
        // The order of these branches matters: an exclusion decides before the flags do. Someone
        // excluded for a reason other than selfHandle is notAPerson even when also marked as me or
        // remembered. A person who meets none of the conditions keeps the card's default standing.
        if (auto excluded = exclusions_.find(id); excluded != exclusions_.end()) {
            card.standing = excluded->second.reason == ExclusionReason::selfHandle
                                ? ThreadJoinCard::Standing::membersOwn
                                : ThreadJoinCard::Standing::notAPerson;
        } else if (has(PersonFlags::markedAsMe) || (seed_ && seed_->markedSelf.contains(id))) {
            card.standing = ThreadJoinCard::Standing::membersOwn;
        } else if (has(PersonFlags::remembered) || has(PersonFlags::doNotContact)) {
            card.standing = ThreadJoinCard::Standing::hidden;
        }
        if (auto rank = ranks.find(id); rank != ranks.end()) card.rank = rank->second;
        cards.push_back(std::move(card));
    }
    std::set<NormalizedHandle> own;
    if (seed_) own = seed_->member.ownHandles;
    return {std::move(cards), std::move(own)};
}

// Replaces the stored group chats with those of the bundle. A bundle that carries no threads
// returns before anything is cleared, so the earlier rows and reasons survive it.
void InMemoryOrbitRepository::importThreads(
    const HeadStartBundle& bundle, const std::string& salt,
    const std::vector<std::pair<std::string, std::vector<NormalizedHandle>>>& people) {
    if (!bundle.threads) return;
    const auto [cards, own] = threadJoinCards(people);
    const auto joined = HeadStartJoin::threads(*bundle.threads, salt, cards, own);
    threadRows_.clear();
    ThreadJoinReasons reasons;
    for (const auto& thread : joined) {
        ThreadRow row{thread.thread, {}, thread.unmatched};
        // Members are stored by contact identifier, and groupThread turns them back into person
        // ids at read time, so a chat reflects the people known when it is read.
        for (const auto& id : thread.people) row.members.push_back(contactIdentifierBody(id));
        // A phone pin holds only as long as the Mac's own pin is what it was when the phone chose.
        // If the phone unpinned a chat the Mac had pinned (on false, macSeen true) and the Mac now
        // reports it unpinned, the entry goes and the Mac's state applies again. Pins of chats
        // absent from this import are not touched.
        if (auto pin = phonePins_.find(thread.thread.id);
            pin != phonePins_.end() && pin->second.macSeen != thread.thread.pinned) {
            phonePins_.erase(pin);
        }
        reasons = reasons + thread.reasons;
        threadRows_.push_back(std::move(row));
    }
    threadReasons_ = reasons;
}

// Covers the people in order_ alone. If two ids share a contact identifier, the later one in
// order_ wins.
std::map<std::string, std::string> InMemoryOrbitRepository::personIDsByContactKey() const {
    std::map<std::string, std::string> byKey;
    for (const auto& id : order_) byKey[contactIdentifierBody(id)] = id;
    return byKey;
}

// A person without a card still yields a member, with empty names and no photo, so callers need
// not check first.
CrewMember InMemoryOrbitRepository::crewMember(const std::string& personID) const {
    const auto found = cards_.find(personID);
    if (found == cards_.end()) return CrewMember{personID, contactIdentifierBody(personID), "", "", false};
    const auto& card = found->second;
    return CrewMember{personID, card.contactIdentifier.value_or(contactIdentifierBody(personID)),
                      card.displayName, memberGivenName(card), card.hasPhoto};
}

std::string InMemoryOrbitRepository::memberGivenName(const QueueCard& card) {
    if (card.moreContext.givenName && !card.moreContext.givenName->empty())
        return *card.moreContext.givenName;
    // Falls back to the first word of the display name. For "  Ana Maria" start is 2 and the next
    // space is at 5, so three characters are taken: "Ana". With no further space, find returns
    // npos and substr stops at the end of the string. A name of spaces alone gives an empty
    // result.
    const auto start = card.displayName.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    return card.displayName.substr(start, card.displayName.find(' ', start) - start);
}

// Sorts each stored member into exactly one of four places: members, alsoNamed, the hidden count
// or the not-in-contacts count. The caller passes the id map in so that it is built once for the
// whole list.
GroupThread InMemoryOrbitRepository::groupThread(const ThreadRow& row,
                                                 const std::map<std::string, std::string>& personIDs) const {
    GroupThread thread;
    std::int64_t notInContacts = 0;
    for (const auto& member : row.members) {
        const auto found = personIDs.find(member);
        if (found == personIDs.end()) {
            ++notInContacts;
            continue;
        }
        const auto& id = found->second;
        if (isCrewEligibleBody(id)) {
            thread.members.push_back(crewMember(id));
            continue;
        }
        // The id is known from order_ but has no card, so there is no name to show and the member
        // is merely counted.
        if (!cards_.contains(id)) {
            ++thread.hidden;
            continue;
        }
        const auto excluded = exclusions_.find(id);
        const auto flags = personFlags_.contains(id) ? personFlags_.at(id).rawValue : 0;
        // As in threadJoinCards, an exclusion outranks the flags. The member's own entry and
        // flagged people are still named, while other exclusions are hidden. Someone ineligible
        // only through noLongerLiving has neither exclusion nor flag, so they are counted as
        // hidden too.
        const bool ownOrKept =
            excluded != exclusions_.end()
                ? excluded->second.reason == ExclusionReason::selfHandle
                : (flags & (PersonFlags::remembered.rawValue | PersonFlags::doNotContact.rawValue |
                            PersonFlags::markedAsMe.rawValue)) != 0;
        if (ownOrKept) {
            thread.alsoNamed.push_back(crewMember(id));
        } else {
            ++thread.hidden;
        }
    }
    // Adds those the import could not match to those whose identifier no longer leads to a person:
    // 2 unmatched and 1 lost give 3.
    thread.notInContacts = row.unmatched + notInContacts;
    thread.id = row.thread.id;
    thread.name = row.thread.name;
    thread.msgs90d = row.thread.msgs_90d;
    if (row.thread.last_at) thread.lastAt = HeadStartBundle::date(*row.thread.last_at);
    const auto pin = phonePins_.find(row.thread.id);
    thread.pinnedOnMac = row.thread.pinned;
    thread.pinnedOnPhone = pin != phonePins_.end() && pin->second.on;
    thread.unpinnedOnPhone = pin != phonePins_.end() && !pin->second.on;
    // The phone's choice overrides the Mac's. Pinned on the Mac but switched off on the phone
    // gives false || (true && false), so the chat is not pinned.
    thread.pinned = thread.pinnedOnPhone || (thread.pinnedOnMac && !thread.unpinnedOnPhone);
    return thread;
}

std::vector<GroupThread> InMemoryOrbitRepository::groupThreads() {
    std::lock_guard lock(mutex_);
    const auto personIDs = personIDsByContactKey();
    std::vector<GroupThread> threads;
    for (const auto& row : threadRows_) threads.push_back(groupThread(row, personIDs));
    std::sort(threads.begin(), threads.end(), GroupThreadOrdering::before);
    return threads;
}

// Stores an entry only when the wish differs from the Mac's pin; agreeing with the Mac erases it.
// A chat id not among the rows counts as unpinned on the Mac.
void InMemoryOrbitRepository::setThreadPinned(const std::string& threadID, bool pinned) {
    std::lock_guard lock(mutex_);
    const auto row =
        std::find_if(threadRows_.begin(), threadRows_.end(),
                     [&threadID](const ThreadRow& stored) { return stored.thread.id == threadID; });
    const bool macPin = row != threadRows_.end() && row->thread.pinned;
    if (pinned == macPin) {
        phonePins_.erase(threadID);
    } else {
        // Keeps the Mac's pin as it stands now, which importThreads later compares with the new
        // one to decide whether this choice still holds.
        phonePins_[threadID] = PhonePin{pinned, macPin};
    }
}

std::optional<ThreadJoinReasons> InMemoryOrbitRepository::threadJoinReasons() {
    std::lock_guard lock(mutex_);
    return threadReasons_;
}

// The ranks afterwards are read from order_, so the caller must have put the new order in place
// first and have saved ranksBefore earlier. This method takes no lock itself.
void InMemoryOrbitRepository::recordRefresh(HeadStartPreview::Kind kind,
                                            const std::map<std::string, SignalTotals>& before,
                                            const std::map<std::string, SignalTotals>& after,
                                            const std::map<std::string, std::int64_t>& ranksBefore) {
    const auto ranksAfter = currentRanks();
    const auto snapshots = [](const std::map<std::string, SignalTotals>& totals,
                              const std::map<std::string, std::int64_t>& ranks) {
        std::map<std::string, RefreshDiff::Snapshot> readings;
        for (const auto& [id, signals] : totals) readings[id] = RefreshDiff::Snapshot(signals, std::nullopt);
        // People who have a rank but no signal totals get an empty reading, so a change of rank
        // alone can still be compared. try_emplace leaves the readings made above untouched.
        for (const auto& [id, rank] : ranks) readings.try_emplace(id, RefreshDiff::Snapshot());
        for (auto& [id, reading] : readings) {
            if (auto rank = ranks.find(id); rank != ranks.end()) reading.rank = rank->second;
        }
        return readings;
    };
    const auto moves = RefreshDiff::moves(snapshots(before, ranksBefore), snapshots(after, ranksAfter),
                                          [this](const std::string& id) -> std::optional<std::string> {
                                              if (!cards_.contains(id)) return std::nullopt;
                                              return contactIdentifierBody(id);
                                          });
    ++refreshSeq_;
    // The two counts are the full numbers of moves, while the lists below keep only the first few
    // per direction, so a count can exceed the length of its list.
    RefreshRow row{refreshSeq_,
                   now_(),
                   kind,
                   {},
                   {},
                   static_cast<std::int64_t>(moves.up.size()),
                   static_cast<std::int64_t>(moves.down.size())};
    const auto kept = static_cast<std::size_t>(RefreshDiff::keptPerDirection);
    // Taking the smaller of the two sizes keeps the end iterator inside the list when fewer moves
    // exist than may be kept.
    row.up.assign(moves.up.begin(),
                  moves.up.begin() + static_cast<std::ptrdiff_t>(std::min(kept, moves.up.size())));
    row.down.assign(moves.down.begin(),
                    moves.down.begin() + static_cast<std::ptrdiff_t>(std::min(kept, moves.down.size())));
    // The newest report goes to the front, so cutting the list to size drops the oldest.
    refreshRows_.insert(refreshRows_.begin(), std::move(row));
    if (refreshRows_.size() > static_cast<std::size_t>(RefreshDiff::reportsKept)) {
        refreshRows_.resize(static_cast<std::size_t>(RefreshDiff::reportsKept));
    }
}

std::vector<RefreshReport> InMemoryOrbitRepository::refreshReports() {
    std::lock_guard lock(mutex_);
    const auto personIDs = personIDsByContactKey();
    // Names are looked up at read time because the rows hold identifiers. A renamed person appears
    // under the current name, and one who has left order_ or has no card gets an empty name.
    const auto nameOf = [&](const std::string& identifier) {
        const auto id = personIDs.find(identifier);
        if (id == personIDs.end()) return std::string();
        const auto card = cards_.find(id->second);
        return card == cards_.end() ? std::string() : card->second.displayName;
    };
    std::vector<RefreshReport> reports;
    for (const auto& row : refreshRows_) {
        RefreshReport report{row.id, row.at, row.kind, {}, {}, row.upCount, row.downCount};
        for (const auto& move : row.up) report.movedUp.push_back(move.named(nameOf(move.contactIdentifier)));
        for (const auto& move : row.down)
            report.movedDown.push_back(move.named(nameOf(move.contactIdentifier)));
        reports.push_back(std::move(report));
    }
    return reports;
}

}  // namespace plimsy
