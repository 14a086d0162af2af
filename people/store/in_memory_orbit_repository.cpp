// The store's state and construction, the known-person checks, the head and the pipeline rerun.
#include "people/store/in_memory_orbit_repository.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "people/calendar/calendar_join.h"
#include "people/handles/handle_normalizer.h"
#include "people/model/ranking_weights.h"
#include "people/orbit/contacts_since.h"
#include "people/placing/card_builder.h"
#include "people/repository/orbit_error.h"
#include "people/store/signal_merge.h"

namespace plimsy {

// Copies the book straight into the queue without running the pipeline. seed_ stays empty, and
// that is how later calls recognise a store of this kind.
InMemoryOrbitRepository::InMemoryOrbitRepository(const SyntheticBook& book,
                                                 std::optional<std::int64_t> headSize, Clock now)
    : now_(std::move(now)) {
    for (std::size_t position = 0; position < book.entries.size(); ++position) {
        const auto& entry = book.entries[position];
        QueueCard card;
        card.id = entry.id;
        card.displayName = entry.displayName();
        card.organization = entry.organization;
        card.jobTitle = entry.jobTitle;
        card.areaCode = entry.areaCode();
        card.hasPhoto = entry.hasPhoto;
        card.thinFlags = entry.thinFlags();
        card.evidence = entry.evidence;
        card.suggestions = entry.suggestions;
        // The rank is the place in the book counted from 1, left-out people included: if the
        // second of three entries is excluded, the third still has rank 3.
        card.rank = static_cast<std::int64_t>(position) + 1;
        card.contactIdentifier = "synthetic-" + entry.id;
        card.moreContext.givenName = entry.given;
        card.moreContext.familyName = entry.family;
        card.moreContext.organization = entry.organization;
        card.moreContext.jobTitle = entry.jobTitle;
        card.moreContext.areaCode = card.areaCode;
        card.moreContext.inContactsSince = entry.inContactsSince;
        card.moreContext.hasPhoto = entry.hasPhoto;
        cards_[entry.id] = std::move(card);

        // A left-out person keeps a card and a place in the order. The entry here is what
        // headIDs() and checkPlaceable() go by.
        if (entry.exclusion) {
            exclusions_[entry.id] = ExcludedEntry{
                entry.id, entry.displayName(), entry.exclusion->reason, entry.exclusion->ruleID, {}};
        }
        order_.push_back(entry.id);

        std::vector<NormalizedHandle> handles;
        PersonReach reach;
        for (const auto& phone : entry.phones) {
            // A number that does not normalise gives no handle for matching, yet its text as
            // written still goes into the reach, so the two lists can differ in length. Emails
            // work the same way.
            if (auto normal = HandleNormalizer::phone(phone)) handles.push_back({HandleKind::phone, *normal});
            reach.phones.push_back({ReachHandle::Kind::phone, std::nullopt, phone});
        }
        for (const auto& email : entry.emails) {
            if (auto normal = HandleNormalizer::email(email)) handles.push_back({HandleKind::email, *normal});
            reach.emails.push_back({ReachHandle::Kind::email, std::nullopt, email});
        }
        reach.sources = {SourceAccountType::icloud};
        bookHandles_[entry.id] = std::move(handles);
        bookReach_[entry.id] = std::move(reach);
    }
    if (headSize) {
        head_ = std::max<std::int64_t>(*headSize, 0);
    } else {
        // Needs the finished order and exclusions, so it follows the loop: five entries with two
        // excluded give 3, and an empty book gives 1.
        const auto kept = std::count_if(order_.begin(), order_.end(),
                                        [this](const std::string& id) { return !exclusions_.contains(id); });
        head_ = std::max<std::int64_t>(kept, 1);
    }
    // Taken last so that the copy holds the complete queue, handles and reach. The empty seed
    // marks a store that has no pipeline input.
    pristine_ = Pristine{Queue{cards_, order_, exclusions_, head_}, std::nullopt, bookHandles_, bookReach_};
}

// Builds a seed from the records and events, ranks it, then keeps it for later reruns. The
// fallback clock captures the day by value, so it does not depend on the address book staying
// alive.
InMemoryOrbitRepository::InMemoryOrbitRepository(const SyntheticAddressBook& addressBook, Clock now,
                                                 const Calendar& calendar)
    : now_(now ? std::move(now) : Clock([today = addressBook.today] { return today; })) {
    PipelineSeed seed;
    seed.calendar = calendar;
    std::vector<CalendarJoin::Contact> contacts;
    for (std::size_t position = 0; position < addressBook.records.size(); ++position) {
        // The first record becomes "p0001". The zero padding makes the text order of the ids match
        // the book order up to 9999 records; seed.ids holds the book order whatever the count.
        char id[32];
        std::snprintf(id, sizeof id, "p%04zu", position + 1);
        seed.ids.emplace_back(id);
        seed.records[id] = addressBook.records[position];
        contacts.push_back({id, addressBook.records[position]});
    }
    // The member's facts come first because the join takes them, and the aggregate in turn needs
    // the join.
    seed.member = CalendarAggregate::memberFacts(addressBook.events);
    const CalendarJoin join(contacts, seed.member);
    auto aggregate = CalendarAggregate::build(addressBook.events, join, calendar);
    seed.signals = std::move(aggregate.perPerson);
    // A first-seen day is added just to people who already have signals from the calendar; it does
    // not create an entry for anyone else.
    for (const auto& [id, day] : aggregate.firstSeen) {
        if (auto found = seed.signals.find(id); found != seed.signals.end())
            found->second.calendarFirstSeen = day;
    }
    // Must run before the seed is moved away below. The first ranking uses the book's own day even
    // when a clock was given; reruns read the clock.
    setQueue(buildQueue(seed, std::nullopt, DayNumber(addressBook.today)));
    seed_ = std::move(seed);
    pristine_ = Pristine{Queue{cards_, order_, exclusions_, head_}, seed_, {}, {}};
}

// Works from its arguments and not from the store's state, so a caller can rank a seed without
// changing the queue. Ids without a record are passed over.
OrbitPipeline::Output InMemoryOrbitRepository::rankedPeople(const PipelineSeed& seed,
                                                            const std::optional<std::string>& given,
                                                            const std::optional<std::string>& family,
                                                            DayNumber today, bool ignoringPhoneSignals) {
    std::vector<OrbitPipeline::Person> people;
    people.reserve(seed.ids.size());
    for (const auto& id : seed.ids) {
        const auto record = seed.records.find(id);
        if (record == seed.records.end()) continue;
        OrbitPipeline::Person person;
        person.id = id;
        person.record = record->second;
        std::optional<SignalTotals> phoneSide;
        // When phone signals are ignored this side stays empty, and the merge below sees the Mac's
        // totals alone.
        if (!ignoringPhoneSignals) {
            if (auto found = seed.signals.find(id); found != seed.signals.end()) phoneSide = found->second;
        }
        std::optional<SignalTotals> macSide;
        if (auto found = seed.mac.find(id); found != seed.mac.end()) macSide = found->second;
        person.signals = SignalMerge::mergeSignalTotals(phoneSide, macSide);
        if (seed.markedSelf.contains(id)) person.flags = person.flags | PersonFlags::markedAsMe;
        person.restored = seed.restored.contains(id);
        people.push_back(std::move(person));
    }
    MemberFacts member = seed.member;
    // Added to a local copy, so the seed keeps its own facts and repeated runs do not pile up
    // names. One missing half becomes empty text; with both missing nothing is added.
    if (given || family) member.add(MemberName{given.value_or(""), family.value_or("")});
    // Loaded at the first call and shared by all stores afterwards; the language makes this first
    // initialisation safe across threads.
    static const RankingWeights weights = RankingWeights::bundled();
    return OrbitPipeline::run(people, member, weights, today, seed.calendar);
}

// Merges the two sides again, with the phone's signals included, since the output does not hand
// back merged totals here. A person without a record has no date.
std::optional<Date> InMemoryOrbitRepository::inContactsSince(const std::string& personID,
                                                             const PipelineSeed& seed,
                                                             const OrbitPipeline::Output& output) {
    const auto record = seed.records.find(personID);
    if (record == seed.records.end()) return std::nullopt;
    std::optional<SignalTotals> phoneSide;
    if (auto found = seed.signals.find(personID); found != seed.signals.end()) phoneSide = found->second;
    std::optional<SignalTotals> macSide;
    if (auto found = seed.mac.find(personID); found != seed.mac.end()) macSide = found->second;
    const auto totals = SignalMerge::mergeSignalTotals(phoneSide, macSide);
    return ContactsSince::day(record->second.createdAt, totals.macCreatedAt, totals.calendarFirstSeen,
                              output.contactsSince);
}

// Makes a complete queue and leaves the store alone; setQueue() puts it in place. Ranked people
// get their cards first, then the order is settled, and the left-out people's cards come last
// because their rank is their place in that order.
InMemoryOrbitRepository::Queue InMemoryOrbitRepository::buildQueue(const PipelineSeed& seed,
                                                                   const std::optional<MemberName>& name,
                                                                   DayNumber today) {
    std::optional<std::string> given;
    std::optional<std::string> family;
    if (name) {
        given = name->given;
        family = name->family;
    }
    const auto output = rankedPeople(seed, given, family, today, false);
    Queue queue;
    // Without facts the evidence and suggestions stay empty, which is how cards of left-out people
    // are made.
    const auto cardOf = [&](const std::string& id, const ContactRecord& record, std::int64_t rank,
                            bool withFacts) {
        std::vector<std::string> evidence;
        std::vector<Suggestion> suggestions;
        if (withFacts) {
            if (auto found = output.evidence.find(id); found != output.evidence.end())
                evidence = found->second;
            if (auto found = output.suggestions.find(id); found != output.suggestions.end())
                suggestions = found->second;
        }
        return CardBuilder::card(id, record, rank, evidence, suggestions, {},
                                 inContactsSince(id, seed, output));
    };
    for (std::size_t position = 0; position < output.ranked.size(); ++position) {
        const auto& id = output.ranked[position].id;
        const auto record = seed.records.find(id);
        if (record == seed.records.end()) continue;
        queue.cards[id] = cardOf(id, record->second, static_cast<std::int64_t>(position) + 1, true);
    }
    // An excluded id without a record still gets its entry, with an empty name.
    for (const auto& [id, hit] : output.exclusions) {
        const auto record = seed.records.find(id);
        queue.exclusions[id] =
            ExcludedEntry{id,
                          record == seed.records.end() ? std::string() : record->second.displayName(),
                          hit.reason,
                          hit.ruleID,
                          {}};
    }
    // Ranked people lead and excluded ones follow in book order. With ids p0001 to p0004, p0002
    // excluded and the ranking p0003, p0001, p0004, the order becomes p0003, p0001, p0004, p0002.
    for (const auto& ranked : output.ranked) queue.order.push_back(ranked.id);
    for (const auto& id : seed.ids) {
        if (output.exclusions.contains(id)) queue.order.push_back(id);
    }
    // Ranks of left-out people continue after the ranked ones, so p0002 in that example gets 4.
    // Skipping ids that already have a card keeps the ranked cards, with their evidence, from
    // being overwritten.
    for (std::size_t position = 0; position < queue.order.size(); ++position) {
        const auto& id = queue.order[position];
        if (queue.cards.contains(id)) continue;
        const auto record = seed.records.find(id);
        if (record == seed.records.end()) continue;
        queue.cards[id] = cardOf(id, record->second, static_cast<std::int64_t>(position) + 1, false);
    }
    // The size passed in counts ranked people alone, leaving out the excluded tail of the order.
    queue.head = CardBuilder::effectiveHead(output.headSize, static_cast<std::int64_t>(output.ranked.size()));
    return queue;
}

// Replaces all four parts together, so cards, order and exclusions come from one run. Placements,
// skips and deferrals are not touched and outlive a rerun. Outside construction the caller holds
// the lock.
void InMemoryOrbitRepository::setQueue(Queue queue) {
    cards_ = std::move(queue.cards);
    order_ = std::move(queue.order);
    exclusions_ = std::move(queue.exclusions);
    head_ = queue.head;
}

// Recomputes the queue from the current seed, name and clock, so a change to any of them has to be
// stored before this call. A store made from a sample book has no seed and keeps its queue as it
// is.
void InMemoryOrbitRepository::rerunPipeline() {
    if (!seed_) return;
    setQueue(buildQueue(*seed_, name_, DayNumber(now_())));
}

void InMemoryOrbitRepository::checkKnown(const std::string& personID) const {
    if (!knownBody(personID)) throw OrbitError::unknownPerson(personID);
}

// The known check runs first, so an id the store does not know is reported as unknown and not as
// excluded.
void InMemoryOrbitRepository::checkPlaceable(const std::string& personID) const {
    checkKnown(personID);
    if (exclusions_.contains(personID)) throw OrbitError::excludedPerson(personID);
}

// Excluded people take up no slot: with a head of 2 and the order a, b, c, d where b is excluded,
// the result is a, c. It is shorter than the head when the order runs out.
std::vector<std::string> InMemoryOrbitRepository::headIDs() const {
    std::vector<std::string> ids;
    // Raised to 0 before the cast, since a negative value would turn into a huge unsigned one and
    // let the whole order through.
    const auto wanted = static_cast<std::size_t>(std::max<std::int64_t>(head_, 0));
    for (const auto& id : order_) {
        if (ids.size() >= wanted) break;
        if (!exclusions_.contains(id)) ids.push_back(id);
    }
    return ids;
}

// The key starts with the person id and a bar, the shape isPlaced() searches by; change both
// together.
std::string InMemoryOrbitRepository::rowKey(const std::string& personID, Layer layer) {
    return personID + "|" + std::string(rawValue(layer));
}

// Layers come out in the order of allLayers, not in the text order of the row keys.
std::vector<Layer> InMemoryOrbitRepository::placedLayers(const std::string& personID) const {
    std::vector<Layer> layers;
    for (const auto layer : allLayers) {
        if (rows_.contains(rowKey(personID, layer))) layers.push_back(layer);
    }
    return layers;
}

bool InMemoryOrbitRepository::isPlaced(const std::string& personID) const {
    // Row keys sort by person id first, so the person's rows follow "<id>|" directly.
    const auto prefix = personID + "|";
    // Finds the first key at or after the prefix, which may belong to someone else: with rows for
    // p0001 and p0003 only, "p0002|" lands on p0003 and the prefix test answers false. The bar
    // keeps "p1" from matching a row of "p10".
    const auto next = rows_.lower_bound(prefix);
    return next != rows_.end() && next->first.starts_with(prefix);
}

// Hands back a copy, so later changes to the rows do not reach it.
std::optional<Placement> InMemoryOrbitRepository::storedPlacement(const std::string& personID,
                                                                  Layer layer) const {
    const auto found = rows_.find(rowKey(personID, layer));
    if (found == rows_.end()) return std::nullopt;
    return found->second;
}

// --- Plans ---

std::vector<Plan> InMemoryOrbitRepository::plans() {
    // The returned list is made before the guard lets go, so the caller's copy is not affected by
    // later changes.
    std::lock_guard lock(mutex_);
    return plans_.plans();
}

std::optional<Plan> InMemoryOrbitRepository::plan(const std::string& planID) {
    std::lock_guard lock(mutex_);
    return plans_.plan(planID);
}

std::int64_t InMemoryOrbitRepository::planCount() {
    std::lock_guard lock(mutex_);
    return plans_.planCount();
}

void InMemoryOrbitRepository::savePlan(const Plan& plan) {
    std::lock_guard lock(mutex_);
    // Plans live in their own book, apart from the queue, so saving one triggers no rerun.
    plans_.savePlan(plan);
}

void InMemoryOrbitRepository::logPlanSends(const std::string& planID, const std::vector<PlanSendLog>& sends) {
    std::lock_guard lock(mutex_);
    plans_.logPlanSends(planID, sends);
}

void InMemoryOrbitRepository::deletePlan(const std::string& planID) {
    std::lock_guard lock(mutex_);
    plans_.deletePlan(planID);
}

// --- Hooks ---

void InMemoryOrbitRepository::setReach(const std::string& personID, const PersonReach& reach) {
    std::lock_guard lock(mutex_);
    // Replaces any earlier override for this person as a whole. The id is not checked, and the
    // reach read from the book is left as it was.
    reachOverride_[personID] = reach;
}

void InMemoryOrbitRepository::markNoLongerLiving(const std::string& contactIdentifier) {
    std::lock_guard lock(mutex_);
    // Keyed by contact identifier, not person id: for a sample book that is "synthetic-" followed
    // by the id. Marking twice changes nothing.
    placeExceptions_.noLongerLiving.insert(contactIdentifier);
}

void InMemoryOrbitRepository::setMacSignals(const std::string& personID, const SignalTotals& totals) {
    std::lock_guard lock(mutex_);
    // In a seeded store the totals go where rankedPeople() reads them, but no rerun happens here,
    // so the queue keeps its order until the next rerunPipeline().
    if (seed_) {
        seed_->mac[personID] = totals;
    } else {
        // Without a seed there is no pipeline input to hold the totals, so they are kept in a map
        // of their own.
        bookMac_[personID] = totals;
    }
}

}  // namespace plimsy
