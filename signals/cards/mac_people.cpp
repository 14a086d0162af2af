/*
 * Joins address-book cards with the people a phone has synced and gives one row per person, plus
 * statistics. Handles are turned into salted keys; cards that share a key and have compatible
 * first names form a group, and each phone person is attached to at most one group. rows then
 * builds a row per group, adds the placed phone people who met no card, and drops rows whose id
 * was already used. The steps run in a fixed order, because later ones index by the card positions
 * and group roots that earlier ones settled.
 */
#include "signals/cards/mac_people.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <unordered_set>

#include "people/base/unicode.h"
#include "people/handles/handle_key.h"
#include "people/headstart/group_threads.h"
#include "people/model/name_normalizer.h"

namespace plimsy::MacPeople {

namespace mac_people_detail {

// One person as the phone describes them, gathered from the mirror's records.
struct MirrorPerson {
    // Ordered, so the first key is the smallest. That key is also the person's id in the map built
    // by rows.
    std::set<std::string> keys;
    std::map<Layer, SyncPlacement> lines;
    std::set<SyncFlag::Kind> flags;
    std::optional<std::string> name;
    std::optional<std::string> fullName;
    std::optional<SyncPersonLabels> labels;

    // Either flag is enough to keep the person out of the rows.
    bool hidden() const {
        return flags.contains(SyncFlag::Kind::excluded) || flags.contains(SyncFlag::Kind::thatsMe);
    }
};

// Union-find over card positions; a group's root is its smallest position.
class CardGroups {
public:
    // Every position starts as its own root, a group of one.
    explicit CardGroups(std::size_t count) : parent_(count) { std::iota(parent_.begin(), parent_.end(), 0); }

    // The first loop climbs to the root and the second points each position on the way straight at
    // it. With parents 2 to 1 to 0, root(2) answers 0 and leaves 2 pointing at 0, so later lookups
    // are short.
    std::size_t root(std::size_t position) {
        std::size_t top = position;
        while (parent_[top] != top) top = parent_[top];
        while (parent_[position] != top) position = std::exchange(parent_[position], top);
        return top;
    }

