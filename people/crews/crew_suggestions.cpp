/*
 * Turns clusters of group chats into crew suggestions and holds back those that match a
 * hand-picked crew or a dismissed suggestion. suggest() hands the threads to CrewClusters::build
 * and the result to offered(), which builds one Held and drops what isRetired() matches. make()
 * turns one cluster into one suggestion: it counts the chats each person is in, picks a core chat,
 * orders the members and takes a name from suggestedName(). Suggestions, crews and dismissed keys
 * are compared as sets of identity() strings. Nothing is kept between calls.
 */
#include "people/crews/crew_suggestions.h"

#include <algorithm>
#include <unordered_map>

#include "people/base/unicode.h"
#include "people/crews/crew_clusters.h"

namespace plimsy {

// The key is computed from the field `members`, not from the parameter, which has been moved from
// by then. This relies on `members` being declared before `key`, since fields are initialised in
// declaration order.
CrewSuggestion::CrewSuggestion(std::vector<CrewMember> members_, std::vector<Thread> threads_,
                               std::set<std::string> checkedAtStart_,
                               std::map<std::string, std::int64_t> inChats_, std::string name_,
                               std::optional<std::string> nameSource_, std::int64_t messages_,
                               std::optional<Date> lastAt_)
    : members(std::move(members_)),
      threads(std::move(threads_)),
      checkedAtStart(std::move(checkedAtStart_)),
      inChats(std::move(inChats_)),
      key(CrewSuggestions::key(members)),
      name(std::move(name_)),
      nameSource(std::move(nameSource_)),
      messages(messages_),
      lastAt(lastAt_) {}

std::optional<std::string> CrewSuggestion::Thread::shownName() const {
    if (!name) return std::nullopt;
    auto trimmed = unicode::trimWhitespace(*name);
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

std::vector<std::string> CrewSuggestion::memberIDs() const {
    std::vector<std::string> ids;
    for (const auto& member : members) ids.push_back(member.personID);
    return ids;
}

// Members that share a contact identifier collapse into one entry, so this set can be smaller than
// `members`. The overlap tests count these entries, not the members.
std::set<std::string> CrewSuggestion::everyone() const {
    std::set<std::string> out;
    for (const auto& member : members) out.insert(CrewSuggestions::identity(member));
    return out;
}

namespace CrewSuggestions {

namespace {

// A later time wins; no time is older than any; two without are not later than each other.
bool isLater(const std::optional<Date>& a, const std::optional<Date>& b) {
    // Answering false for a missing `a` first also covers two missing times, which keeps this a
    // strict ordering that before() can use in both directions.
    if (!a) return false;
    if (!b) return true;
    return *a > *b;
}

// Counts each person id once, however often the thread lists it. Unlike ClusterChat::ids, the
// thread's members may include the user.
std::size_t distinctPeople(const GroupThread& thread) {
    std::set<std::string> ids;
    for (const auto& member : thread.members) ids.insert(member.personID);
    return ids.size();
}

// The two sets differ by at most skipDrift elements.
bool withinDrift(const std::set<std::string>& a, const std::set<std::string>& b) {
    const std::size_t drift = CrewClusterRule::skipDrift;
    // The sets differ by at least the gap between their sizes, so a larger gap settles it without
    // copying. The sizes are unsigned, hence the smaller is taken from the larger.
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > drift) return false;
    // Builds the symmetric difference: shared elements are erased, those only in `b` added.
    // Replacing one person by another counts twice: {a, b, c} against {a, b, d} leaves {c, d}, a
    // difference of 2.
    std::set<std::string> difference = a;
    for (const auto& element : b) {
        auto found = difference.find(element);
        if (found != difference.end()) {
            difference.erase(found);
        } else {
            difference.insert(element);
        }
    }
    return difference.size() <= drift;
}

std::size_t inBoth(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::size_t count = 0;
    for (const auto& element : a) count += b.count(element);
    return count;
}

}  // namespace

// Needs each chat's `ids` sorted and without repeats: a repeat would inflate the counts, and the
// binary search below depends on the order.
CrewSuggestion make(const std::vector<ClusterChat>& chats) {
    std::map<std::string, std::int64_t> inChats;
    for (const auto& chat : chats)
        for (const auto& id : *chat.ids) ++inChats[id];

    // The core chat: as large as the first, its people in the most chats, the latest on a tie.
    std::size_t coreChat = 0;
    // Starts below any possible sum, so the first chat is taken at once and coreChat always refers
    // to a compared chat.
    std::int64_t coreSum = -1;
    for (std::size_t i = 0; i < chats.size(); ++i) {
        if (chats[i].ids->size() != chats.front().ids->size()) continue;
        std::int64_t sum = 0;
        // With chats {a, b, c}, {b, c, d} and {c, d} the counts are a 1, b 2, c 3, d 2. The first
        // chat sums to 6 and the second to 7, so the second is the core; the third is smaller than
        // the first and is passed over.
        for (const auto& id : *chats[i].ids) sum += inChats[id];
        if (sum > coreSum ||
            (sum == coreSum && isLater(chats[i].thread->lastAt, chats[coreChat].thread->lastAt))) {
            coreChat = i;
            coreSum = sum;
        }
    }

    struct Tally {
        CrewMember member;
        std::int64_t threads = 0;
        std::size_t appearance = 0;
    };
    std::vector<Tally> tally;
    std::unordered_map<std::string, std::size_t> tallyOf;
    for (const auto& chat : chats) {
        std::set<std::string> seenHere;
        for (const auto& member : chat.thread->members) {
            // A person listed twice in one thread counts once for that chat.
            if (!seenHere.insert(member.personID).second) continue;
            // The index stored here is the position the new entry gets in the next step, so both
            // must use the size before the push. The first member record met for a person is the
            // one kept; later ones only raise the count.
            auto [found, added] = tallyOf.try_emplace(member.personID, tally.size());
            if (added) tally.push_back({member, 0, tally.size()});
            ++tally[found->second].threads;
        }
    }
    // People in more chats come first, then those met earlier. tallyOf holds positions from before
    // this sort and must not be used after it.
    std::stable_sort(tally.begin(), tally.end(), [](const Tally& a, const Tally& b) {
        if (a.threads != b.threads) return a.threads > b.threads;
        return a.appearance < b.appearance;
    });
    std::set<std::string> checked;
    std::vector<CrewMember> ticked, others;
    const auto chatCount = static_cast<std::int64_t>(chats.size());
    for (const auto& entry : tally) {
        const std::string& id = entry.member.personID;
        // Looks up without operator[], which would add the missing ids to the map that is later
        // stored in the suggestion.
        auto count = inChats.find(id);
        if (count == inChats.end()) continue;  // the user's own ids
        const auto& core = *chats[coreChat].ids;
        // Everyone in the core chat is ticked, whatever their count; others need enough chats
        // under checkedByChats().
        if (std::binary_search(core.begin(), core.end(), id) ||
            CrewClusterRule::checkedByChats(count->second, chatCount)) {
            checked.insert(id);
            ticked.push_back(entry.member);
        } else {
            others.push_back(entry.member);
        }
    }
    // Ticked members go first, and both groups keep the tally order.
    ticked.insert(ticked.end(), others.begin(), others.end());

    std::vector<const GroupThread*> threads;
    std::vector<CrewSuggestion::Thread> shown;
    std::int64_t messages = 0;
    std::optional<Date> lastAt;
    for (const auto& chat : chats) {
        threads.push_back(chat.thread);
        // The count comes from the chat's `ids`, so the user is left out of it.
        shown.push_back({chat.thread->id, chat.thread->name, static_cast<std::int64_t>(chat.ids->size())});
        messages += chat.thread->msgs90d;
        if (isLater(chat.thread->lastAt, lastAt)) lastAt = chat.thread->lastAt;
    }
    auto [name, source] = suggestedName(threads);
    return CrewSuggestion(std::move(ticked), std::move(shown), std::move(checked), std::move(inChats),
                          std::move(name), std::move(source), messages, lastAt);
}

// The prefixes keep a contact identifier and a person id with the same text apart. Two person ids
// linked to one contact give the same identity.
std::string identity(const CrewMember& member) {
    if (member.contactIdentifier && !member.contactIdentifier->empty())
        return "c:" + *member.contactIdentifier;
    return "p:" + member.personID;
}

// Sorting makes the key independent of member order: contact 42 and person 7 give "c:42|p:7"
// either way round. Dismissals are matched through this text, so its format has to stay readable
// by people().
std::string key(const std::vector<CrewMember>& members) {
    std::vector<std::string> identities;
    for (const auto& member : members) identities.push_back(identity(member));
    std::sort(identities.begin(), identities.end());
    std::string out;
    for (std::size_t i = 0; i < identities.size(); ++i) {
        if (i > 0) out += "|";
        out += identities[i];
    }
    return out;
}

std::set<std::string> people(const std::string& key) {
    std::set<std::string> out;
    std::size_t start = 0;
    while (start <= key.size()) {
        std::size_t end = key.find('|', start);
        if (end == std::string::npos) end = key.size();
        if (end > start) out.insert(key.substr(start, end - start));
        // Steps past the separator. At the end of the key this moves beyond its size and ends the
        // loop, also for an empty key, which gives an empty set.
        start = end + 1;
    }
    return out;
}

std::optional<std::string> cleanName(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    static const std::u32string asSpace = U"-\u2013\u2014/_&+";
    std::string kept;
    // Works on whole graphemes, judged by their first scalar, so a letter keeps its combining
    // accents. Characters that fit no branch vanish without leaving a space: "book-club 2024!"
    // becomes "Book Club 2024", and "mom's" becomes "Moms".
    for (const auto& character : unicode::graphemes(*name)) {
        const char32_t first = unicode::toScalars(character).front();
        if (unicode::isLetter(first)) {
            kept += character;
        } else if (first >= U'0' && first <= U'9' && character.size() == 1) {
            kept += character;
        } else if (unicode::isWhiteSpace(first) || asSpace.find(first) != std::u32string::npos) {
            kept += ' ';
        }
    }
    auto words = unicode::splitOnWhitespace(kept);
    if (words.empty()) return std::nullopt;
    std::string joined;
    for (const auto& word : words) {
        if (!joined.empty()) joined += ' ';
        auto characters = unicode::graphemes(word);
        joined += unicode::uppercased(characters.front());
        // Skips the original first character by its own byte length, because its upper-case form
        // may be longer or shorter.
        joined += word.substr(characters.front().size());
    }
    auto characters = unicode::graphemes(joined);
    // The limit counts graphemes, not bytes, so the cut never splits an accented letter.
    if (characters.size() <= 40) return joined;
    std::string cut;
    for (std::size_t i = 0; i < 40; ++i) cut += characters[i];
    return cut;
}

std::pair<std::string, std::optional<std::string>> suggestedName(const std::vector<GroupThread>& threads) {
    std::vector<const GroupThread*> pointers;
    // The pointers refer to the caller's threads and are used only during this call; the returned
    // pair holds copies.
    for (const auto& thread : threads) pointers.push_back(&thread);
    return suggestedName(pointers);
}

std::pair<std::string, std::optional<std::string>> suggestedName(
    const std::vector<const GroupThread*>& threads) {
    const GroupThread* best = nullptr;
    std::string bestName;
    std::size_t bestPeople = 0;
    for (const GroupThread* pointer : threads) {
        const GroupThread& thread = *pointer;
        auto cleaned = cleanName(thread.name);
        // Threads without a usable name drop out before sizes are compared, so a large unnamed
        // chat cannot beat a smaller named one.
        if (!cleaned) continue;
        const std::size_t count = distinctPeople(thread);
        if (!best || count > bestPeople || (count == bestPeople && isLater(thread.lastAt, best->lastAt))) {
            best = &thread;
            bestName = std::move(*cleaned);
            bestPeople = count;
        }
    }
    if (!best) return {"", std::nullopt};
    return {bestName, best->name};
}

bool before(const CrewSuggestion& a, const CrewSuggestion& b) {
    if (a.threads.size() != b.threads.size()) return a.threads.size() > b.threads.size();
    if (a.messages != b.messages) return a.messages > b.messages;
    // Asking both ways separates a real difference from a tie; only a tie goes on to the member
    // count and the key.
    if (isLater(a.lastAt, b.lastAt)) return true;
    if (isLater(b.lastAt, a.lastAt)) return false;
    if (a.members.size() != b.members.size()) return a.members.size() > b.members.size();
    return a.key < b.key;
}

Held::Held(const std::vector<Crew>& crewList, const std::set<std::string>& dismissed) {
    for (const auto& crew : crewList) {
        // Other kinds of crew, and hand-picked ones without members, hold nothing back.
        if (crew.kind != CrewKind::handPicked || crew.members.empty()) continue;
        std::set<std::string> identities;
        for (const auto& member : crew.members) identities.insert(identity(member));
        crews.push_back(std::move(identities));
    }
    for (const auto& key : dismissed) skipped.push_back(people(key));
}

bool isRetired(const CrewSuggestion& suggestion, const Held& held) {
    const auto everyone = suggestion.everyone();
    for (const auto& skipped : held.skipped)
        if (withinDrift(everyone, skipped)) return true;
    for (const auto& crew : held.crews) {
        // The share is taken of the suggestion's people, not the crew's. Of 4 people, 3 in the
        // crew are enough; of 5 the bound is 3.75, so it takes 4. A much larger crew containing
        // them all also counts.
        if (static_cast<double>(inBoth(everyone, crew)) >= 0.75 * static_cast<double>(everyone.size()))
            return true;
    }
    return false;
}

std::vector<CrewSuggestion> offered(const std::vector<CrewSuggestion>& suggestions,
                                    const std::vector<Crew>& crews, const std::set<std::string>& dismissed) {
    // Built once, so the dismissed keys are parsed a single time for the whole list.
    const Held held(crews, dismissed);
    std::vector<CrewSuggestion> out;
    for (const auto& suggestion : suggestions)
        if (!isRetired(suggestion, held)) out.push_back(suggestion);
    return out;
}

std::vector<CrewSuggestion> suggest(const std::vector<GroupThread>& threads, const std::vector<Crew>& crews,
                                    const std::set<std::string>& dismissed, const std::set<std::string>& me) {
    return offered(CrewClusters::build(threads, me, CrewClusterRule::ChainGuard::largestChat), crews,
                   dismissed);
}

bool sameSuperset(const std::set<std::string>& a, const std::set<std::string>& b) {
    return withinDrift(a, b);
}

std::vector<CrewSuggestion> mostlyInside(const CrewSuggestion& suggestion,
                                         const std::vector<CrewSuggestion>& among) {
    const auto everyone = suggestion.everyone();
    std::vector<CrewSuggestion> out;
    for (const auto& other : among) {
        if (other.key == suggestion.key) continue;
        const auto theirs = other.everyone();
        // Without this skip an empty suggestion would pass the test below, since 0 >= 0 holds.
        if (theirs.empty()) continue;
        // Measured against the other suggestion's size, so the relation is one-way: a small one
        // can lie mostly inside a large one and not the reverse.
        if (static_cast<double>(inBoth(theirs, everyone)) >=
            CrewClusterRule::notACrewOverlap * static_cast<double>(theirs.size()))
            out.push_back(other);
    }
    return out;
}

}  // namespace CrewSuggestions

}  // namespace plimsy
