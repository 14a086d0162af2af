// Where a new contact can be saved, taking a saved contact in and out of the store, the pile
// of numbers that message the user but are on no card, the search by text and the contact
// hooks of scripted runs.
#include <algorithm>
#include <cstdio>

#include "people/base/unicode.h"
#include "people/cards/card_lines.h"
#include "people/cards/new_person_draft.h"
#include "people/cards/save_to_suggestion.h"
#include "people/handles/handle_key.h"
#include "people/handles/handle_normalizer.h"
#include "people/model/context_line.h"
#include "people/placing/card_builder.h"
#include "people/store/in_memory_orbit_repository.h"
#include "people/store/store_text.h"

namespace plimsy {

namespace {
// The Types in the order that gives a person their demonstration account: business before
// community.
constexpr std::array<Layer, 6> accountTypeOrder{Layer::family,   Layer::friend_,   Layer::social,
                                                Layer::business, Layer::providers, Layer::community};

std::optional<DomainShare> mainDomain(const std::vector<std::vector<std::string>>& addressLists) {
    return DomainTally::identity(addressLists, false);
}

std::string personIDOf(const std::string& rowKey) {
    // Cuts at the last bar, so an ID that contains a bar itself survives: "a|b|x" gives "a|b". A
    // key without a bar comes back whole.
    return rowKey.substr(0, rowKey.rfind('|'));
}
}  // namespace

// --- Save-to accounts ---

std::string InMemoryOrbitRepository::accountOfBody(const std::string& personID) const {
    // A recorded account wins. Otherwise the first type in accountTypeOrder with a placement
    // decides, and business alone leads to the work account. Placed as friend_ and business, a
    // person lands in iCloud, as friend_ comes first; placed as business and community, in work.
    // With no placement the answer is iCloud.
    if (auto found = accountOf_.find(personID); found != accountOf_.end()) return found->second;
    for (const auto layer : accountTypeOrder) {
        if (rows_.contains(rowKey(personID, layer))) {
            return std::string(layer == Layer::business ? demoWork : demoICloud);
        }
    }
    return std::string(demoICloud);
}

std::vector<SaveToAccount> InMemoryOrbitRepository::saveToAccounts() {
    std::lock_guard lock(mutex_);
    // With a seed there is a single local account holding all seed IDs, and accountOf_ is not
    // consulted.
    if (seed_) {
        std::map<Layer, std::int64_t> placed;
        for (const auto& [key, placement] : rows_) ++placed[placement.layer()];
        std::vector<std::vector<std::string>> addressLists;
        for (const auto& id : seed_->ids) {
            if (auto record = seed_->records.find(id); record != seed_->records.end()) {
                addressLists.push_back(record->second.emails);
            }
        }
        return {SaveToAccount::withDomain("local", "Card", SourceAccountType::local,
                                          static_cast<std::int64_t>(seed_->ids.size()), std::move(placed),
                                          mainDomain(addressLists))};
    }
    std::map<std::string, std::map<Layer, std::int64_t>> placed;
    // Counts placements, not people: someone placed on two layers adds one to each layer of their
    // account. The operator creates missing entries at zero before raising them.
    for (const auto& [key, placement] : rows_) ++placed[accountOfBody(personIDOf(key))][placement.layer()];
    std::map<std::string, std::int64_t> people;
    std::vector<std::vector<std::string>> iCloudAddresses;
    for (const auto& id : order_) {
        // People without a card are not counted in any account.
        if (!cards_.contains(id)) continue;
        const auto account = accountOfBody(id);
        ++people[account];
        // Addresses are gathered for iCloud only, because the main domain is derived from them
        // there, while the work account has a fixed domain and the local one has none.
        if (account != demoICloud) continue;
        std::vector<std::string> addresses;
        const PersonReach* reach = nullptr;
        if (auto over = reachOverride_.find(id); over != reachOverride_.end()) {
            reach = &over->second;
        } else if (auto book = bookReach_.find(id); book != bookReach_.end()) {
            reach = &book->second;
        }
        if (reach) {
            for (const auto& email : reach->emails) addresses.push_back(email.value);
        }
        // A person without addresses still adds an empty list, so the tally receives one list for
        // each iCloud person counted.
        iCloudAddresses.push_back(std::move(addresses));
    }
    // Both lookups use find instead of the index operator, so an account with nobody in it reads
    // as zero or as an empty map without an entry being added.
    const auto count = [&people](std::string_view id) {
        const auto found = people.find(std::string(id));
        return found == people.end() ? std::int64_t{0} : found->second;
    };
    const auto placedOf = [&placed](std::string_view id) {
        const auto found = placed.find(std::string(id));
        return found == placed.end() ? std::map<Layer, std::int64_t>{} : found->second;
    };
    return {
        SaveToAccount::withDomain(std::string(demoICloud), "", SourceAccountType::icloud, count(demoICloud),
                                  placedOf(demoICloud), mainDomain(iCloudAddresses)),
        SaveToAccount{std::string(demoWork), std::string(demoWorkName), SourceAccountType::carddav,
                      count(demoWork), placedOf(demoWork), std::string(demoWorkDomain), 0.25},
        SaveToAccount{std::string(demoLocal), "On My iPhone", SourceAccountType::local, count(demoLocal),
                      placedOf(demoLocal), std::nullopt, std::nullopt},
    };
}

std::optional<std::string> InMemoryOrbitRepository::adoptSavedContact(const ContactRecord& record) {
    return adoptSavedContact(record, std::nullopt);
}

std::optional<std::string> InMemoryOrbitRepository::adoptSavedContact(
    const ContactRecord& record, const std::optional<std::string>& container) {
    std::lock_guard lock(mutex_);
    // When the handles already belong to someone, that person's ID is returned and nothing is
    // stored; the container is then ignored.
    if (auto known = personMatchingBody(record.handles())) return known;
    // A number whose id someone already holds is passed over, so an adoption never takes the
    // place of an existing person.
    const auto holds = [this](const std::string& id) {
        return cards_.contains(id) || exclusions_.contains(id) || (seed_ && seed_->records.contains(id));
    };
    std::string id;
    // The sequence only goes up, so a number is not handed out again after its contact is
    // forgotten. At 7 the ID is "n0007" with a seed and "new7" without; above 9999 the seeded form
    // simply grows longer. If an ID is taken, the loop moves to the next number.
    do {
        ++adoptedSeq_;
        if (seed_) {
            char digits[32];
            std::snprintf(digits, sizeof digits, "n%04lld", static_cast<long long>(adoptedSeq_));
            id = digits;
        } else {
            id = "new" + std::to_string(adoptedSeq_);
        }
    } while (holds(id));

    if (seed_) {
        seed_->records[id] = record;
        seed_->ids.push_back(id);
        // The pipeline runs after both the record and the ID list are updated, so it sees the new
        // person in both.
        rerunPipeline();
        // In a seeded store an account is recorded only if the caller named one, whereas the path
        // below always records one.
        if (container) accountOf_[id] = *container;
        return id;
    }
    // The position is taken before the ID is appended, so it is the place the person is about to
    // get: with 12 people in order_, the new card is built with 13.
    cards_[id] =
        CardBuilder::card(id, record, static_cast<std::int64_t>(order_.size()) + 1, {}, {}, {}, now_());
    order_.push_back(id);
    bookHandles_[id] = record.handles();
    // Without a container the contact goes to iCloud. A container that is neither work nor local
    // is also given the iCloud kind, but accountOf_ keeps its name as passed.
    const auto account = container.value_or(std::string(demoICloud));
    const auto kind = account == demoWork    ? SourceAccountType::carddav
                      : account == demoLocal ? SourceAccountType::local
                                             : SourceAccountType::icloud;
    // The reach keeps phones and emails as written on the record, while bookHandles_ holds the
    // normalized forms used for matching.
    PersonReach reach;
    for (const auto& phone : record.phones)
        reach.phones.push_back({ReachHandle::Kind::phone, std::nullopt, phone});
    for (const auto& email : record.emails)
        reach.emails.push_back({ReachHandle::Kind::email, std::nullopt, email});
    reach.sources = {kind};
    bookReach_[id] = std::move(reach);
    accountOf_[id] = account;
    return id;
}

void InMemoryOrbitRepository::forgetSavedContact(const std::string& personID,
                                                 const std::string& /*identifier*/) {
    std::lock_guard lock(mutex_);
    // Placement rows are keyed by person and layer, so each layer's key is tried; erasing one that
    // does not exist does nothing.
    for (const auto layer : allLayers) rows_.erase(rowKey(personID, layer));
    std::erase(placeFirstIDs_, personID);
    accountOf_.erase(personID);
    // For a seeded person the source data is removed and the pipeline run again, instead of the
    // card tables being edited here. Both the record and the ID must be gone before the run, or it
    // would work from half-removed data.
    if (seed_ && seed_->records.contains(personID)) {
        seed_->records.erase(personID);
        std::erase(seed_->ids, personID);
        rerunPipeline();
        return;
    }
    cards_.erase(personID);
    std::erase(order_, personID);
    bookHandles_.erase(personID);
    bookReach_.erase(personID);
}

// --- Unsaved pile ---

UnsavedPile InMemoryOrbitRepository::unsavedPile() {
    std::lock_guard lock(mutex_);
    const auto book = peopleHandlesBody();
    std::map<std::string, const std::vector<NormalizedHandle>*> handlesOf;
    std::vector<std::string> walk;
    // These are pointers into book, so book has to stay alive and unchanged until the walk below
    // is done.
    for (const auto& [id, handles] : book) handlesOf.emplace(id, &handles);
    std::set<std::string> inOrder(order_.begin(), order_.end());
    walk = order_;
    // People with handles but no place in order_ are added at the end, so they lose a shared
    // number to anyone who is in order_.
    for (const auto& [id, handles] : handlesOf) {
        if (!inOrder.contains(id)) walk.push_back(id);
    }
    // Walked back to front, so the person nearest the front of the list wins a shared number.
    std::map<std::string, std::string> owners;
    for (auto id = walk.rbegin(); id != walk.rend(); ++id) {
        const auto found = handlesOf.find(*id);
        if (found == handlesOf.end()) continue;
        for (const auto& handle : *found->second) {
            if (handle.kind != HandleKind::phone) continue;
            // Later writes replace earlier ones: if a stands before b and both have the number, b
            // is written first and a overwrites it. The "mac:" prefix keeps the HandleKey form
            // from colliding with full values in the same map.
            owners[handle.value] = *id;
            if (auto key = HandleKey::normalize(handle.value)) owners["mac:" + *key] = *id;
        }
    }
    const auto byKey = personIDsByContactKey();
    const auto thread = [&](const std::string& threadID) -> std::optional<UnsavedThread> {
        const auto row =
            std::find_if(threadRows_.begin(), threadRows_.end(),
                         [&threadID](const ThreadRow& candidate) { return candidate.thread.id == threadID; });
        if (row == threadRows_.end()) return std::nullopt;
        UnsavedThread made{threadID, row->thread.name, static_cast<std::int64_t>(row->thread.members.size())};
        // A thread's own name is kept. Only a nameless one is named after its members, while the
        // member count covers all members whether or not they can be named.
        if (!made.name) {
            std::vector<std::string> names;
            // Members are contact keys, and those without a person, a card or a given name are
            // passed over, so the three places go to names that exist. Members Ana, an unknown,
            // Ben, Cleo and Dan give "Ana, Ben, Cleo". If nobody can be named, the thread stays
            // nameless.
            for (const auto& member : row->members) {
                const auto person = byKey.find(member);
                if (person == byKey.end()) continue;
                const auto card = cards_.find(person->second);
                if (card == cards_.end() || card->second.moreContext.givenName.value_or("").empty()) continue;
                names.push_back(*card->second.moreContext.givenName);
            }
            if (!names.empty()) {
                std::string joined;
                for (std::size_t position = 0; position < names.size() && position < 3; ++position) {
                    joined += (position ? ", " : "") + names[position];
                }
                made.name = joined;
            }
        }
        return made;
    };

    std::vector<UnsavedRow> kept;
    std::vector<UnsavedNumber> numbers;
    for (const auto& pair : unsavedRows_) {
        const auto choice = unsavedChoices_.find(pair.row.id);
        auto owner = owners.find(pair.row.id);
        // The row's ID is tried as a full handle value first; only if that fails is the number
        // looked up by its HandleKey form.
        if (owner == owners.end()) {
            if (auto key = HandleKey::normalize(pair.row.number)) owner = owners.find("mac:" + *key);
        }
        if (owner != owners.end()) {
            // The number now belongs to a person, so it leaves the pile. If the user had been
            // asked about it, the wish carries over: the skip is cleared and the person moves to
            // the front of placeFirstIDs_, where nextBatch looks first. The old entry is erased
            // before the insert so that the ID is not listed twice.
            if (choice != unsavedChoices_.end() && choice->second.asked) {
                const auto& id = owner->second;
                skipped_.erase(id);
                std::erase(placeFirstIDs_, id);
                placeFirstIDs_.insert(placeFirstIDs_.begin(), id);
            }
            // The choice is erased last because the block above still reads through this iterator.
            if (choice != unsavedChoices_.end()) unsavedChoices_.erase(choice);
            continue;
        }
        // The stored row is kept as it was, and the choice and threads go on a copy, so they are
        // worked out anew on each call.
        kept.push_back(pair);
        auto number = pair.row;
        if (choice != unsavedChoices_.end()) {
            number.deferredAt = choice->second.deferred;
            number.askedAt = choice->second.asked;
        }
        for (const auto& threadID : pair.threadIDs) {
            if (auto made = thread(threadID)) number.threads.push_back(std::move(*made));
        }
        numbers.push_back(std::move(number));
    }
    // Asking for the pile therefore changes the store: owned numbers are removed for good. The
    // swap waits until the loop has finished walking unsavedRows_.
    unsavedRows_ = std::move(kept);
    return UnsavedPile::make(numbers, {});
}

void InMemoryOrbitRepository::deferUnsaved(const std::string& unsavedID) {
    std::lock_guard lock(mutex_);
    // The index operator creates the choice if there is none. Deferred and asked are separate
    // fields, so setting one leaves the other alone.
    unsavedChoices_[unsavedID].deferred = now_();
}

void InMemoryOrbitRepository::undeferUnsaved(const std::string& unsavedID) {
    std::lock_guard lock(mutex_);
    // Uses find so that undoing a deferral that was never made does not create an empty choice; an
    // asked time is kept.
    if (auto found = unsavedChoices_.find(unsavedID); found != unsavedChoices_.end())
        found->second.deferred = std::nullopt;
}

void InMemoryOrbitRepository::markUnsavedAsked(const std::string& unsavedID) {
    std::lock_guard lock(mutex_);
    unsavedChoices_[unsavedID].asked = now_();
}

// --- Find people ---

bool InMemoryOrbitRepository::findsPerson(const std::string& personID, const std::string& query,
                                          const store_text::QuickFilter& quick) const {
    if (!isListable(personID)) return false;
    const auto found = cards_.find(personID);
    if (found == cards_.end()) return false;
    const auto& card = found->second;
    std::vector<std::string> reachAddresses;
    // The pointer lets a seed record's addresses be read in place. Otherwise it stays on the local
    // list, filled from the override or, failing that, from the book.
    const std::vector<std::string>* addresses = &reachAddresses;
    if (const auto* record =
            seed_ && seed_->records.contains(personID) ? &seed_->records.at(personID) : nullptr) {
        addresses = &record->emails;
    } else if (auto over = reachOverride_.find(personID); over != reachOverride_.end()) {
        for (const auto& email : over->second.emails) reachAddresses.push_back(email.value);
    } else if (auto book = bookReach_.find(personID); book != bookReach_.end()) {
        for (const auto& email : book->second.emails) reachAddresses.push_back(email.value);
    }
    // An empty set that outlives the call, so that hidden can be a reference whether or not the
    // person has an entry in introA_.
    static const std::set<std::string> noneHidden;
    const auto lines = introA_.lines.find(personID);
    const auto& hidden = lines == introA_.lines.end() ? noneHidden : lines->second.hidden;
    const auto company = CardLineSearch::company(card.organization.value_or(""), hidden);
    const auto shownAddresses = hidden.empty() ? *addresses : CardLineSearch::emails(*addresses, hidden);
    const auto context = contextState_.find(personID);
    const auto given = card.moreContext.givenName.value_or("");
    const auto family = card.moreContext.familyName.value_or("");
    // The quick filter has to see each text that the matches below look at. A new searchable field
    // must be added here too, or people who match on it alone could be turned away early. The
    // entries are views, so the strings behind them must stay alive until mayMatch returns.
    std::vector<std::string_view> texts{given, family, card.displayName, company};
    for (const auto& address : shownAddresses) texts.push_back(address);
    if (context != contextState_.end()) texts.push_back(context->second.text);
    if (!quick.mayMatch(texts)) return false;
    if (PersonSearch::matches(query, given, family, card.displayName, company, shownAddresses)) {
        return true;
    }
    return context != contextState_.end() && ContextLine::matches(query, context->second.text);
}

std::vector<std::string> InMemoryOrbitRepository::findPeople(const std::string& text) {
    std::lock_guard lock(mutex_);
    const auto query = unicode::trimWhitespace(text);
    // Blank input finds nobody rather than everybody.
    if (query.empty()) return {};
    // Built once per search and shared by all the findsPerson calls, which use it to skip the full
    // matching for most of the cost-free rejections.
    const store_text::QuickFilter quick(query);
    std::vector<std::string> found;
    // The result follows order_; there is no ranking by how well a person matches.
    for (const auto& id : order_) {
        if (findsPerson(id, query, quick)) found.push_back(id);
    }
    return found;
}

// --- Contact hooks ---

void InMemoryOrbitRepository::simulateMacLastMessaged(const std::string& personID,
                                                      const std::map<std::string, DayNumber>& days) {
    std::lock_guard lock(mutex_);
    std::map<std::string, DayNumber> normalised;
    for (const auto& [handle, day] : days) {
        // An address that cannot be normalized is dropped. If two spellings come to the same
        // address, the one later in the map's order sets the day.
        if (auto normal = store_text::normalizedAddress(handle)) normalised[*normal] = day;
    }
    // Replaces all days stored for the person, so an empty map clears them.
    macLastByNumber_[personID] = std::move(normalised);
}

void InMemoryOrbitRepository::setFlags(const std::string& personID, PersonFlags flags) {
    std::lock_guard lock(mutex_);
    personFlags_[personID] = flags;
}

}  // namespace plimsy