    // The larger root is always hung under the smaller one. This keeps a group's root at its first
    // card, and rows relies on it to give the groups in the order of their first cards.
    void join(std::size_t a, std::size_t b) {
        const std::size_t ra = root(a);
        const std::size_t rb = root(b);
        if (ra == rb) return;
        if (ra < rb)
            parent_[rb] = ra;
        else
            parent_[ra] = rb;
    }

private:
    std::vector<std::size_t> parent_;
};

// ASCII text is measured by its size, which avoids the grapheme walk; other text is counted in
// graphemes, so an accented letter is one character however many bytes it takes.
std::size_t characterCount(const std::string& text) {
    return unicode::isAscii(text) ? text.size() : unicode::graphemeCount(text);
}

// Counts the starts of words, so leading, trailing or doubled spaces add nothing: "Ann  Lee" is 2.
// The range from tab to carriage return covers the ASCII line and tab characters.
std::size_t wordCount(const std::string& text) {
    if (unicode::isAscii(text)) {
        std::size_t words = 0;
        bool inWord = false;
        for (char c : text) {
            const bool space = c == ' ' || (c >= '\t' && c <= '\r');
            if (!space && !inWord) ++words;
            inWord = !space;
        }
        return words;
    }
    return unicode::splitOnWhitespace(text).size();
}

// The first colon-separated piece of a card id, empty pieces dropped.
std::string bookPiece(const std::string& id) {
    // An id without a colon is one piece, since the failed search is cut back to the end of the
    // text. Both "7:x" and "::7:x" give "7".
    std::size_t start = 0;
    while (start < id.size()) {
        const std::size_t end = std::min(id.find(':', start), id.size());
        if (end > start) return id.substr(start, end - start);
        start = end + 1;
    }
    return {};
}

// The book number of a card id, 0 to 9,999; nothing for any other id.
std::optional<std::size_t> bookNumber(const std::string& id) {
    // The sign is taken off by hand because from_chars accepts no leading plus. "+7" gives 7, "-3"
    // gives nothing, and "7a" gives nothing because the whole piece must be read.
    std::string piece = bookPiece(id);
    std::string_view digits = piece;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Eighteen digits always fit in a long long, so longer pieces are turned away before parsing.
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    if (negative) value = -value;
    // The upper bound also limits the per-book list in rows, which grows to the book number plus
    // one and so to 10,000 entries at most.
    if (value < 0 || value > 9999) return std::nullopt;
    return static_cast<std::size_t>(value);
}

// The list must not be empty, as the first card is read at once. The card with more name parts
// wins, then the longer shown name, and on a full tie the earlier card stays. "Ann Lee" with both
// parts filled beats a longer name held in one part alone.
std::size_t fullestOf(const std::vector<const MacCard*>& cards) {
    auto score = [](const MacCard& card) {
        return (card.firstName.empty() ? 0 : 1) + (card.lastName.empty() ? 0 : 1);
    };
    std::size_t best = 0;
    int bestScore = score(*cards[0]);
    std::size_t bestLength = characterCount(cards[0]->shownName());
    for (std::size_t i = 1; i < cards.size(); ++i) {
        const int s = score(*cards[i]);
        if (s < bestScore) continue;
        const std::size_t length = characterCount(cards[i]->shownName());
        if (s > bestScore || length > bestLength) {
            best = i;
            bestScore = s;
            bestLength = length;
        }
    }
    return best;
}

// The kind is read from the placement only on the business layer; MacLine itself drops a pull on a
// providers line.
MacLine lineOf(const SyncPlacement& placement) {
    return MacLine(placement.layer, placement.ring, placement.pull,
                   placement.layer == Layer::business ? placement.businessKind() : std::nullopt);
}

// Zero padding makes text order equal to date order for four-digit years, which the comparison
// with lastMsgAt in signalsOf depends on.
std::string dayText(std::int64_t dayNumber) {
    const CivilDate civil = civilFromDays(dayNumber);
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d", static_cast<long long>(civil.year), civil.month,
                  civil.day);
    return text;
}

// What the signal rows say of a set of keys.
struct KeySignals {
    // Stays empty when no key has a signal row with a day.
    std::optional<std::string> lastDay;
    std::int64_t msgs90d = 0;
    std::int64_t msgs = 0;
    std::int64_t calls = 0;
    bool textedSince = false;
};

// Sums the rows of the given keys and keeps the latest day. The keys must be distinct, or a row
// would be added twice; the callers pass sets. textedSince looks at the last message rather than
// the last activity, and a message on the cut-off day itself still counts.
template <typename Keys>
KeySignals signalsOf(const Keys& keys, const std::unordered_map<std::string, const SignalRow*>& byKey,
                     const std::string& cutOff) {
    KeySignals out;
    for (const auto& key : keys) {
        const auto found = byKey.find(key);
        if (found == byKey.end()) continue;
        const SignalRow& row = *found->second;
        if (row.lastAt && (!out.lastDay || *row.lastAt > *out.lastDay)) out.lastDay = row.lastAt;
        out.msgs90d += row.msgs90d;
        out.msgs += row.msgs;
        out.calls += row.calls;
        if (row.lastMsgAt && *row.lastMsgAt >= cutOff) out.textedSince = true;
    }
    return out;
}

// Gives nothing when none of the keys has an instant.
template <typename Keys>
std::optional<Date> lastInstantOf(const Keys& keys, const std::unordered_map<std::string, Date>& instants) {
    std::optional<Date> last;
    for (const auto& key : keys) {
        const auto found = instants.find(key);
        if (found != instants.end() && (!last || found->second > *last)) last = found->second;
    }
    return last;
}

using CrewList = std::vector<std::pair<std::string, std::string>>;  // (id, name)

// A crew reached through several keys is listed once, by id. The sort is stable, so crews with
// equal names keep the order in which the ascending keys met them and the result does not vary
// between runs.
template <typename Keys>
CrewList crewsOf(const Keys& keysAscending, const std::unordered_map<std::string, CrewList>& crewsByKey) {
    CrewList crews;
    std::unordered_set<std::string> seen;
    for (const auto& key : keysAscending) {
        const auto found = crewsByKey.find(key);
        if (found == crewsByKey.end()) continue;
        for (const auto& crew : found->second)
            if (seen.insert(crew.first).second) crews.push_back(crew);
    }
    std::ranges::stable_sort(crews, [](const auto& a, const auto& b) {
        return unicode::localizedStandardCompare(a.second, b.second) < 0;
    });
    return crews;
}

// Runs the thread join just for its count of same-name resolutions. Member handles are salted in
// the same way as the cards' handles so that the two can be compared, and cardKeys must be
// parallel to cards.
std::int64_t sameNameResolutions(const std::vector<MacCard>& cards,
                                 const std::vector<std::vector<std::string>>& cardKeys,
                                 const std::vector<MacGroupThread>& threads, const std::string& salt) {
    if (threads.empty()) return 0;
    std::vector<HeadStartBundle::Thread> bundleThreads;
    std::unordered_set<std::string> memberKeys;
    for (const auto& thread : threads) {
        HeadStartBundle::Thread out;
        out.id = thread.guid;
        out.name = thread.name;
        for (const auto& member : thread.members) {
            out.members.push_back(HandleKey::key(salt, member));
            memberKeys.insert(out.members.back());
        }
        out.msgs_90d = thread.msgs90d;
        bundleThreads.push_back(std::move(out));
    }
    std::vector<ThreadJoinCard> joinCards;
    // A card with no key among the thread members is left out, so the join sees just the cards
    // that occur in a thread.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (std::ranges::none_of(cardKeys[i],
                                 [&](const std::string& key) { return memberKeys.contains(key); }))
            continue;
        ThreadJoinCard card;
        card.id = cards[i].id;
        // The kind is told from the text alone: a handle with an at sign is an email, any other a
        // phone.
        for (const auto& handle : cards[i].handles)
            card.handles.push_back(
                {handle.find('@') != std::string::npos ? HandleKind::email : HandleKind::phone, handle});
        card.fullNameKey = NameNormalizer::fullNameKey(cards[i].firstName, cards[i].lastName);
        joinCards.push_back(std::move(card));
    }
    return ThreadJoinReasons::total(HeadStartJoin::threads(bundleThreads, salt, joinCards, {}))
        .resolvedSameName;
}

}  // namespace mac_people_detail

