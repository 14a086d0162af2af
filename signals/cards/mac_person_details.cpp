/*
 * Merges one person's cards with what is known under that person's salted keys. The index is built
 * first, once, from the mirror, the signal rows and the group threads; each person's details are
 * then read out of it by key, so no source is scanned again per person. The choice of the number
 * to text works later on the finished details alone, pairing each phone with its label and history
 * by position.
 */
#include "signals/cards/mac_person_details.h"

#include <algorithm>
#include <unordered_set>

#include "people/base/unicode.h"
#include "people/handles/dial_string.h"
#include "people/handles/handle_key.h"
#include "people/handles/handle_normalizer.h"
#include "people/mirror/sync_mirror.h"
#include "signals/reading/group_threads.h"
#include "signals/reading/signal_rows.h"

namespace plimsy {

namespace {

// A name that is present wins even when it is empty. Threads without members are skipped by the
// index, so "0 people" does not arise.
std::string groupTitle(const MacGroupThread& thread) {
    if (thread.name) return *thread.name;
    if (thread.members.size() == 1) return "1 person";
    return std::to_string(thread.members.size()) + " people";
}

// Fallback identity for a phone that yields no handle key, so that two spellings with the same
// digits still count as one number.
std::string numericCharacters(std::string_view text) {
    std::u32string kept;
    for (char32_t c : unicode::toScalars(text)) {
        if (unicode::hasNumericType(c)) kept.push_back(c);
    }
    return unicode::fromScalars(kept);
}

// The keying form of a number: its normal form, else its dialable part.
std::optional<std::string> keyingForm(const std::string& phone) {
    // An empty key counts as no key at either step; otherwise unrelated numbers that reduce to
    // nothing would look up the same history.
    if (auto normal = HandleNormalizer::normalize(phone, HandleKind::phone)) {
        auto key = HandleKey::normalize(normal->value);
        if (key && !key->empty()) return key;
    }
    auto key = HandleKey::normalize(DialString::dialablePart(phone));
    if (key && !key->empty()) return key;
    return std::nullopt;
}

}  // namespace

// A last message day that does not parse falls through to the last contact day, just as a missing
// one does.
std::optional<DayNumber> MacNumberHistory::day() const {
    if (msgs <= 0) return std::nullopt;
    if (lastMsgAt) {
        if (auto day = DayNumber::fromIso(*lastMsgAt)) return day;
    }
    if (lastAt) return DayNumber::fromIso(*lastAt);
    return std::nullopt;
}

// A null mirror leaves the photo map empty; totals, histories and groups are still built.
MacPersonDetails::Index::Index(const SyncMirror* mirror, const std::vector<SignalRow>& signals,
                               const std::vector<MacGroupThread>& threads,
                               const std::function<std::string(const std::string&)>& key) {
    if (mirror) {
        std::vector<const SyncName*> records;
        for (const auto& [id, name] : mirror->names) records.push_back(&name);
        // Oldest first, because the loop below overwrites: the latest record with a photo ends up
        // holding the key.
        std::stable_sort(records.begin(), records.end(),
                         [](const SyncName* a, const SyncName* b) { return a->actedAt < b->actedAt; });
        for (const SyncName* record : records) {
            // Skipped rather than stored, so a newer record without a photo does not erase an
            // older one's.
            if (!record->photo || record->photo->empty()) continue;
            for (const auto& k : record->keys) phonePhoto[k] = *record->photo;
        }
    }
    for (const auto& row : signals) {
        // Totals add up while the history is replaced: rows of 3, 5 and 0 messages for one key
        // give a total of 8 and a history of 5, since the empty row is not allowed to overwrite
        // it.
        total[row.h] += row.msgs;
        if (row.msgs >= 1) number[row.h] = MacNumberHistory{row.msgs, row.msgsMe, row.lastAt, row.lastMsgAt};
    }
    for (const auto& thread : threads) {
        if (thread.members.empty()) continue;
        // Microseconds become fractional seconds here: 1,500,000 gives 1.5.
        MacPersonGroup group{thread.chatRowID, groupTitle(thread),
                             static_cast<std::int64_t>(thread.members.size()),
                             thread.lastAt ? std::optional(Date::sinceReferenceDate(
                                                 static_cast<double>(thread.lastAt->micros) / 1000000.0))
                                           : std::nullopt};
        // Removes repeats of the same handle only. Two different handles can still give one key
        // and file the group twice under it; the reader drops such repeats by chat id.
        std::set<std::string> distinct(thread.members.begin(), thread.members.end());
        for (const auto& handle : distinct) groups[key(handle)].push_back(group);
    }
}

MacPersonDetails MacPersonDetails::of(const std::vector<MacCard>& cards, const std::set<std::string>& keys,
                                      const Index& index,
                                      const std::function<std::string(const std::string&)>& salted) {
    // The pointers lead into the caller's cards and are used only during this call; the details
    // returned hold their own copies.
    std::vector<const MacCard*> pointers;
    pointers.reserve(cards.size());
    for (const auto& card : cards) pointers.push_back(&card);
    return ofHeld(pointers, keys, index, salted);
}

MacPersonDetails MacPersonDetails::ofHeld(const std::vector<const MacCard*>& cardList,
                                          const std::set<std::string>& keys, const Index& index,
                                          const std::function<std::string(const std::string&)>& salted) {
    // Card order matters: the first card to mention a number or address decides its spelling and
    // label, and its place in the list. The pointers must not be null.
    MacPersonDetails details;
    std::unordered_set<std::string> seenPhones;
    std::unordered_set<std::string> seenEmails;
    for (const MacCard* each : cardList) {
        const MacCard& card = *each;
        for (std::size_t j = 0; j < card.phones.size(); ++j) {
            const std::string& phone = card.phones[j];
            std::string dialable = DialString::dialablePart(phone);
            // The comparison uses the key of the dialable part, while the list keeps the text as
            // the card has it.
            std::string dedupe = HandleKey::normalize(dialable).value_or(numericCharacters(dialable));
            if (!seenPhones.insert(dedupe).second) continue;
            details.phones.push_back(phone);
            details.phoneLabels.push_back(card.phoneLabel(j));
            std::optional<MacNumberHistory> history;
            // Calling an empty std::function throws, hence the test before any key is salted.
            if (salted) {
                if (auto k = keyingForm(phone)) {
                    auto found = index.number.find(salted(*k));
                    if (found != index.number.end()) history = found->second;
                }
            }
            // Pushed even when nothing was found, because phones, labels and histories are matched
            // by position.
            details.phoneHistory.push_back(history);
        }
        for (const auto& email : card.emails) {
            // Lower case serves the comparison only; the first spelling is what is listed.
            if (seenEmails.insert(unicode::lowercased(email)).second) details.emails.push_back(email);
        }
    }
    // std::set keeps the keys in ascending text order.
    for (const auto& key : keys) {
        // The first key in order that has a phone photo wins, and card thumbnails are consulted
        // only if none has.
        auto found = index.phonePhoto.find(key);
        if (found != index.phonePhoto.end()) {
            details.photo = found->second;
            details.photoFrom = MacPhotoSource::iPhone;
            break;
        }
    }
    if (!details.photo) {
        for (const MacCard* card : cardList) {
            if (card->thumbnail) {
                details.photo = card->thumbnail;
                details.photoFrom = MacPhotoSource::mac;
                break;
            }
        }
    }
    // One chat is filed under each member's key, so a person who is in it with both a number and
    // an address would get it twice without this set.
    std::set<std::int64_t> taken;
    for (const auto& key : keys) {
        if (auto total = index.total.find(key); total != index.total.end())
            details.msgsTotal += total->second;
        auto found = index.groups.find(key);
        if (found == index.groups.end()) continue;
        for (const auto& group : found->second) {
            if (taken.insert(group.id).second) details.groups.push_back(group);
        }
    }
    std::stable_sort(details.groups.begin(), details.groups.end(),
                     [](const MacPersonGroup& a, const MacPersonGroup& b) {
                         // Groups without a date go last. Equal dates, or two missing ones, are
                         // settled by title, which keeps the ordering consistent for the sort.
                         if (a.lastAt != b.lastAt) {
                             if (!a.lastAt) return false;
                             if (!b.lastAt) return true;
                             return *a.lastAt > *b.lastAt;
                         }
                         return unicode::localizedStandardCompare(a.title, b.title) < 0;
                     });
    return details;
}

// Only phones are offered as candidates, so the e-mail addresses on the cards play no part here.
std::optional<AddressChoice> MacPersonDetails::messageChoice() const {
    std::vector<ReachHandle> candidates;
    for (std::size_t i = 0; i < phones.size(); ++i) {
        candidates.push_back(
            {ReachHandle::Kind::phone, i < phoneLabels.size() ? phoneLabels[i] : std::nullopt, phones[i]});
    }
    auto history = [this](const ReachHandle& handle) -> std::optional<MacNumberHistory> {
        // Finds the phone by its text. A value that is not listed gives the position past the end,
        // which the bounds test turns into no history.
        auto position =
            static_cast<std::size_t>(std::find(phones.begin(), phones.end(), handle.value) - phones.begin());
        return position < phoneHistory.size() ? phoneHistory[position] : std::nullopt;
    };
    // Three answers are constant; the day, the count and the two-way test come from the number's
    // history. These functions refer to the local lookup, so the evidence must not outlive this
    // call.
    MessageAddress::Evidence evidence{
        [](const ReachHandle&) { return false; },
        [](const ReachHandle&) { return std::optional<Date>(); },
        [&](const ReachHandle& h) {
            auto found = history(h);
            return found ? found->day() : std::nullopt;
        },
        [&](const ReachHandle& h) {
            auto found = history(h);
            return found ? std::optional<std::int64_t>(found->msgs) : std::nullopt;
        },
        [](const ReachHandle&) { return true; },
        [&](const ReachHandle& h) {
            auto found = history(h);
            return found && found->twoWay();
        },
    };
    return MessageAddress::choose(candidates, evidence);
}

std::optional<std::string> MacPersonDetails::preferredPhone() const {
    auto choice = messageChoice();
    if (!choice || choice->rule == AddressChoice::Rule::email) return std::nullopt;
    // The choice carries an address, not the card's spelling, so each phone is converted the same
    // way until one gives that address.
    for (const auto& phone : phones) {
        auto address = MessageAddress::address({ReachHandle::Kind::phone, std::nullopt, phone});
        if (address && *address == choice->address) return phone;
    }
    return std::nullopt;
}

}  // namespace plimsy
