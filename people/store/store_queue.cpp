// The placing queue and the counts around it: who can be handed out, in which order, and how
// much of the head is placed.
#include <algorithm>
#include <unordered_set>

#include "people/handles/handle_normalizer.h"
#include "people/store/in_memory_orbit_repository.h"

namespace plimsy {

namespace store_queue_detail {

// Filters ids down to the members of pool and keeps their order and repeats, so ids carries the
// ranking and pool only decides who is eligible. With ids c, a, b and a pool of a and c, the
// result is c, a.
std::vector<std::string> restrictedTo(const std::vector<std::string>& ids,
                                      const std::unordered_set<std::string>& pool) {
    std::vector<std::string> kept;
    for (const auto& id : ids) {
        if (pool.contains(id)) kept.push_back(id);
    }
    return kept;
}

}  // namespace store_queue_detail

bool InMemoryOrbitRepository::isQueueable(const std::string& personID) const {
    // The first four checks use the person ID, but the no-longer-living set is keyed by
    // contactIdentifierBody. Testing that the set is empty first spares the conversion for each
    // person queuePool walks.
    return !exclusions_.contains(personID) && !skipped_.contains(personID) &&
           !deferredAt_.contains(personID) && !isPlaced(personID) &&
           (placeExceptions_.noLongerLiving.empty() ||
            !placeExceptions_.noLongerLiving.contains(contactIdentifierBody(personID)));
}

// The result follows order_, and nextBatch hands it on in that order. It reads the store without
// locking, so the caller must already hold mutex_.
std::vector<std::string> InMemoryOrbitRepository::queuePool() const {
    std::vector<std::string> pool;
    for (const auto& id : order_) {
        if (isQueueable(id)) pool.push_back(id);
    }
    return pool;
}

PlaceOrder::Candidate InMemoryOrbitRepository::candidate(const std::string& personID) const {
    if (seed_) {
        // A seed record wins over the card, even when its names are blank: there is no fallback
        // from one to the other.
        if (auto record = seed_->records.find(personID); record != seed_->records.end()) {
            return {personID, record->second.givenName, record->second.familyName};
        }
    }
    const auto found = cards_.find(personID);
    // Someone with neither record nor card still becomes a candidate with empty names, so the
    // candidate list stays one for one with the pool.
    if (found == cards_.end()) return {personID, "", ""};
    const auto& more = found->second.moreContext;
    return {personID, more.givenName.value_or(""), more.familyName.value_or("")};
}

std::vector<std::string> InMemoryOrbitRepository::headStartIDs() const {
    const auto& mac = seed_ ? seed_->mac : bookMac_;
    std::vector<std::string> ids;
    for (const auto& id : order_) {
        // Only exclusions are dropped here. Skipped, deferred and placed people stay in, which is
        // why nextBatch narrows this list to the pool, while headStartPeople returns it as it is.
        if (exclusions_.contains(id)) continue;
        const auto signals = mac.find(id);
        // A single call or message is enough; an entry with both counts at zero is treated like no
        // entry.
        if (signals != mac.end() && (signals->second.calls > 0 || signals->second.msgs > 0))
            ids.push_back(id);
    }
    return ids;
}

PlaceOrderLinkedIn::PhonePerson InMemoryOrbitRepository::linkedInPerson(const std::string& personID) const {
    PlaceOrderLinkedIn::PhonePerson person{personID, "", "", {}};
    if (seed_) {
        if (auto record = seed_->records.find(personID); record != seed_->records.end()) {
            person.given = record->second.givenName;
            person.family = record->second.familyName;
            for (const auto& email : record->second.emails) {
                // Seed addresses are normalized at this point, and one the normalizer gives no
                // result for is left out.
                if (auto normal = HandleNormalizer::email(email)) person.emails.insert(*normal);
            }
            // Returning here means a person with a seed record never picks up names from the card
            // or addresses from the book handles.
            return person;
        }
    }
    if (auto found = cards_.find(personID); found != cards_.end()) {
        person.given = found->second.moreContext.givenName.value_or("");
        person.family = found->second.moreContext.familyName.value_or("");
    }
    if (auto handles = bookHandles_.find(personID); handles != bookHandles_.end()) {
        for (const auto& handle : handles->second) {
            // Book handles are inserted as stored, with no further normalizing; phone handles are
            // passed over because the person is described by names and emails only.
            if (handle.kind == HandleKind::email) person.emails.insert(handle.value);
        }
    }
    return person;
}

std::vector<std::string> InMemoryOrbitRepository::linkedInOrder() const {
    if (placeOrderLinkedIn_.empty()) return {};
    std::vector<PlaceOrderLinkedIn::PhonePerson> people;
    PlaceOrderLinkedIn::RankMap rank;
    for (std::size_t position = 0; position < order_.size(); ++position) {
        const auto& id = order_[position];
        // Excluded people are not offered for matching, yet they still take a rank, so leaving
        // them out shifts nobody. For order_ a, x, b with x excluded, the people are a and b and
        // the ranks are a 0, x 1, b 2.
        if (!exclusions_.contains(id)) people.push_back(linkedInPerson(id));
        rank[id] = static_cast<std::int64_t>(position);
    }
    const auto implied = PlaceOrderLinkedIn::implied(placeOrderLinkedIn_, people);
    return PlaceOrderLinkedIn::order(placeOrderLinkedIn_, implied, rank);
}

std::optional<InMemoryOrbitRepository::PhoneRow> InMemoryOrbitRepository::phoneRow(
    const std::string& personID) const {
    // A card is required even when the seed has phones for the person; without one phoneRows
    // leaves the person out. A person with a card but no phones still gets a row, with an empty
    // phone list.
    const auto found = cards_.find(personID);
    if (found == cards_.end()) return std::nullopt;
    PhoneRow row{personID, found->second.displayName, {}};
    if (seed_) {
        if (auto record = seed_->records.find(personID); record != seed_->records.end()) {
            const auto& phones = record->second.phones;
            const auto& labels = record->second.phoneLabels;
            for (std::size_t position = 0; position < phones.size(); ++position) {
                std::optional<std::string> label;
                // Labels are matched to phones by position, but the list may be absent or shorter,
                // hence the bound check. With three phones and the labels "home" and "", the first
                // gets "home" and the other two get no label.
                if (labels && position < labels->size() && !(*labels)[position].empty())
                    label = (*labels)[position];
                row.phones.push_back({label, phones[position]});
            }
            return row;
        }
    }
    // An override replaces the book reach as a whole. The two are not merged, so an override
    // without phones gives a row without phones.
    const PersonReach* reach = nullptr;
    if (auto over = reachOverride_.find(personID); over != reachOverride_.end()) {
        reach = &over->second;
    } else if (auto book = bookReach_.find(personID); book != bookReach_.end()) {
        reach = &book->second;
    }
    if (reach) {
        for (const auto& phone : reach->phones) row.phones.push_back({phone.label, phone.value});
    }
    return row;
}

std::int64_t InMemoryOrbitRepository::headSize() {
    std::lock_guard lock(mutex_);
    return head_;
}

std::int64_t InMemoryOrbitRepository::placedCount() {
    std::lock_guard lock(mutex_);
    // Counts within the IDs that headIDs returns, so a placed person outside them adds nothing.
    const auto head = headIDs();
    return std::count_if(head.begin(), head.end(), [this](const std::string& id) { return isPlaced(id); });
}

void InMemoryOrbitRepository::setBookCounts(const PhoneBookCounts& counts) {
    std::lock_guard lock(mutex_);
    book_ = counts;
}

PhoneBookCounts InMemoryOrbitRepository::bookCounts(Date) {
    std::lock_guard lock(mutex_);
    return book_;
}

PlacedTally InMemoryOrbitRepository::placedTally(Date since) {
    std::lock_guard lock(mutex_);
    // rows_ holds a row per person and layer, so the set is what makes someone placed on two
    // layers count once in the total.
    std::set<std::string> placed;
    for (const auto& [key, placement] : rows_) placed.insert(placement.personID());
    PlacedTally tally;
    tally.total = static_cast<std::int64_t>(placed.size());
    for (const auto& id : placed) {
        const auto first = firstPlacedAt_.find(id);
        // The boundary is inclusive: a first placement exactly at since counts. A person with no
        // recorded first placement is in the total but not in this number.
        if (first != firstPlacedAt_.end() && first->second >= since) ++tally.since;
    }
    return tally;
}

std::vector<QueueCard> InMemoryOrbitRepository::nextBatch(std::int64_t size) {
    // A unique_lock is needed because the second branch below releases the mutex and takes it
    // again, which a lock_guard cannot do.
    std::unique_lock lock(mutex_);
    const auto pool = queuePool();
    const std::unordered_set<std::string> inPool(pool.begin(), pool.end());
    std::vector<std::string> first;
    // Walking placeFirstIDs_ rather than the pool keeps the order in which those people were put
    // first.
    for (const auto& id : placeFirstIDs_) {
        if (std::find(pool.begin(), pool.end(), id) != pool.end()) first.push_back(id);
    }
    const auto headStart = store_queue_detail::restrictedTo(headStartIDs(), inPool);
    std::vector<std::string> ids;
    // The test is on the restricted list, so once all head-start people are placed, skipped or
    // deferred, the queue is built from names and area codes instead. In this branch namesakes and
    // area-code leads are passed empty, and the lock is held throughout.
    if (!headStart.empty()) {
        const auto linkedIn = store_queue_detail::restrictedTo(linkedInOrder(), inPool);
        ids = PlaceOrder::queue(first, {}, pool, size, headStart, skippedLast_, {}, linkedIn);
    } else {
        std::optional<MemberName> name = name_;
        if (!name) name = selfCardNameBody();
        std::vector<PlaceOrder::Candidate> candidates;
        candidates.reserve(pool.size());
        for (const auto& id : pool) candidates.push_back(candidate(id));
        const auto namesakes = PlaceOrder::namesakes(candidates, name, completedSessions_ > 0);
        // The area-code step asks the store's own operations: it runs without the lock, and
        // what it leaves may have changed when the lock is taken again.
        lock.unlock();
        const auto areaLeads = PlaceOrder::areaCodeStep(*this, *this);
        lock.lock();
        // The leads are narrowed to the same pool that is passed to the queue, so all the lists
        // handed over speak of one set of people.
        const auto areaCode = store_queue_detail::restrictedTo(areaLeads, inPool);
        const auto linkedIn = store_queue_detail::restrictedTo(linkedInOrder(), inPool);
        ids = PlaceOrder::queue(first, namesakes, pool, size, {}, skippedLast_, areaCode, linkedIn);
    }
    std::vector<QueueCard> batch;
    for (const auto& id : ids) {
        const auto found = cards_.find(id);
        // An ID without a card is dropped here, after the queue was cut to size, so the batch can
        // be shorter than the list of IDs.
        if (found == cards_.end()) continue;
        // The card is copied so that the layers are filled in on the returned card only and the
        // stored one stays unchanged.
        auto card = found->second;
        card.moreContext.alsoPlacedOn = placedLayers(id);
        batch.push_back(std::move(card));
    }
    return batch;
}

void InMemoryOrbitRepository::setPlaceOrderLinkedInRows(const std::vector<LinkedInRow>& rows) {
    std::lock_guard lock(mutex_);
    placeOrderLinkedIn_ = rows;
}

std::vector<std::string> InMemoryOrbitRepository::linkedInPlaceLeads() {
    std::lock_guard lock(mutex_);
    const auto pool = queuePool();
    // The braces turn the pool into a set used for membership only; the order of the result comes
    // from linkedInOrder.
    return store_queue_detail::restrictedTo(linkedInOrder(), {pool.begin(), pool.end()});
}

std::set<std::string> InMemoryOrbitRepository::skippedLastTime() {
    std::lock_guard lock(mutex_);
    return skippedLast_;
}

std::vector<std::string> InMemoryOrbitRepository::headStartPeople() {
    std::lock_guard lock(mutex_);
    return headStartIDs();
}

std::vector<InMemoryOrbitRepository::PhoneRow> InMemoryOrbitRepository::phoneRows() {
    std::lock_guard lock(mutex_);
    std::vector<PhoneRow> rows;
    for (const auto& id : order_) {
        // Only exclusions are left out, so unlike queuePool this also covers people who are
        // placed, skipped or deferred.
        if (exclusions_.contains(id)) continue;
        if (auto row = phoneRow(id)) rows.push_back(std::move(*row));
    }
    return rows;
}

}  // namespace plimsy