// The list must not be empty. The result refers into the caller's vector, so it must not outlive
// that vector. The pointers keep the order of the cards, which makes the position found valid for
// both.
const MacCard& fullest(const std::vector<MacCard>& cards) {
    std::vector<const MacCard*> pointers;
    pointers.reserve(cards.size());
    for (const auto& card : cards) pointers.push_back(&card);
    return cards[mac_people_detail::fullestOf(pointers)];
}

// The phone's keys and the signal rows are matched against keys made here from `salt`, so they
// must have been made with the same salt to meet. Without a mirror the phone steps find nobody,
// and each group of cards still gets a row.
Joined rows(const std::vector<MacCard>& cards, const std::string& salt,
            const std::optional<SyncMirror>& mirror, const std::vector<SignalRow>& signals,
            const std::vector<MacGroupThread>& threads, const std::unordered_map<std::string, Date>& instants,
            Date now) {
    using namespace mac_people_detail;
    Joined out;
    MacPeopleStats& stats = out.stats;
    const std::size_t count = cards.size();

    // 1. Card counts.
    stats.cards = static_cast<std::int64_t>(count);
    for (const auto& card : cards) {
        if (card.city.empty()) ++stats.cardsWithNoCity;
        if (const auto book = bookNumber(card.id)) {
            // Books without cards before this one get a zero: if the first id names book 2, the
            // list becomes 0, 0, 1.
            if (stats.cardsPerBook.size() <= *book) stats.cardsPerBook.resize(*book + 1, 0);
            ++stats.cardsPerBook[*book];
        }
    }

    // 2. Keys and folded first names.
    std::vector<std::vector<std::string>> cardKeys(count);
    std::vector<std::string> foldedFirst(count);
    for (std::size_t i = 0; i < count; ++i) {
        auto& keys = cardKeys[i];
        keys.reserve(cards[i].handles.size());
        for (const auto& handle : cards[i].handles) keys.push_back(HandleKey::key(salt, handle));
        // Sorted first because unique removes neighbours only. With each key once per card, a
        // holder list of two or more in the next step means two different cards.
        std::ranges::sort(keys);
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        foldedFirst[i] = MacPersonRow::fold(unicode::trimWhitespace(cards[i].firstName));
    }

    // 3. Card groups.
    CardGroups groups(count);
    std::unordered_map<std::string, std::vector<std::size_t>> holders;
    for (std::size_t i = 0; i < count; ++i) {
        if (cardKeys[i].empty()) {
            ++stats.cardsWithoutHandles;
            continue;
        }
        // Each card is compared with every earlier holder of the key, not just the last. For Ann,
        // Bob and Ann on one key, card 2 joins card 0 while Bob stays apart. A blank first name is
        // compatible with any name.
        for (const auto& key : cardKeys[i]) {
            auto& list = holders[key];
            for (std::size_t earlier : list)
                if (foldedFirst[i].empty() || foldedFirst[earlier].empty() ||
                    foldedFirst[i] == foldedFirst[earlier])
                    groups.join(earlier, i);
            list.push_back(i);
        }
    }

    // 4. Keys held under two or more first names.
    std::unordered_set<std::size_t> sharing;
    // Measured against the first holder's folded name. A blank name counts as a name of its own
    // here, so a key held by a blank card and an Ann card is counted although step 3 joined the
    // two. The set counts a card once even when it shares several keys.
    for (const auto& [key, list] : holders) {
        if (list.size() < 2) continue;
        const std::string& first = foldedFirst[list.front()];
        if (std::ranges::all_of(list, [&](std::size_t i) { return foldedFirst[i] == first; })) continue;
        ++stats.sharedHandles;
        sharing.insert(list.begin(), list.end());
    }
    stats.cardsSharingAHandle = static_cast<std::int64_t>(sharing.size());

    // 5. The thread join's same-name resolutions.
    stats.sameNameDuplicates = sameNameResolutions(cards, cardKeys, threads, salt);

    // 6. Groups, by root.
    std::vector<std::vector<std::size_t>> members(count);
    // Must follow all joins, since a root may still change before. Slots that are not roots stay
    // empty, and a card without keys belongs to no group and so gets no row.
    for (std::size_t i = 0; i < count; ++i)
        if (!cardKeys[i].empty()) members[groups.root(i)].push_back(i);

    // 7. Phone people.
    std::map<std::string, MirrorPerson> phonePeople;
    std::map<std::string, SyncCrew> crewsView;
    std::set<std::string> phoneKeys;
    if (mirror) {
        // Records belong to the same person when their smallest key is the same; sharing some
        // other key does not merge them. A record with keys b and c and one with b and d give
        // person b with all three keys. The pointer stays good while more people are added,
        // because map nodes do not move.
        auto personFor = [&phonePeople](const std::vector<std::string>& keys) -> MirrorPerson* {
            if (keys.empty()) return nullptr;
            MirrorPerson& person = phonePeople[*std::ranges::min_element(keys)];
            person.keys.insert(keys.begin(), keys.end());
            return &person;
        };
        // Keeps one placement per layer, the one acted on last. When the times are equal, the
        // record visited later replaces the earlier.
        for (const auto& [id, placement] : mirror->macView()) {
            MirrorPerson* person = personFor(placement.keys);
            if (!person) continue;
            auto found = person->lines.find(placement.layer);
            if (found == person->lines.end())
                person->lines.emplace(placement.layer, placement);
            else if (!(found->second.actedAt > placement.actedAt))
                found->second = placement;
        }
        for (const auto& [id, flag] : mirror->flags)
            if (MirrorPerson* person = personFor(flag.keys)) person->flags.insert(flag.kind);
        // A later record for the same person replaces both the first name and the full name, so
        // the two always come from one record.
        for (const auto& [id, name] : mirror->names) {
            if (MirrorPerson* person = personFor(name.keys)) {
                person->name = name.firstName;
                person->fullName = name.fullName;
            }
        }
        for (const auto& [id, labels] : mirror->macLabelsView())
            if (MirrorPerson* person = personFor(labels.keys)) person->labels = labels;
        crewsView = mirror->macCrewsView();
        phoneKeys = mirror->phoneKeyIndex();
    }

    // 8. Key to the roots of the groups holding it.
    std::unordered_map<std::string, std::vector<std::size_t>> keyGroups;
    for (std::size_t root = 0; root < count; ++root) {
        for (std::size_t position : members[root])
            for (const auto& key : cardKeys[position]) {
                auto& roots = keyGroups[key];
                if (std::ranges::find(roots, root) == roots.end()) roots.push_back(root);
            }
    }

    // 9. Phone person to card group.
    std::unordered_map<std::size_t, std::vector<std::string>> assigned;
    // The group sharing the most keys wins, and a first name matching the phone's decides between
    // equal counts. If groups 0 and 4 share one key each with Bob and only group 4 has a Bob,
    // group 4 is chosen; if group 0 shares two keys, it wins whatever its names. A person who
    // shares no key is left for step 13.
    for (const auto& [id, person] : phonePeople) {
        std::map<std::size_t, std::int64_t> counted;
        for (const auto& key : person.keys) {
            const auto found = keyGroups.find(key);
            if (found == keyGroups.end()) continue;
            for (std::size_t root : found->second) ++counted[root];
        }
        if (counted.empty()) continue;
        const std::string wanted =
            person.name ? MacPersonRow::fold(unicode::trimWhitespace(*person.name)) : std::string();
        // A person without a name matches no group, not even one whose cards have no first name.
        auto nameMatches = [&](std::size_t root) {
            if (wanted.empty()) return false;
            return std::ranges::any_of(members[root], [&](std::size_t position) {
                return MacPersonRow::fold(cards[position].firstName) == wanted;
            });
        };
        std::size_t chosen = counted.begin()->first;
        std::int64_t chosenCount = counted.begin()->second;
        bool chosenMatches = nameMatches(chosen);
        for (auto it = std::next(counted.begin()); it != counted.end(); ++it) {
            if (it->second < chosenCount) continue;
            const bool matches = nameMatches(it->first);
            // Roots come in ascending order, so the smaller root stays on a full tie.
            if (it->second > chosenCount || (matches && !chosenMatches)) {
                chosen = it->first;
                chosenCount = it->second;
                chosenMatches = matches;
            }
        }
        assigned[chosen].push_back(id);
    }

    // 10. Crews by member key.
    std::unordered_map<std::string, CrewList> crewsByKey;
    {
        // Sorting by name and then id gives every key's crew list a fixed order, which crewsOf
        // passes on for crews whose names compare equal.
        std::vector<const SyncCrew*> sorted;
        for (const auto& [id, crew] : crewsView) sorted.push_back(&crew);
        std::ranges::stable_sort(sorted, [](const SyncCrew* a, const SyncCrew* b) {
            return a->name != b->name ? a->name < b->name : a->id < b->id;
        });
        for (const SyncCrew* crew : sorted)
            for (const auto& key : crew->members) crewsByKey[key].emplace_back(crew->id, crew->name);
    }

    // 11. Shared inputs.
    const std::function<std::string(const std::string&)> salted = [&salt](const std::string& handle) {
        return HandleKey::key(salt, handle);
    };
    const MacPersonDetails::Index index(mirror ? &*mirror : nullptr, signals, threads, salted);
    std::unordered_map<std::string, const SignalRow*> signalByKey;
    signalByKey.reserve(signals.size());
    // If two rows have the same key, the later one is used. The pointers refer into `signals`,
    // which must stay unchanged until the rows are built.
    for (const auto& row : signals) signalByKey[row.h] = &row;
    // 31,536,000 is 365 times 86,400, so the cut-off is 365 days back and not the same calendar
    // day a year ago. On 2024-03-05 it is 2023-03-06, because a leap day lies between.
    const std::string cutOff = dayText(utcDayNumber(now.adding(-31'536'000.0)));

    struct Totals {
        std::int64_t msgs = 0;
        std::int64_t calls = 0;
        std::optional<Date> last;
    };
    // Held by row id, and the first row with an id sets the entry. Step 14 also keeps the first
    // row of an id, so the totals belong to the row that stays.
    std::unordered_map<std::string, Totals> totals;
    std::unordered_set<std::string> matchedIDs;
    // Answers the labels of the first id that has any; labels of several people are not merged.
    auto labelsOf = [&phonePeople](const std::vector<std::string>& ids) -> const SyncPersonLabels* {
        for (const auto& id : ids)
            if (const auto& labels = phonePeople.at(id).labels) return &*labels;
        return nullptr;
    };

    // 12. One row per card group.
    for (std::size_t root = 0; root < count; ++root) {
        const auto& group = members[root];
        if (group.empty()) continue;
        std::set<std::string> cardKeySet;
        for (std::size_t position : group)
            cardKeySet.insert(cardKeys[position].begin(), cardKeys[position].end());
        // Static so that the reference below has something lasting to bind to when no phone person
        // was assigned.
        static const std::vector<std::string> noIDs;
        const auto assignedHere = assigned.find(root);
        const std::vector<std::string>& matched =
            assignedHere == assigned.end() ? noIDs : assignedHere->second;
        // Noted before the check for hidden groups. Otherwise a person attached to a hidden group
        // would come up again in step 13, as a phone-only row or as a second hidden count.
        matchedIDs.insert(matched.begin(), matched.end());

        std::set<SyncFlag::Kind> flags;
        std::map<Layer, SyncPlacement> placements;
        std::optional<std::vector<std::string>> chosenKeys;
        for (const auto& id : matched) {
            const MirrorPerson& person = phonePeople.at(id);
            flags.insert(person.flags.begin(), person.flags.end());
            // The newest placement per layer wins across all the matched people. Unlike step 7,
            // equal times keep the one already found, which is that of the smaller id.
            for (const auto& [layer, placement] : person.lines) {
                auto found = placements.find(layer);
                if (found == placements.end())
                    placements.emplace(layer, placement);
                else if (placement.actedAt > found->second.actedAt)
                    found->second = placement;
            }
        }
        // The row takes the keys of the first matched person who has a placement, and failing that
        // of the first matched person. Keys of several people are not mixed.
        for (const auto& id : matched) {
            if (!phonePeople.at(id).lines.empty()) {
                const auto& keys = phonePeople.at(id).keys;
                chosenKeys.emplace(keys.begin(), keys.end());
                break;
            }
        }
        if (!chosenKeys && !matched.empty()) {
            const auto& keys = phonePeople.at(matched.front()).keys;
            chosenKeys.emplace(keys.begin(), keys.end());
        }
        // The flags of all matched people were pooled, so one hidden person hides the whole group.
        if (flags.contains(SyncFlag::Kind::excluded) || flags.contains(SyncFlag::Kind::thatsMe)) {
            ++stats.hidden;
            continue;
        }

        // A set, so a key known to both the cards and the phone adds its signals once.
        std::set<std::string> allKeys = cardKeySet;
        for (const auto& id : matched)
            allKeys.insert(phonePeople.at(id).keys.begin(), phonePeople.at(id).keys.end());
        const KeySignals keySignals = signalsOf(allKeys, signalByKey, cutOff);

        std::vector<const MacCard*> groupCards;
        groupCards.reserve(group.size());
        for (std::size_t position : group) groupCards.push_back(&cards[position]);
        const MacCard& best = *groupCards[fullestOf(groupCards)];
        const std::string bestShown = best.shownName();

        std::string name = bestShown;
        const std::string* fuller = nullptr;
        std::size_t fullerWords = 0;
        // Looks for the phone name with the most words, the first one on a tie. It replaces the
        // card's name only when it has strictly more: "Ann Lee" replaces "Ann", but "Anna Lee"
        // leaves "Ann Lee" as it is.
        for (const auto& id : matched) {
            const auto& fullName = phonePeople.at(id).fullName;
            if (!fullName) continue;
            const std::size_t words = wordCount(*fullName);
            if (!fuller || words > fullerWords) {
                fuller = &*fullName;
                fullerWords = words;
            }
        }
        if (fuller && fullerWords > wordCount(bestShown)) {
            name = *fuller;
            ++stats.namedFromTheIPhone;
        }
        if (name.empty()) name = "No name";

        MacPersonRow::Made made;
        made.name = std::move(name);
        made.firstName = best.firstName.empty() ? bestShown : best.firstName;
        // Company and city each come from the first card in the group that has one, which need not
        // be the card that gave the name.
        for (const MacCard* card : groupCards)
            if (!card->company.empty()) {
                made.company = card->company;
                break;
            }
        for (const MacCard* card : groupCards)
            if (!card->city.empty()) {
                made.city = card->city;
                break;
            }
        const SyncPersonLabels* labels = labelsOf(matched);
        if (labels) {
            made.phoneCity = labels->city;
            made.tags = labels->tags;
        }
        for (auto& [crewID, crewName] : crewsOf(allKeys, crewsByKey)) {
            made.crewIDs.push_back(crewID);
            made.crews.push_back(crewName);
        }
        if (chosenKeys) {
            made.keys = *chosenKeys;
        } else {
            // Keys shared with another group are avoided because the first key becomes the row's
            // id. Groups with keys a, b and a, c would both get the id a, and step 14 would drop
            // the second; without the shared key they get b and c. When every key is shared, all
            // of them are kept.
            for (const auto& key : cardKeySet)
                if (keyGroups.at(key).size() < 2) made.keys.push_back(key);
            if (made.keys.empty()) made.keys.assign(cardKeySet.begin(), cardKeySet.end());
        }
        made.id = made.keys.empty() ? std::string() : made.keys.front();
        made.source = MacPersonRow::Source::mac;
        for (const auto& [layer, placement] : placements) made.lines.push_back(lineOf(placement));
        made.deferred = flags.contains(SyncFlag::Kind::deferred);
        made.lastDay = keySignals.lastDay;
        made.msgs90d = keySignals.msgs90d;

        MacPersonRow row(std::move(made));
        row.details = MacPersonDetails::ofHeld(groupCards, allKeys, index, salted);
        // Tests the row's own keys, not the wider set used for signals and details. Without a
        // mirror the phone's key set is empty and the answer is false.
        row.onIPhone =
            std::ranges::any_of(row.keys, [&](const std::string& key) { return phoneKeys.contains(key); });
        // The earliest creation time in the group counts; cards without one are passed over.
        for (const MacCard* card : groupCards)
            if (card->createdAt && (!row.addedAt || *card->createdAt < *row.addedAt))
                row.addedAt = card->createdAt;
        if (labels && labels->context) row.setContext(labels->context);
        // Uses row.id because `made` has been moved from by now.
        if (!totals.contains(row.id))
            totals.emplace(row.id,
                           Totals{keySignals.msgs, keySignals.calls, lastInstantOf(allKeys, instants)});

        if (keySignals.textedSince) ++stats.textedThisYear;
        std::set<std::string> books;
        for (const MacCard* card : groupCards) books.insert(bookPiece(card->id));
        if (books.size() >= 2) ++stats.peopleInSeveralSources;
        // Looks at the first card with a shown name and stops there. With "Ann" before "Ann Lee"
        // the person is counted; with the fuller card first they are not.
        for (const MacCard* card : groupCards) {
            const std::string shown = card->shownName();
            if (shown.empty()) continue;
            if (shown != bestShown) ++stats.namedFromAShortCopy;
            break;
        }
        out.rows.push_back(std::move(row));
    }
    // Taken before the phone-only rows are added and before repeated ids are dropped.
    stats.macPeople = static_cast<std::int64_t>(out.rows.size());

    // 13. Phone people who met no card.
    const std::size_t firstPhoneOnly = out.rows.size();
    for (const auto& [id, person] : phonePeople) {
        // A phone person without a placement gets no row, and is not counted as hidden either.
        if (matchedIDs.contains(id) || person.lines.empty()) continue;
        if (person.hidden()) {
            ++stats.hidden;
            continue;
        }
        MacPersonRow::Made made;
        made.keys.assign(person.keys.begin(), person.keys.end());
        // The same as the smallest of the person's keys, in line with the ids of the card rows.
        made.id = id;
        made.name = person.fullName ? *person.fullName : person.name.value_or("");
        if (made.name.empty()) made.name = "No name";
        made.firstName = person.name && !person.name->empty() ? *person.name : "No name";
        if (person.labels) {
            made.phoneCity = person.labels->city;
            made.tags = person.labels->tags;
        }
        for (auto& [crewID, crewName] : crewsOf(person.keys, crewsByKey)) {
            made.crewIDs.push_back(crewID);
            made.crews.push_back(crewName);
        }
        for (const auto& [layer, placement] : person.lines) made.lines.push_back(lineOf(placement));
        made.deferred = person.flags.contains(SyncFlag::Kind::deferred);
        const KeySignals keySignals = signalsOf(person.keys, signalByKey, cutOff);
        made.lastDay = keySignals.lastDay;
        made.msgs90d = keySignals.msgs90d;
        made.source = MacPersonRow::Source::phoneOnly;
        MacPersonRow row(std::move(made));
        row.onIPhone = true;
        if (person.labels && person.labels->context) row.setContext(person.labels->context);
        if (!totals.contains(row.id))
            totals.emplace(row.id,
                           Totals{keySignals.msgs, keySignals.calls, lastInstantOf(person.keys, instants)});
        ++stats.phoneOnly;
        out.rows.push_back(std::move(row));
    }

    // 14. Final pass.
    std::vector<MacPersonRow> kept;
    kept.reserve(out.rows.size());
    std::unordered_set<std::string> seen;
    // Card rows come first, so when a phone-only row has the same id the card row is kept. The
    // placed count covers kept rows only, while the phone-only count of step 13 was taken before
    // this pass.
    for (std::size_t i = 0; i < out.rows.size(); ++i) {
        MacPersonRow& row = out.rows[i];
        if (i >= firstPhoneOnly)
            row.details =
                MacPersonDetails::ofHeld({}, std::set<std::string>(row.keys.begin(), row.keys.end()), index);
        if (!seen.insert(row.id).second) continue;
        if (const auto found = totals.find(row.id); found != totals.end()) {
            row.msgsTotal = found->second.msgs;
            row.callsTotal = found->second.calls;
            row.lastAt = found->second.last;
        }
        if (!row.isUnplaced()) ++stats.placed;
        // Moved last, as the row is still read for its id, totals and placement above.
        kept.push_back(std::move(row));
    }
    out.rows = std::move(kept);
    return out;
}

}  // namespace plimsy::MacPeople
