/*
 * Matches the members of group threads to person cards and, separately, orders group threads and
 * writes their line of names. The join turns the cards' handles and the own handles into salted
 * keys and looks each thread member up by key, so the members must be keys made with the same
 * salt. Each member adds to exactly one reason counter, while a person is listed once per thread.
 * The ordering compares field by field and keeps one collator per thread of execution.
 */
#include "people/headstart/group_threads.h"

#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "people/crews/crew_naming.h"
#include "people/handles/handle_key.h"

namespace plimsy {

// MARK: thread join

namespace {

std::optional<std::string> keyOf(const NormalizedHandle& handle, const std::string& salt) {
    auto normal = HandleKey::normalize(handle.value);
    if (!normal) return std::nullopt;
    return HandleKey::key(salt, *normal);
}

// Among person cards of one full name: shown first, then the lower rank (absent last), then
// the smaller id.
bool preferred(const ThreadJoinCard& a, const ThreadJoinCard& b) {
    bool shownA = a.standing == ThreadJoinCard::Standing::shown;
    bool shownB = b.standing == ThreadJoinCard::Standing::shown;
    if (shownA != shownB) return shownA;
    // An absent rank becomes the largest integer, so a rank of 5 comes before it; two absent ranks
    // fall through to the id.
    auto rankA = a.rank.value_or(std::numeric_limits<std::int64_t>::max());
    auto rankB = b.rank.value_or(std::numeric_limits<std::int64_t>::max());
    if (rankA != rankB) return rankA < rankB;
    return a.id < b.id;
}

}  // namespace

std::vector<JoinedThread> HeadStartJoin::threads(const std::vector<HeadStartBundle::Thread>& threads,
                                                 const std::string& salt,
                                                 const std::vector<ThreadJoinCard>& cards,
                                                 const std::set<NormalizedHandle>& own) {
    std::unordered_set<std::string> ownKeys;
    for (const auto& handle : own) {
        if (auto key = keyOf(handle, salt)) ownKeys.insert(std::move(*key));
    }
    // Key to the cards that carry it, in input order, each card once.
    std::unordered_map<std::string, std::vector<const ThreadJoinCard*>> index;
    // The index holds pointers into cards, so cards must stay unchanged until the join is done.
    for (const auto& card : cards) {
        for (const auto& handle : card.handles) {
            auto key = keyOf(handle, salt);
            if (!key) continue;
            auto& entry = index[*key];
            // Cards are walked one at a time, so a second handle of this card with the same key
            // finds the card last in the entry; looking at back is enough.
            if (entry.empty() || entry.back() != &card) entry.push_back(&card);
        }
    }

    std::vector<JoinedThread> joined;
    joined.reserve(threads.size());
    for (const auto& thread : threads) {
        JoinedThread out;
        out.thread = thread;
        ThreadJoinReasons& reasons = out.reasons;
        for (const auto& member : thread.members) {
            // Own keys go first: a member that is an own handle is not matched even when a card
            // carries it as well.
            if (ownKeys.count(member)) {
                ++reasons.membersOwnHandle;
                continue;
            }
            const ThreadJoinCard* person = nullptr;
            auto found = index.find(member);
            if (found == index.end()) {
                ++reasons.noCard;
            } else if (found->second.size() == 1) {
                // A lone card matches with any standing but membersOwn; isPerson is asked only
                // where several cards compete.
                const ThreadJoinCard* only = found->second.front();
                if (only->standing == ThreadJoinCard::Standing::membersOwn) {
                    ++reasons.membersOwnHandle;
                } else {
                    ++reasons.matched;
                    person = only;
                }
            } else {
                std::vector<const ThreadJoinCard*> people;
                bool anyOwn = false;
                for (const auto* card : found->second) {
                    if (card->isPerson()) people.push_back(card);
                    if (card->standing == ThreadJoinCard::Standing::membersOwn) anyOwn = true;
                }
                if (people.size() == 1) {
                    ++reasons.resolvedOnePerson;
                    person = people.front();
                } else if (people.size() >= 2) {
                    bool sameName =
                        std::all_of(people.begin(), people.end(), [&](const ThreadJoinCard* card) {
                            // all_of begins with the front card, so a front card without a name
                            // key ends the test before that key is dereferenced.
                            return card->fullNameKey && *card->fullNameKey == *people.front()->fullNameKey;
                        });
                    if (sameName) {
                        ++reasons.resolvedSameName;
                        person = *std::min_element(people.begin(), people.end(),
                                                   [](const ThreadJoinCard* a, const ThreadJoinCard* b) {
                                                       return preferred(*a, *b);
                                                   });
                    } else {
                        ++reasons.onTwoOrMoreCards;
                    }
                } else if (anyOwn) {
                    ++reasons.membersOwnHandle;
                } else {
                    ++reasons.onTwoOrMoreCards;
                }
            }
            // Two keys of one person count twice in reasons but give one id, placed at the first
            // match.
            if (person && std::find(out.people.begin(), out.people.end(), person->id) == out.people.end())
                out.people.push_back(person->id);
        }
        out.unmatched = reasons.unmatched();
        joined.push_back(std::move(out));
    }
    return joined;
}

std::vector<JoinedThread> HeadStartJoin::threads(
    const std::vector<HeadStartBundle::Thread>& threads, const std::string& salt,
    const std::vector<std::pair<std::string, std::vector<NormalizedHandle>>>& people,
    const std::set<NormalizedHandle>& own) {
    std::vector<ThreadJoinCard> cards;
    cards.reserve(people.size());
    // Only id and handles are set; the card's other fields keep their defaults, and the join goes
    // by those when people share a key.
    for (const auto& [id, handles] : people) {
        ThreadJoinCard card;
        card.id = id;
        card.handles = handles;
        cards.push_back(std::move(card));
    }
    return HeadStartJoin::threads(threads, salt, cards, own);
}

// MARK: ordering

namespace {

struct CollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};

// The file browser's comparison in the current locale: case ignored, accents kept, digits
// compared as numbers. One collator per thread; 0 when no collator can be made.
int standardCompare(const std::string& a, const std::string& b) {
    // Made on the first comparison in a thread and kept until the thread ends, so that thread does
    // not see a later locale change; a failed attempt is kept too.
    thread_local std::unique_ptr<UCollator, CollatorCloser> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        // A C or POSIX environment maps to ICU's POSIX order, which sorts by code point and
        // so minds case; the root order stands in for it.
        std::string locale = uloc_getDefault();
        if (locale.find("POSIX") != std::string::npos) locale.clear();
        UCollator* made = ucol_open(locale.c_str(), &status);
        if (U_FAILURE(status)) {
            if (made) ucol_close(made);
            return std::unique_ptr<UCollator, CollatorCloser>();
        }
        // Secondary strength looks at letters and accents and stops before case: "Crew" equals
        // "crew", but "resume" differs from "résumé".
        ucol_setStrength(made, UCOL_SECONDARY);
        ucol_setAttribute(made, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
        return std::unique_ptr<UCollator, CollatorCloser>(made);
    }();
    if (!collator) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult result = ucol_strcollUTF8(collator.get(), a.data(), static_cast<int32_t>(a.size()),
                                               b.data(), static_cast<int32_t>(b.size()), &status);
    if (U_FAILURE(status)) return a.compare(b);
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

}  // namespace

// A field is consulted only when those before it tie: pin, last activity, messages, name, id. The
// closing id settles the remaining ties and gives false for a thread against itself, as std::sort
// needs.
bool GroupThreadOrdering::before(const GroupThread& a, const GroupThread& b) {
    if (a.pinned != b.pinned) return a.pinned;
    if (a.lastAt != b.lastAt) {
        // Exactly one date is missing when this returns, since two missing ones are equal; the
        // dated thread goes first.
        if (!a.lastAt || !b.lastAt) return a.lastAt.has_value();
        return *a.lastAt > *b.lastAt;
    }
    if (a.msgs90d != b.msgs90d) return a.msgs90d > b.msgs90d;
    const std::string nameA = a.name.value_or("");
    const std::string nameB = b.name.value_or("");
    if (nameA != nameB) {
        int order = standardCompare(nameA, nameB);
        // Names that differ only in case collate as equal, and the id decides.
        if (order != 0) return order < 0;
    }
    return a.id < b.id;
}

std::string GroupThreadOrdering::namesLine(const GroupThread& thread) {
    std::vector<CrewMember> named = thread.members;
    named.insert(named.end(), thread.alsoNamed.begin(), thread.alsoNamed.end());
    auto names = CrewNaming::listNames(named, false);
    std::vector<std::string> kept;
    // The limit counts positions, not kept names, so blanks among the first 15 use up places.
    for (std::size_t i = 0; i < names.size() && i < 15; ++i) {
        if (!names[i].empty()) kept.push_back(names[i]);
    }
    if (kept.empty()) return {};
    std::string line;
    for (const auto& name : kept) {
        if (!line.empty()) line += ", ";
        line += name;
    }
    // With 17 people and one blank among the first 15, 14 are shown and the line ends in " +3
    // more"; notInContacts and hidden are not counted.
    if (kept.size() < named.size()) line += " +" + std::to_string(named.size() - kept.size()) + " more";
    return line;
}

}  // namespace plimsy
