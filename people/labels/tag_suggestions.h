// Tag ideas from the user's group chats: recent chats in activity order, a short tag name made
// from each chat name (or none), chats merged when their names give the same tag, people who
// already carry the tag left out, the user's own words for ideas applied, and the counts and
// reason that explain an empty list. Pure functions; any thread may call them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "people/base/date.h"
#include "people/headstart/group_thread.h"
#include "people/model/member_tag.h"

namespace plimsy {

// One tag idea: a name, the chat it came from and the people to tag, in member order.
struct TagSuggestion {
    std::string name;
    std::string source;
    std::vector<std::string> people;

    // MemberTag::key of the name.
    std::string id() const { return MemberTag::key(name); }
    bool operator==(const TagSuggestion&) const = default;
};

// The counts of one run over the chats.
struct TagIdeaCounts {
    std::int64_t threads = 0;     // all threads given
    std::int64_t recent = 0;      // the recent ones
    std::int64_t named = 0;       // recent with a name that is not blank
    std::int64_t suggest = 0;     // recent whose name gives a tag name
    std::int64_t alreadyTag = 0;  // recent whose tag name's key is already held
    std::int64_t left = 0;        // distinct keys of tag names not held

    bool operator==(const TagIdeaCounts&) const = default;
};

// Why there is nothing to propose.
struct TagIdeaEmptyReason {
    enum class Kind { allTagged, noNames, noneRecent, noneShort, noChats };

    Kind kind = Kind::noChats;
    std::int64_t alreadyTagged = 0;  // allTagged only: the alreadyTag count

    static TagIdeaEmptyReason allTagged(std::int64_t count) { return {Kind::allTagged, count}; }
    static TagIdeaEmptyReason of(Kind kind) { return {kind, 0}; }
    bool operator==(const TagIdeaEmptyReason&) const = default;
};

namespace TagSuggestions {

// A thread is recent when its last message is at most this many days old.
inline constexpr std::int64_t recentDays = 183;
inline constexpr std::size_t maxWords = 4;
inline constexpr std::size_t maxLetters = 30;  // user-perceived characters, spaces included

// The lower-case words a tag name drops ("crew", "squad", "the", "friends", ...).
const std::set<std::string>& fillerWords();

// Last message present and no older than recentDays × 86,400 s before now.
bool isRecent(const GroupThread& thread, Date now);
// The recent threads, in their order.
std::vector<GroupThread> recent(const std::vector<GroupThread>& threads, Date now);
// Whether `a` goes before `b`: more messages in 90 days, a later last message (none is
// earliest), more members, then by name (absent is empty): equal names by id, else the
// localized standard order (digit runs by value).
bool activityBefore(const GroupThread& a, const GroupThread& b);

// A short tag name from a chat name, or nothing: names with ",", " & " or " + " give none; only
// letters, marks, decimal digits, space, apostrophe and hyphen-minus are kept; filler words are
// dropped; 1 to maxWords words of at most maxLetters characters holding a letter; the first
// character upper-cased.
std::optional<std::string> tagName(const std::optional<std::string>& chatName);

// Ideas from the recent chats, most active first; chats giving one key merge into the first
// chat's idea; people `tagged` already holds under the key are left out; ideas left empty drop.
// `tagged` maps a tag key to the people who carry that tag.
std::vector<TagSuggestion> fromThreads(const std::vector<GroupThread>& threads,
                                       const std::map<std::string, std::set<std::string>>& tagged, Date now);

// During setup: one idea per key that no existing tag has, from its most active chat, with all
// of that chat's members.
std::vector<TagSuggestion> setupNames(const std::vector<GroupThread>& threads,
                                      const std::vector<MemberTag>& existing, Date now);

// The user's words for ideas: (idea key, word) pairs to a map idea key → cleaned word; a word
// that cleans to nothing or keys like its idea is skipped; a later pair replaces an earlier one.
std::map<std::string, std::string> memberWords(const std::vector<std::pair<std::string, std::string>>& pairs);

// The ideas renamed by the user's words; ideas whose new names share a key merge into the first
// (keeping its name and source); people carrying the tag of the new name are left out, and ideas
// left without people drop. An empty word map returns the ideas unchanged.
std::vector<TagSuggestion> withMemberWords(const std::vector<TagSuggestion>& suggestions,
                                           const std::map<std::string, std::string>& words,
                                           const std::map<std::string, std::set<std::string>>& tagged);

// The counts of a run, with `held` the keys of the tags the user has.
TagIdeaCounts ideaCounts(const std::vector<GroupThread>& threads, const std::set<std::string>& held,
                         Date now);
// The first that applies: allTagged, noNames, noneRecent, noneShort, else noChats.
TagIdeaEmptyReason emptyReason(const TagIdeaCounts& counts);

}  // namespace TagSuggestions

}  // namespace plimsy
