// The labels the store keeps beside placements: context lines, reconnect reasons, tags, cities,
// known-through links and the log of round answers.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "people/base/crypto.h"
#include "people/base/unicode.h"
#include "people/model/context_line.h"
#include "people/model/member_tag.h"
#include "people/repository/orbit_error.h"
#include "people/store/in_memory_orbit_repository.h"

namespace plimsy {

// --- Context lines and reasons ---

std::map<std::string, PersonContext> InMemoryOrbitRepository::contexts() {
    std::lock_guard lock(mutex_);
    return contextState_;
}

void InMemoryOrbitRepository::setContext(const std::optional<std::string>& text,
                                         const std::string& personID) {
    std::lock_guard lock(mutex_);
    // The check comes before any change, so a refused call leaves the old line in place.
    if (!knownBody(personID)) throw OrbitError::unknownPerson(personID);
    // Whenever cleaning yields nothing, the stored line is erased; no blank line is kept.
    if (auto cleaned = ContextLine::clean(text)) {
        contextState_[personID] = PersonContext{*cleaned, now_()};
    } else {
        contextState_.erase(personID);
    }
}

std::map<std::string, PersonReconnectReason> InMemoryOrbitRepository::personReasons() {
    std::lock_guard lock(mutex_);
    return personReasonState_;
}

void InMemoryOrbitRepository::setPersonReason(const std::optional<std::string>& reason,
                                              const std::vector<std::string>& personIDs) {
    std::lock_guard lock(mutex_);
    // Every id is checked before the first write. One unknown person therefore rejects the whole
    // batch and nobody's reason changes.
    for (const auto& id : personIDs) {
        if (!knownBody(id)) throw OrbitError::unknownPerson(id);
    }
    // No reason and a reason that cleans to nothing end the same way: the stored reasons of all
    // the listed people are removed.
    const auto cleaned = reason ? MemberTag::clean(*reason) : std::nullopt;
    // The clock is read once so that everyone in the batch carries the same time.
    const auto at = now_();
    for (const auto& id : personIDs) {
        if (cleaned) {
            personReasonState_[id] = PersonReconnectReason{*cleaned, at};
        } else {
            personReasonState_.erase(id);
        }
    }
}

// --- Tags ---

void InMemoryOrbitRepository::requireTag(const std::string& tagID) const {
    // Takes no lock itself; the caller must already hold mutex_. Callers run it before they touch
    // any state.
    if (!tagsState_.tags.contains(tagID)) throw OrbitError::invalidTag("unknown " + tagID);
}

// Builds the outward form of a tag from its stored row plus a freshly counted number of people.
// The count is not stored anywhere, so tagging and untagging have no total to keep in step. The
// caller must hold mutex_.
std::optional<MemberTag> InMemoryOrbitRepository::memberTag(const std::string& tagID) const {
    const auto row = tagsState_.tags.find(tagID);
    if (row == tagsState_.tags.end()) return std::nullopt;
    std::int64_t people = 0;
    // Walks every tagged person for one tag. If three people have tags and two of them hold this
    // one, the result is 2.
    for (const auto& [person, tags] : tagsState_.personTags) people += tags.contains(tagID) ? 1 : 0;
    return MemberTag{tagID, row->second.name, row->second.createdAt, people};
}

std::vector<MemberTag> InMemoryOrbitRepository::tags() {
    std::lock_guard lock(mutex_);
    std::vector<MemberTag> all;
    // The id comes from the tags map under the same lock, so memberTag() cannot come back empty
    // here. Each tag triggers its own count, which makes the cost tags times tagged people.
    for (const auto& [id, row] : tagsState_.tags) all.push_back(*memberTag(id));
    return MemberTag::ordered(std::move(all));
}

MemberTag InMemoryOrbitRepository::addTag(const std::string& name) {
    std::lock_guard lock(mutex_);
    const auto cleaned = MemberTag::clean(name);
    if (!cleaned) throw OrbitError::invalidTag("blank");
    const auto key = MemberTag::key(*cleaned);
    for (const auto& [id, row] : tagsState_.tags) {
        // Two names with the same key are one tag. Adding such a name returns the existing tag
        // with its first spelling and creation date, and the new spelling is dropped.
        if (MemberTag::key(row.name) == key) return *memberTag(id);
    }
    const auto id = newUuidString();
    tagsState_.tags[id] = TagsState::TagRow{*cleaned, now_()};
    return *memberTag(id);
}

// Moves everyone from one tag to the other and then drops the emptied tag. It neither locks nor
// checks the ids: callers hold mutex_ and have made sure both tags exist.
void InMemoryOrbitRepository::mergeTagBody(const std::string& from, const std::string& into) {
    // Without this exit, merging a tag into itself would put each person back on it and then
    // delete its row, leaving people holding a tag that no longer exists.
    if (from == into) return;
    for (auto& [person, tags] : tagsState_.personTags) {
        const auto held = tags.find(from);
        if (held == tags.end()) continue;
        // The source has to be copied out first, because erasing the entry invalidates the
        // iterator it is read through.
        const auto source = held->second;
        tags.erase(held);
        // Someone who already holds the target keeps the source recorded there; only people new to
        // it bring their old source along. Either way the person still has at least one tag, so no
        // empty entry is left behind.
        tags.try_emplace(into, source);
    }
    tagsState_.tags.erase(from);
}

void InMemoryOrbitRepository::renameTag(const std::string& tagID, const std::string& to) {
    std::lock_guard lock(mutex_);
    requireTag(tagID);
    const auto cleaned = MemberTag::clean(to);
    if (!cleaned) throw OrbitError::invalidTag("blank");
    const auto key = MemberTag::key(*cleaned);
    for (const auto& [id, row] : tagsState_.tags) {
        // Skipping the tag's own row lets it take a new spelling that has the same key, rather
        // than being merged with itself.
        if (id != tagID && MemberTag::key(row.name) == key) {
            // Renaming onto another tag's name becomes a merge: the other tag survives with its
            // own id and spelling, and tagID ceases to exist. The return must follow at once,
            // since the merge has just removed a row from the map being looped over.
            mergeTagBody(tagID, id);
            return;
        }
    }
    tagsState_.tags[tagID].name = *cleaned;
}

void InMemoryOrbitRepository::mergeTag(const std::string& tagID, const std::string& into) {
    std::lock_guard lock(mutex_);
    requireTag(tagID);
    // The target needs its own check, because the merge would otherwise move people onto an id
    // that has no row.
    requireTag(into);
    mergeTagBody(tagID, into);
}

void InMemoryOrbitRepository::deleteTag(const std::string& tagID) {
    std::lock_guard lock(mutex_);
    requireTag(tagID);
    // The loop header has no step because the body picks the next position: erase returns the
    // entry after the removed one, and next moves on otherwise. People whose last tag this was are
    // dropped, so personTags holds no empty leftovers from here.
    for (auto person = tagsState_.personTags.begin(); person != tagsState_.personTags.end();) {
        person->second.erase(tagID);
        person = person->second.empty() ? tagsState_.personTags.erase(person) : std::next(person);
    }
    tagsState_.tags.erase(tagID);
}

void InMemoryOrbitRepository::tag(const std::vector<std::string>& personIDs, const std::string& tagID,
                                  TagSource source) {
    std::lock_guard lock(mutex_);
    requireTag(tagID);
    // As with reasons, all ids are checked first so that an unknown one cannot leave half the list
    // tagged.
    for (const auto& id : personIDs) {
        if (!knownBody(id)) throw OrbitError::unknownPerson(id);
    }
    // A tag that is already held keeps its first source. Tagging the same person again, or listing
    // an id twice, changes nothing.
    for (const auto& id : personIDs) tagsState_.personTags[id].try_emplace(tagID, source);
}

void InMemoryOrbitRepository::untag(const std::string& personID, const std::string& tagID) {
    std::lock_guard lock(mutex_);
    const auto person = tagsState_.personTags.find(personID);
    // Unlike tag(), this does not throw for an unknown person or tag; there is simply nothing to
    // remove.
    if (person == tagsState_.personTags.end()) return;
    person->second.erase(tagID);
    if (person->second.empty()) tagsState_.personTags.erase(person);
}

std::vector<MemberTag> InMemoryOrbitRepository::tags(const std::string& personID) {
    std::lock_guard lock(mutex_);
    std::vector<MemberTag> held;
    if (auto person = tagsState_.personTags.find(personID); person != tagsState_.personTags.end()) {
        for (const auto& [id, source] : person->second) {
            // Ids without a tag row are passed over, so the list holds only tags that still exist.
            if (auto tag = memberTag(id)) held.push_back(std::move(*tag));
        }
    }
    return MemberTag::ordered(std::move(held));
}

std::vector<std::string> InMemoryOrbitRepository::peopleTaggedWith(const std::string& tagID) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> people;
    // Going through order_ gives the people in the store's own order. Someone tagged but absent
    // from order_ is not listed here, although memberTag() still counts them.
    for (const auto& id : order_) {
        const auto person = tagsState_.personTags.find(id);
        if (person != tagsState_.personTags.end() && person->second.contains(tagID)) people.push_back(id);
    }
    return people;
}

