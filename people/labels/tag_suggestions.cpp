/*
 * Turns group chats into tag ideas by keeping the recent chats, sorting them by activity, and
 * reducing each chat name to a short tag name. MemberTag::key decides throughout when two names
 * mean the same tag, so the maps and sets passed in must use that key. fromThreads builds ideas
 * that withMemberWords can rename with the map from memberWords, while setupNames builds its own
 * list without looking at who carries a tag. ideaCounts applies the same recency and name rules as
 * the lists, and emptyReason reads its counts.
 */
#include "people/labels/tag_suggestions.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "people/base/unicode.h"

namespace plimsy::TagSuggestions {

namespace tagideas_detail {

// Any other character is removed without leaving a space, so "Ski/Run" becomes "SkiRun". Marks are
// kept so that an accent stored as its own scalar stays with its letter.
bool keepsScalar(char32_t c) {
    return c == U' ' || c == U'\'' || c == U'-' || unicode::isLetter(c) || unicode::isMark(c) ||
           unicode::isDecimalDigit(c);
}

// Runs of spaces give no empty words. Working byte by byte suits UTF-8, where no byte of a
// multi-byte character equals a space.
std::vector<std::string> splitAtSpaces(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ') {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has unspecified contents, so it is cleared before the next word.
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::vector<GroupThread> byActivity(const std::vector<GroupThread>& threads, Date now) {
    std::vector<GroupThread> out = recent(threads, now);
    std::stable_sort(out.begin(), out.end(), activityBefore);
    return out;
}

// Gives taggedUnder an empty set that outlives the call, so it can return a reference for an
// unknown key too.
const std::set<std::string> kNoOne;

// The result may point into `tagged`, so it is valid only as long as that map and its entry.
const std::set<std::string>& taggedUnder(const std::map<std::string, std::set<std::string>>& tagged,
                                         const std::string& key) {
    auto found = tagged.find(key);
    return found == tagged.end() ? kNoOne : found->second;
}

}  // namespace tagideas_detail

const std::set<std::string>& fillerWords() {
    // Entries must be lower case, because tagName looks up the lower-cased word. Whole words are
    // compared: "Gang" goes, "Gangway" stays.
    static const std::set<std::string> words{"crew",    "squad",   "gang",   "group", "chat", "groupchat",
                                             "gc",      "team",    "fam",    "peeps", "the",  "our",
                                             "friends", "buddies", "people", "thread"};
    return words;
}

bool isRecent(const GroupThread& thread, Date now) {
    // A message exactly 183 days (15,811,200 s) old still counts, and so does one dated after
    // `now`.
    return thread.lastAt && *thread.lastAt >= now.adding(-static_cast<double>(recentDays) * 86400.0);
}

std::vector<GroupThread> recent(const std::vector<GroupThread>& threads, Date now) {
    std::vector<GroupThread> out;
    for (const GroupThread& thread : threads)
        if (isRecent(thread, now)) out.push_back(thread);
    return out;
}

bool activityBefore(const GroupThread& a, const GroupThread& b) {
    if (a.msgs90d != b.msgs90d) return a.msgs90d > b.msgs90d;
    // Minus infinity puts a thread without a last message after every dated one, and makes two
    // such threads equal so that the member count decides.
    constexpr double never = -std::numeric_limits<double>::infinity();
    double aLast = a.lastAt ? a.lastAt->secondsSince1970 : never;
    double bLast = b.lastAt ? b.lastAt->secondsSince1970 : never;
    if (aLast != bLast) return aLast > bLast;
    if (a.members.size() != b.members.size()) return a.members.size() > b.members.size();
    const std::string aName = a.name.value_or("");
    const std::string bName = b.name.value_or("");
    if (aName == bName) return unicode::compareNfc(a.id, b.id) < 0;
    return unicode::localizedStandardCompare(aName, bName) < 0;
}

std::optional<std::string> tagName(const std::optional<std::string>& chatName) {
    if (!chatName) return std::nullopt;
    const std::string& name = *chatName;
    // This must come before the character filter, which would strip the comma and turn "Tea, Cake"
    // into "Tea Cake". An ampersand without spaces passes, so "R&B" becomes "RB".
    if (name.find(',') != std::string::npos || name.find(" & ") != std::string::npos ||
        name.find(" + ") != std::string::npos)
        return std::nullopt;
    std::u32string kept;
    for (char32_t c : unicode::toScalars(name))
        if (tagideas_detail::keepsScalar(c)) kept.push_back(c);
    std::vector<std::string> words;
    for (std::string& word : tagideas_detail::splitAtSpaces(unicode::fromScalars(kept)))
        if (!fillerWords().count(unicode::lowercased(word))) words.push_back(std::move(word));
    // Counted after the filler words are gone: "The Ski Crew" leaves "Ski", while "Our Friends"
    // leaves nothing and gives no name.
    if (words.empty() || words.size() > maxWords) return std::nullopt;
    std::string joined;
    for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
    if (unicode::graphemeCount(joined) > maxLetters) return std::nullopt;
    std::u32string scalars = unicode::toScalars(joined);
    // Digits alone make no tag: "Team 7" is down to "7" here and is refused.
    if (std::none_of(scalars.begin(), scalars.end(), [](char32_t c) { return unicode::isLetter(c); }))
        return std::nullopt;
    return unicode::capitalizedFirst(joined);
}

std::vector<TagSuggestion> fromThreads(const std::vector<GroupThread>& threads,
                                       const std::map<std::string, std::set<std::string>>& tagged, Date now) {
    std::vector<TagSuggestion> groups;
    std::map<std::string, std::size_t> groupOfKey;
    for (const GroupThread& thread : tagideas_detail::byActivity(threads, now)) {
        std::optional<std::string> name = tagName(thread.name);
        if (!name) continue;
        std::string key = MemberTag::key(*name);
        // groups.size() is the index the new idea is about to get. When the key is already known,
        // emplace changes nothing and `at` leads to the earlier idea. Indices stay valid when the
        // vector grows, which pointers would not.
        auto [at, isNew] = groupOfKey.emplace(key, groups.size());
        if (isNew) groups.push_back({*name, thread.name.value_or(""), {}});
        TagSuggestion& group = groups[at->second];
        const std::set<std::string>& carrying = tagideas_detail::taggedUnder(tagged, key);
        for (const std::string& member : thread.memberIDs()) {
            if (carrying.count(member)) continue;
            // A linear search rather than a set keeps people in the order they were first met, the
            // most active chat's members first.
            if (std::find(group.people.begin(), group.people.end(), member) != group.people.end()) continue;
            group.people.push_back(member);
        }
    }
    // Left until after the loop, since erasing earlier would shift the indices in groupOfKey, and
    // a later chat may still add people to an empty idea.
    std::erase_if(groups, [](const TagSuggestion& idea) { return idea.people.empty(); });
    return groups;
}

std::vector<TagSuggestion> setupNames(const std::vector<GroupThread>& threads,
                                      const std::vector<MemberTag>& existing, Date now) {
    std::set<std::string> taken;
    for (const MemberTag& tag : existing) taken.insert(MemberTag::key(tag.name));
    std::vector<TagSuggestion> out;
    for (const GroupThread& thread : tagideas_detail::byActivity(threads, now)) {
        std::optional<std::string> name = tagName(thread.name);
        if (!name) continue;
        // One set holds both the existing tags and the keys already proposed, so a failed insert
        // covers either case. Later chats with the same key are passed over, not merged.
        if (!taken.insert(MemberTag::key(*name)).second) continue;
        out.push_back({*name, thread.name.value_or(""), thread.memberIDs()});
    }
    return out;
}

std::map<std::string, std::string> memberWords(
    const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::map<std::string, std::string> out;
    for (const auto& [suggestionKey, word] : pairs) {
        std::optional<std::string> cleaned = MemberTag::clean(word);
        // A skipped pair leaves any word accepted earlier for the same idea in place.
        if (!cleaned || MemberTag::key(*cleaned) == suggestionKey) continue;
        out[suggestionKey] = *cleaned;
    }
    return out;
}

std::vector<TagSuggestion> withMemberWords(const std::vector<TagSuggestion>& suggestions,
                                           const std::map<std::string, std::string>& words,
                                           const std::map<std::string, std::set<std::string>>& tagged) {
    // This early return also skips the merging and the check for people who already carry the tag.
    if (words.empty()) return suggestions;
    std::vector<TagSuggestion> out;
    std::map<std::string, std::size_t> positionOfKey;
    for (const TagSuggestion& suggestion : suggestions) {
        std::string name = suggestion.name;
        auto word = words.find(MemberTag::key(name));
        if (word != words.end())
            if (std::optional<std::string> cleaned = MemberTag::clean(word->second)) name = *cleaned;
        // The word is looked up under the old name's key, but merging and the carrying check need
        // the key of the new name, so it is computed again.
        std::string key = MemberTag::key(name);
        const std::set<std::string>& carrying = tagideas_detail::taggedUnder(tagged, key);
        auto known = positionOfKey.find(key);
        if (known != positionOfKey.end()) {
            // This reference into `out` holds because nothing is appended to `out` while it is in
            // use.
            std::vector<std::string>& people = out[known->second].people;
            for (const std::string& person : suggestion.people) {
                if (carrying.count(person)) continue;
                if (std::find(people.begin(), people.end(), person) != people.end()) continue;
                people.push_back(person);
            }
            continue;
        }
        // Recorded before the push, while out.size() is still the index the idea will take.
        positionOfKey.emplace(key, out.size());
        TagSuggestion renamed{name, suggestion.source, {}};
        for (const std::string& person : suggestion.people)
            if (!carrying.count(person)) renamed.people.push_back(person);
        out.push_back(std::move(renamed));
    }
    // As in fromThreads, erasing waits until positionOfKey is no longer needed.
    std::erase_if(out, [](const TagSuggestion& idea) { return idea.people.empty(); });
    return out;
}

TagIdeaCounts ideaCounts(const std::vector<GroupThread>& threads, const std::set<std::string>& held,
                         Date now) {
    TagIdeaCounts counts;
    counts.threads = static_cast<std::int64_t>(threads.size());
    std::set<std::string> newKeys;
    // Each `continue` ends a thread's count at the stage it reached, so recent >= named >=
    // suggest. alreadyTag counts threads but left counts distinct keys: three chats keyed a, a and
    // b with b held give suggest 3, alreadyTag 1 and left 1.
    for (const GroupThread& thread : recent(threads, now)) {
        ++counts.recent;
        if (!thread.name || unicode::trimWhitespace(*thread.name).empty()) continue;
        ++counts.named;
        std::optional<std::string> name = tagName(thread.name);
        if (!name) continue;
        ++counts.suggest;
        std::string key = MemberTag::key(*name);
        if (held.count(key)) {
            ++counts.alreadyTag;
        } else {
            newKeys.insert(key);
        }
    }
    counts.left = static_cast<std::int64_t>(newKeys.size());
    return counts;
}

TagIdeaEmptyReason emptyReason(const TagIdeaCounts& counts) {
    using Kind = TagIdeaEmptyReason::Kind;
    // The order of the tests matters, as each relies on the earlier ones having failed. Counts
    // with left above zero fall through to noChats, so the answer has meaning only when there is
    // nothing to propose.
    if (counts.suggest > 0 && counts.left == 0) return TagIdeaEmptyReason::allTagged(counts.alreadyTag);
    if (counts.recent > 0 && counts.named == 0) return TagIdeaEmptyReason::of(Kind::noNames);
    if (counts.recent == 0 && counts.threads > 0) return TagIdeaEmptyReason::of(Kind::noneRecent);
    if (counts.suggest == 0 && counts.named > 0) return TagIdeaEmptyReason::of(Kind::noneShort);
    return TagIdeaEmptyReason::of(Kind::noChats);
}

}  // namespace plimsy::TagSuggestions
