// Crew suggestions: a crew proposed from a cluster of overlapping group chats, with its ticked
// members, name and key; their order; and the hold-back of suggestions the user already has as
// a crew or dismissed.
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
#include "people/repository/crew.h"

namespace plimsy {

struct CrewSuggestion {
    // One chat of the cluster.
    struct Thread {
        std::string id;
        std::optional<std::string> name;  // as stored
        std::int64_t count = 0;           // its people besides the user

        // The name trimmed of white space and line ends; nothing when nothing is left.
        std::optional<std::string> shownName() const;

        bool operator==(const Thread&) const = default;
    };

    std::vector<CrewMember> members;  // the ticked ones first
    std::vector<Thread> threads;      // in cluster order
    std::set<std::string> checkedAtStart;
    std::map<std::string, std::int64_t> inChats;  // person id: chats of the cluster holding them
    std::string key;                              // CrewSuggestions::key(members)
    std::string name;                             // empty when no chat gave one
    std::optional<std::string> nameSource;        // the chat name it was made from
    std::int64_t messages = 0;                    // the chats' messages in 90 days
    std::optional<Date> lastAt;

    CrewSuggestion() = default;
    CrewSuggestion(std::vector<CrewMember> members, std::vector<Thread> threads,
                   std::set<std::string> checkedAtStart, std::map<std::string, std::int64_t> inChats,
                   std::string name, std::optional<std::string> nameSource, std::int64_t messages,
                   std::optional<Date> lastAt);

    const std::string& id() const { return key; }
    std::vector<std::string> memberIDs() const;
    // The members' identities.
    std::set<std::string> everyone() const;

    bool operator==(const CrewSuggestion&) const = default;
};

namespace CrewSuggestions {

// One chat of a cluster as the clustering hands it over: the thread and its people without
// the user, sorted and each once. Both must outlive the call.
struct ClusterChat {
    const GroupThread* thread = nullptr;
    const std::vector<std::string>* ids = nullptr;
};

// The suggestion made from one cluster of at least two chats, its first chat first.
CrewSuggestion make(const std::vector<ClusterChat>& chats);

// "c:" and the contact identifier when it has a non-empty one, else "p:" and the person id.
std::string identity(const CrewMember& member);
// The members' identities sorted and joined by "|".
std::string key(const std::vector<CrewMember>& members);
// The identities of a key; empty pieces dropped.
std::set<std::string> people(const std::string& key);

// A chat name made into a crew name: letters, ASCII digits, dashes and the like as spaces,
// every word capitalised, at most 40 characters; nothing when no word is left.
std::optional<std::string> cleanName(const std::optional<std::string>& name);
// The cleaned name of the chat with the most people among those with a usable name (later
// last message on a tie), with that chat's name as stored; ("", nothing) without one.
std::pair<std::string, std::optional<std::string>> suggestedName(const std::vector<GroupThread>& threads);
std::pair<std::string, std::optional<std::string>> suggestedName(
    const std::vector<const GroupThread*>& threads);

// More chats, more messages, later last message, more members, then the smaller key.
bool before(const CrewSuggestion& a, const CrewSuggestion& b);

// What holds suggestions back: the user's hand-picked crews and the dismissed suggestions.
struct Held {
    std::vector<std::set<std::string>> crews;    // identities per hand-picked crew with members
    std::vector<std::set<std::string>> skipped;  // identities per dismissed key

    Held(const std::vector<Crew>& crews, const std::set<std::string>& dismissed);
};

// Held back when it is within one person of a dismissed suggestion, or when a hand-picked crew
// holds at least three quarters of its people.
bool isRetired(const CrewSuggestion& suggestion, const Held& held);
// The suggestions not held back, in order.
std::vector<CrewSuggestion> offered(const std::vector<CrewSuggestion>& suggestions,
                                    const std::vector<Crew>& crews, const std::set<std::string>& dismissed);
// offered() of the clusters of the chats, built with the largest-chat guard.
std::vector<CrewSuggestion> suggest(const std::vector<GroupThread>& threads, const std::vector<Crew>& crews,
                                    const std::set<std::string>& dismissed, const std::set<std::string>& me);

// The two sets differ by at most one element.
bool sameSuperset(const std::set<std::string>& a, const std::set<std::string>& b);
// The other suggestions (another key, someone in them) at least 70% of whose people are in
// `suggestion`, in order.
std::vector<CrewSuggestion> mostlyInside(const CrewSuggestion& suggestion,
                                         const std::vector<CrewSuggestion>& among);

}  // namespace CrewSuggestions

}  // namespace plimsy