// --- Cities and known-through links ---

std::optional<PersonCity> InMemoryOrbitRepository::city(const std::string& personID) {
    std::lock_guard lock(mutex_);
    const auto found = tagsState_.cities.find(personID);
    if (found == tagsState_.cities.end()) return std::nullopt;
    return found->second;
}

void InMemoryOrbitRepository::setCity(const std::optional<std::string>& city, const std::string& personID,
                                      CitySource source) {
    std::lock_guard lock(mutex_);
    if (!knownBody(personID)) throw OrbitError::unknownPerson(personID);
    // The city goes through the same cleaning as tag names. A missing city, or one that cleans to
    // nothing, removes the row together with its source and date.
    const auto cleaned = city ? MemberTag::clean(*city) : std::nullopt;
    if (cleaned) {
        tagsState_.cities[personID] = PersonCity{*cleaned, source, now_()};
    } else {
        tagsState_.cities.erase(personID);
    }
}

std::vector<CityCount> InMemoryOrbitRepository::cities() {
    std::lock_guard lock(mutex_);
    std::map<std::string, std::int64_t> counts;
    // Canonically equal spellings are one city, counted under its composed form.
    for (const auto& [person, city] : tagsState_.cities) ++counts[unicode::nfc(city.city)];
    std::vector<CityCount> result;
    // Copies the counts out so they can be sorted by size, with ties staying in map order. Oslo 5,
    // Berlin 2 and Athens 2 come out as Oslo, Athens, Berlin.
    for (const auto& [city, people] : counts) result.push_back({city, people});
    // The map already orders the composed texts byte-wise, which is code-point order for UTF-8.
    std::stable_sort(result.begin(), result.end(),
                     [](const CityCount& a, const CityCount& b) { return a.people > b.people; });
    return result;
}

