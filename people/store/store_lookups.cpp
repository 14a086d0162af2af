// Read-only questions about one person or the whole orbit, and the small own-card and code
// accessors.
#include <algorithm>

#include "people/handles/handle_normalizer.h"
#include "people/headstart/pairing.h"
#include "people/repository/orbit_error.h"
#include "people/store/in_memory_orbit_repository.h"

namespace plimsy {

// Answers lookups by combining the cards, the exclusions, the seed and the address book data held
// in memory. The public methods take mutex_ and many pass straight to a helper ending in Body;
// those helpers take no lock, so that other methods already holding it can share them. A person
// counts as known with either a card or an exclusion. Where addresses are needed, an override
// comes before the seed record, and that before the address book. Lists of people mostly follow
// order_, which keeps their sequence steady.
bool InMemoryOrbitRepository::knownBody(const std::string& personID) const {
    return cards_.contains(personID) || exclusions_.contains(personID);
}

std::string InMemoryOrbitRepository::contactIdentifierBody(const std::string& personID) const {
    const auto found = cards_.find(personID);
    if (found != cards_.end() && found->second.contactIdentifier) return *found->second.contactIdentifier;
    // People without a stored identifier get one derived from their id, so the same person always
    // yields the same text, and a person 7 becomes fake-7.
    return "fake-" + personID;
}

std::set<std::string> InMemoryOrbitRepository::addressKeysBody(const std::string& personID) const {
    std::vector<std::string> phones;
    std::vector<std::string> emails;
    // The first source that has the person is used alone; sources are not merged. An override with
    // no handles therefore yields no keys, even if the seed or the address book has some.
    if (auto over = reachOverride_.find(personID); over != reachOverride_.end()) {
        for (const auto& handle : over->second.phones) phones.push_back(handle.value);
        for (const auto& handle : over->second.emails) emails.push_back(handle.value);
    } else if (const auto* record =
                   seed_ && seed_->records.contains(personID) ? &seed_->records.at(personID) : nullptr) {
        phones = record->phones;
        emails = record->emails;
    } else if (auto book = bookReach_.find(personID); book != bookReach_.end()) {
        for (const auto& handle : book->second.phones) phones.push_back(handle.value);
        for (const auto& handle : book->second.emails) emails.push_back(handle.value);
    }
    std::set<std::string> keys;
    for (const auto& phone : phones) {
        // Numbers that cannot be normalized are dropped, and spellings with the same normal form
        // collapse into one key. The prefix keeps phone and email keys apart in the shared set.
        if (auto normal = HandleNormalizer::phone(phone)) keys.insert("phone:" + *normal);
    }
    for (const auto& email : emails) {
        if (auto normal = HandleNormalizer::email(email)) keys.insert("email:" + *normal);
    }
    return keys;
}

// Returns the latest day found in any of the sources below, or nothing if none knows the person.
// The caller must hold mutex_.
std::optional<DayNumber> InMemoryOrbitRepository::lastTouchBody(const std::string& personID,
                                                                bool onlyWithMessages) const {
    std::optional<DayNumber> latest;
    const auto consider = [&latest](std::optional<DayNumber> day) {
        // Missing days are ignored and only a later day replaces the current one, so the order of
        // the sources does not matter. Days 100, 120 and 110 give 120.
        if (day && (!latest || *latest < *day)) latest = day;
    };
    if (seed_) {
        if (auto mac = seed_->mac.find(personID); mac != seed_->mac.end()) {
            // This is the one place the flag has an effect: a seeded Mac row without messages is
            // left out when it is set.
            if (!onlyWithMessages || mac->second.msgs > 0) consider(mac->second.lastAt);
        }
    }
    // Sends list their recipients by contact identifier, so the person id has to be translated
    // before the search.
    const auto identifier = contactIdentifierBody(personID);
    for (const auto& send : sendRows_) {
        if (std::find(send.recipients.begin(), send.recipients.end(), identifier) != send.recipients.end()) {
            consider(DayNumber(send.at));
        }
    }
    if (auto texted = reconnect_.macLastTexted.find(personID); texted != reconnect_.macLastTexted.end())
        consider(DayNumber(texted->second));
    if (auto sent = reconnect_.lastSend.find(personID); sent != reconnect_.lastSend.end())
        consider(DayNumber(sent->second));
    if (auto numbers = macLastByNumber_.find(personID); numbers != macLastByNumber_.end()) {
        for (const auto& [number, day] : numbers->second) consider(day);
    }
    return latest;
}

std::optional<MemberName> InMemoryOrbitRepository::selfCardNameBody() const {
    if (!seed_) return std::nullopt;
    // Goes by the order of the seed's ids, so the first marked card decides. If that card has no
    // record or no name, the answer is nothing; later marked cards are not tried.
    const auto marked = std::find_if(seed_->ids.begin(), seed_->ids.end(), [this](const std::string& id) {
        return seed_->markedSelf.contains(id);
    });
    if (marked == seed_->ids.end()) return std::nullopt;
    const auto record = seed_->records.find(*marked);
    if (record == seed_->records.end()) return std::nullopt;
    // One of the two names is enough; only a card with both empty is refused.
    if (record->second.givenName.empty() && record->second.familyName.empty()) return std::nullopt;
    return MemberName{record->second.givenName, record->second.familyName};
}

std::vector<std::pair<std::string, std::vector<NormalizedHandle>>>
InMemoryOrbitRepository::peopleHandlesBody() const {
    std::vector<std::pair<std::string, std::vector<NormalizedHandle>>> pairs;
    // A seed replaces the address book handles completely, even for people who appear only in the
    // address book.
    if (seed_) {
        for (const auto& id : seed_->ids) {
            const auto record = seed_->records.find(id);
            if (record != seed_->records.end()) pairs.emplace_back(id, record->second.handles());
        }
    } else {
        for (const auto& [id, handles] : bookHandles_) pairs.emplace_back(id, handles);
    }
    return pairs;
}

bool InMemoryOrbitRepository::isKnownPerson(const std::string& personID) {
    std::lock_guard lock(mutex_);
    return knownBody(personID);
}

bool InMemoryOrbitRepository::isUnplaced(const std::string& personID) {
    std::lock_guard lock(mutex_);
    // An excluded person is not unplaced, even with no layer to their name.
    return !exclusions_.contains(personID) && placedLayers(personID).empty();
}

std::set<std::string> InMemoryOrbitRepository::addressKeys(const std::string& personID) {
    std::lock_guard lock(mutex_);
    return addressKeysBody(personID);
}

std::string InMemoryOrbitRepository::contactIdentifier(const std::string& personID) {
    std::lock_guard lock(mutex_);
    return contactIdentifierBody(personID);
}

std::optional<DayNumber> InMemoryOrbitRepository::lastTouchDay(const std::string& personID) {
    std::lock_guard lock(mutex_);
    return lastTouchBody(personID, false);
}

std::optional<DayNumber> InMemoryOrbitRepository::lastTouchDayByNumber(const std::string& personID) {
    std::lock_guard lock(mutex_);
    return lastTouchBody(personID, true);
}

std::optional<MemberName> InMemoryOrbitRepository::selfCardName() {
    std::lock_guard lock(mutex_);
    return selfCardNameBody();
}

MyCardsMeta InMemoryOrbitRepository::myCardsMeta() {
    std::lock_guard lock(mutex_);
    return myCards_;
}

void InMemoryOrbitRepository::setMyCardsMeta(const MyCardsMeta& meta) {
    std::lock_guard lock(mutex_);
    myCards_ = meta;
}

std::optional<std::string> InMemoryOrbitRepository::person(const std::vector<NormalizedHandle>& matching) {
    std::lock_guard lock(mutex_);
    return personMatchingBody(matching);
}

std::optional<std::string> InMemoryOrbitRepository::personMatchingBody(
    const std::vector<NormalizedHandle>& matching) const {
    const std::set<NormalizedHandle> wanted(matching.begin(), matching.end());
    // With no handles to look for, nobody can match, so the pairs are not built at all.
    if (wanted.empty()) return std::nullopt;
    const auto pairs = peopleHandlesBody();
    // Holds pointers into pairs, which must therefore stay alive and unchanged until both searches
    // are done.
    std::map<std::string, const std::vector<NormalizedHandle>*> byID;
    for (const auto& [id, handles] : pairs) byID.emplace(id, &handles);
    const auto shares = [&wanted](const std::vector<NormalizedHandle>& handles) {
        return std::any_of(handles.begin(), handles.end(),
                           [&wanted](const NormalizedHandle& handle) { return wanted.contains(handle); });
    };
    // People in order_ are tried first, so when two share a number the one earlier in that order
    // wins. If B stands before A in order_, B is returned, whatever the order of pairs.
    for (const auto& id : order_) {
        const auto found = byID.find(id);
        if (found != byID.end() && shares(*found->second)) return id;
    }
    // Second pass for people who have handles but do not appear in order_. Anyone already tried
    // fails again here, so it can only add matches.
    for (const auto& [id, handles] : pairs) {
        if (shares(handles)) return id;
    }
    return std::nullopt;
}

std::optional<QueueCard> InMemoryOrbitRepository::card(const std::string& personID) {
    std::lock_guard lock(mutex_);
    const auto found = cards_.find(personID);
    if (found == cards_.end()) return std::nullopt;
    // Works on a copy, since the layers are filled in at the time of reading and must not be
    // written back to the stored card.
    auto card = found->second;
    card.moreContext.alsoPlacedOn = placedLayers(personID);
    return card;
}

std::vector<Placement> InMemoryOrbitRepository::placements(const std::string& personID) {
    std::lock_guard lock(mutex_);
    std::vector<Placement> placed;
    // Yields at most one placement per layer, in the order of allLayers.
    for (const auto layer : allLayers) {
        if (auto placement = storedPlacement(personID, layer)) placed.push_back(std::move(*placement));
    }
    return placed;
}

std::vector<OrbitEntry> InMemoryOrbitRepository::orbit(const OrbitFilter& filter) {
    std::lock_guard lock(mutex_);
    std::vector<OrbitEntry> entries;
    for (const auto& id : order_) {
        const auto found = cards_.find(id);
        if (found == cards_.end()) continue;
        for (const auto layer : allLayers) {
            const auto placement = storedPlacement(id, layer);
            if (!placement || !filter.layers.contains(layer)) continue;
            // A placement with a pull passes if the filter has that pull. One without a pull
            // passes only while the filter holds as many pulls as exist, so deselecting a single
            // pull also hides all placements that have none.
            const bool pullPasses = placement->pull() ? filter.pulls.contains(*placement->pull())
                                                      : filter.pulls.size() == allPulls.size();
            if (pullPasses)
                entries.push_back({*placement, found->second.displayName, found->second.hasPhoto});
        }
    }
    return entries;
}

std::vector<ExcludedEntry> InMemoryOrbitRepository::excluded() {
    std::lock_guard lock(mutex_);
    std::vector<ExcludedEntry> entries;
    for (const auto& id : order_) {
        // Only exclusions whose person is in order_ are listed, and they follow that order, not
        // the time they were excluded.
        if (auto found = exclusions_.find(id); found != exclusions_.end()) entries.push_back(found->second);
    }
    return entries;
}

std::optional<Bytes> InMemoryOrbitRepository::thumbnail(const std::string& personID) {
    std::lock_guard lock(mutex_);
    const auto found = cards_.find(personID);
    // A picture needs a seed as well as a card that claims a photo. Everyone who qualifies gets
    // the same four bytes.
    if (!seed_ || found == cards_.end() || !found->second.hasPhoto) return std::nullopt;
    return Bytes{0x89, 0x50, 0x4E, 0x47};
}

PersonReach InMemoryOrbitRepository::reach(const std::string& personID) {
    std::lock_guard lock(mutex_);
    return reachBody(personID);
}

// Chooses its source in the same order as addressKeysBody(), and the two must stay in step. Here
// the handles come back as stored, without normalizing or removing repeats.
PersonReach InMemoryOrbitRepository::reachBody(const std::string& personID) const {
    checkKnown(personID);
    if (auto over = reachOverride_.find(personID); over != reachOverride_.end()) return over->second;
    if (seed_) {
        if (auto record = seed_->records.find(personID); record != seed_->records.end()) {
            PersonReach reach;
            for (const auto& phone : record->second.phones) {
                // Seed records hold bare values, so these handles carry no label.
                reach.phones.push_back({ReachHandle::Kind::phone, std::nullopt, phone});
            }
            for (const auto& email : record->second.emails) {
                reach.emails.push_back({ReachHandle::Kind::email, std::nullopt, email});
            }
            reach.sources = {SourceAccountType::local};
            return reach;
        }
    }
    if (auto book = bookReach_.find(personID); book != bookReach_.end()) return book->second;
    return {};
}

std::string InMemoryOrbitRepository::headStartCode() {
    std::lock_guard lock(mutex_);
    // The code is made on the first request and kept, so asking again returns the same one for as
    // long as code_ holds it.
    if (!code_) code_ = HeadStartCode::generate();
    return *code_;
}

std::optional<Date> InMemoryOrbitRepository::startOverUndoExpiry() {
    std::lock_guard lock(mutex_);
    // The comparison is strict: at the exact moment of expiry the undo is already gone. An expired
    // snapshot is only hidden here, not removed.
    if (snapshot_ && snapshot_->expires > now_()) return snapshot_->expires;
    return std::nullopt;
}

}  // namespace plimsy