std::vector<std::string> InMemoryOrbitRepository::peopleInCity(const std::string& city) {
    std::lock_guard lock(mutex_);
    // Cities are compared by key, whereas cities() groups by composed spelling. That method also
    // counts everyone with a stored city, including those passed over below, so its number can
    // differ from the length of this list.
    const auto key = MemberTag::key(city);
    // A name with an empty key matches nobody, instead of being compared with the stored cities.
    if (key.empty()) return {};
    std::vector<std::string> people;
    for (const auto& id : order_) {
        if (exclusions_.contains(id) || !cards_.contains(id)) continue;  // the phone rows' people
        const auto found = tagsState_.cities.find(id);
        if (found != tagsState_.cities.end() && MemberTag::key(found->second.city) == key)
            people.push_back(id);
    }
    return people;
}

std::vector<CityCandidate> InMemoryOrbitRepository::cityCandidates() {
    std::lock_guard lock(mutex_);
    std::vector<CityCandidate> candidates;
    for (const auto& id : order_) {
        if (exclusions_.contains(id)) continue;
        auto row = phoneRow(id);
        // People without a phone row cannot be candidates, and neither can the excluded ones
        // skipped above.
        if (!row) continue;
        CityCandidate candidate;
        candidate.personID = id;
        candidate.displayName = row->displayName;
        candidate.phones = row->phones;
        if (auto found = tagsState_.cities.find(id); found != tagsState_.cities.end())
            candidate.city = found->second;
        // Only the row's phone numbers are offered to the address choice. A choice made by the
        // email rule is then ignored, which leaves preferred unset for that person.
        std::vector<ReachHandle> handles;
        for (const auto& phone : row->phones)
            handles.push_back({ReachHandle::Kind::phone, phone.label, phone.number});
        if (auto choice = chooseForRow(id, handles); choice && choice->rule != AddressChoice::Rule::email) {
            candidate.preferred = choice->address;
        }
        candidate.placed = isPlaced(id);
        // The two dates differ only in the flag. The first counts the seeded Mac row whatever its
        // message count, while lastMessaged below counts it only if it has messages.
        candidate.lastInTouch = lastTouchBody(id, false);
        candidate.addresses = addressKeysBody(id);
        candidate.lastMessaged = lastTouchBody(id, true);
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

std::optional<std::string> InMemoryOrbitRepository::knownThrough(const std::string& personID) {
    std::lock_guard lock(mutex_);
    const auto found = tagsState_.links.find(personID);
    if (found == tagsState_.links.end()) return std::nullopt;
    return found->second;
}

// Keeps links and direct exclusive: a person is known through somebody, known directly, or has no
// answer. Every check runs before the first write, so a refused call keeps the previous answer.
void InMemoryOrbitRepository::setKnownThrough(const std::string& personID,
                                              const std::optional<std::string>& via) {
    std::lock_guard lock(mutex_);
    if (!knownBody(personID)) throw OrbitError::unknownPerson(personID);
    // Passing nobody clears both records and returns the person to having no answer. It does not
    // mean known directly, which setKnownThroughDirect() records.
    if (!via) {
        tagsState_.links.erase(personID);
        tagsState_.direct.erase(personID);
        return;
    }
    if (!knownBody(*via)) throw OrbitError::unknownPerson(*via);
    if (*via == personID) throw OrbitError::invalidTag("a person is not known through themselves");
    tagsState_.links[personID] = *via;
    tagsState_.direct.erase(personID);
}

bool InMemoryOrbitRepository::knownThroughIsDirect(const std::string& personID) {
    std::lock_guard lock(mutex_);
    return tagsState_.direct.contains(personID);
}

void InMemoryOrbitRepository::setKnownThroughDirect(const std::string& personID) {
    std::lock_guard lock(mutex_);
    if (!knownBody(personID)) throw OrbitError::unknownPerson(personID);
    // The link must go when the direct mark is set, or the person would carry both answers at
    // once.
    tagsState_.links.erase(personID);
    tagsState_.direct.insert(personID);
}

// --- Round log, counts and settings ---

void InMemoryOrbitRepository::logRound(const std::string& roundID, const std::string& personID,
                                       RoundOutcome outcome) {
    std::lock_guard lock(mutex_);
    // Rows are only appended, so answering the same card twice leaves two rows, and the readers
    // below decide what repeats mean. The false marks a row that did not come from
    // seedLegacySkip().
    TagsState::LogRow row{roundID, personID, outcome, now_(), false, std::nullopt, std::nullopt};
    // A skip also records the address keys the person has at that moment. Later changes to their
    // numbers or emails do not alter the row, so the two can be compared.
    if (outcome == RoundOutcome::skip) row.addresses = addressKeysBody(personID);
    tagsState_.log.push_back(std::move(row));
}

void InMemoryOrbitRepository::seedLegacySkip(const std::string& roundID, const std::string& personID, Date at,
                                             Date newsAfter) {
    std::lock_guard lock(mutex_);
    // Unlike logRound(), this takes the time from the caller, sets the bucket mark and stores a
    // newsAfter date. The row still goes to the end of the log, whatever its date, and so counts
    // as the newest for readers that go by position.
    tagsState_.log.push_back(
        {roundID, personID, RoundOutcome::skip, at, true, addressKeysBody(personID), newsAfter});
}

std::map<std::string, RoundOutcome> InMemoryOrbitRepository::roundOutcomes(const std::string& roundID) {
    std::lock_guard lock(mutex_);
    std::map<std::string, RoundOutcome> outcomes;
    for (const auto& row : tagsState_.log) {
        // Later rows overwrite earlier ones, so each person ends up with the answer logged last. A
        // skip followed by another outcome reports that other outcome.
        if (row.round == roundID) outcomes[row.person] = row.outcome;
    }
    return outcomes;
}

void InMemoryOrbitRepository::forgetRound(const std::string& roundID,
                                          const std::vector<std::string>& personIDs) {
    std::lock_guard lock(mutex_);
    const std::unordered_set<std::string> people(personIDs.begin(), personIDs.end());
    // Removes every matching row, repeats included, where unlogRound() takes back just one. Other
    // rounds keep their rows for the same people.
    std::erase_if(tagsState_.log, [&](const TagsState::LogRow& row) {
        return row.round == roundID && people.contains(row.person);
    });
}

void InMemoryOrbitRepository::unlogRound(const std::string& roundID, const std::string& personID) {
    std::lock_guard lock(mutex_);
    auto& log = tagsState_.log;
    // Searches from the back, so the row found is the one appended last, not necessarily the one
    // with the latest date.
    const auto newest = std::find_if(log.rbegin(), log.rend(), [&](const TagsState::LogRow& row) {
        return row.round == roundID && row.person == personID;
    });
    // A reverse iterator's base() points one place past its element, hence the extra step. With
    // three rows and a match at index 1, base() alone would give index 2; after next() it gives
    // index 1. No match erases nothing.
    if (newest != log.rend()) log.erase(std::next(newest).base());
}

RoundHistory InMemoryOrbitRepository::roundHistory(const std::vector<std::string>& roundIDs) {
    std::lock_guard lock(mutex_);
    const std::unordered_set<std::string> rounds(roundIDs.begin(), roundIDs.end());
    RoundHistory history;
    for (const auto& row : tagsState_.log) {
        if (!rounds.contains(row.round)) continue;
        // Keeps every answer in log order, repeats too, unlike roundOutcomes(). A requested round
        // without rows gets no entry in the result.
        history[row.round][row.person].push_back(
            {row.outcome, row.at, row.bucket, row.addresses, row.newsAfter});
    }
    return history;
}

std::vector<std::string> InMemoryOrbitRepository::newSinceLastTime() {
    std::lock_guard lock(mutex_);
    // Without both a remembered set of people and a time for the last sitting there is nothing to
    // compare with, so nobody counts as new.
    if (!tagsState_.knownAtLastSitting || !tagsState_.lastSittingAt) return {};
    std::unordered_set<std::string> answered;
    for (const auto& row : tagsState_.log) {
        // Only answers from the last sitting onward count, and one logged at exactly that time is
        // included. An older answer in the same round does not hide a person.
        if (row.round == TagRoundID::newSince && row.at >= *tagsState_.lastSittingAt)
            answered.insert(row.person);
    }
    std::vector<std::string> people;
    for (const auto& id : order_) {
        if (tagsState_.knownAtLastSitting->contains(id) || answered.contains(id)) continue;
        if (exclusions_.contains(id) || isPlaced(id)) continue;
        people.push_back(id);
    }
    return people;
}

TagsCounts InMemoryOrbitRepository::tagsCounts(const std::optional<Date>& since) {
    std::lock_guard lock(mutex_);
    TagsCounts counts;
    counts.tags = static_cast<std::int64_t>(tagsState_.tags.size());
    counts.peopleTagged = std::count_if(tagsState_.personTags.begin(), tagsState_.personTags.end(),
                                        [](const auto& person) { return !person.second.empty(); });
    counts.peopleWithCity = static_cast<std::int64_t>(tagsState_.cities.size());
    counts.roundCards = static_cast<std::int64_t>(tagsState_.log.size());
    // Without a date, the whole log is counted. With one, rows at exactly that time are included.
    // Repeated answers count each time, because these are rows and not people.
    counts.roundCardsSince =
        since ? std::count_if(tagsState_.log.begin(), tagsState_.log.end(),
                              [&](const TagsState::LogRow& row) { return row.at >= *since; })
              : counts.roundCards;
    return counts;
}

TagsSettings InMemoryOrbitRepository::tagsSettings() {
    std::lock_guard lock(mutex_);
    return tagsState_.settings;
}

void InMemoryOrbitRepository::setTagsSettings(const TagsSettings& settings) {
    std::lock_guard lock(mutex_);
    tagsState_.settings = settings;
}

void InMemoryOrbitRepository::seedTagThreads(const std::vector<SeedThread>& threads) {
    std::lock_guard lock(mutex_);
    // Seeding replaces all thread rows, so the ids numbered from 0 below cannot collide with rows
    // of an earlier call.
    threadRows_.clear();
    for (std::size_t position = 0; position < threads.size(); ++position) {
        const auto& seeded = threads[position];
        ThreadRow row;
        row.thread.id = "tags-demo-" + std::to_string(position);
        row.thread.name = seeded.name;
        // A thread without a date keeps last_at as a new row has it; otherwise the time is written
        // as a UTC timestamp.
        if (seeded.lastAt) row.thread.last_at = HeadStartBundle::timestamp(*seeded.lastAt, "UTC");
        row.thread.msgs_90d = seeded.msgs90d;
        // Members are stored as contact identifiers, not person ids, so they must be made by the
        // same helper that other comparisons use.
        for (const auto& id : seeded.people) row.members.push_back(contactIdentifierBody(id));
        threadRows_.push_back(std::move(row));
    }
}

}  // namespace plimsy
