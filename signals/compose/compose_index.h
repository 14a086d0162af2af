// The Composer index: an immutable snapshot of everything the Composer can offer, built once
// from one set of inputs off the main thread and then asked many times: the target list, the
// target of one group, a crew's or chat's members, whether a group can be reached from this
// computer, and a group chat's title on a person's card.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "signals/cards/mac_person_row.h"
#include "signals/compose/compose_target.h"
#include "signals/reading/column_policy.h"
#include "signals/reading/group_threads.h"
#include "signals/synchost/mac_crew_choice.h"

namespace plimsy {

namespace composetables {
struct Tables;
}

// What the Composer's targets come from: the orbit's people and crews, the group threads read on
// this computer and the address books' names that title them.
struct MacComposeInputs {
    std::vector<MacPersonRow> rows;
    std::vector<MacCrewChoice> crews;
    std::vector<MacGroupThread> threads;
    MacLocalNames localNames;

    bool operator==(const MacComposeInputs&) const = default;
};

// The named members of a crew or chat, sorted, and how many are not listed by name.
struct MacGroupMembers {
    MacComposeSource source;
    std::vector<MacComposePerson> people;
    std::int64_t unnamed = 0;

    MacGroupMembers() = default;
    // Leaves out a bare number or address the Mac has no name for and repeated ids (the first
    // stays), sorts by name as a file browser sorts (equal names by id); the rest of `total`
    // is unnamed.
    MacGroupMembers(MacComposeSource source, const std::vector<MacComposePerson>& people, std::int64_t total);

    // "+2 not in your contacts" for a chat, "+3 not named on this Mac" for a crew; none for 0.
    std::optional<std::string> unnamedLine(const std::string& locale = {}) const;

    bool operator==(const MacGroupMembers&) const = default;
};

// Fixed at construction but for its two counters, each behind its own mutex, held only to read,
// count or store and never while building; every member may be used from any thread.
class MacComposeIndex {
public:
    // Builds every table; reads the current time, zone and locale for the chat lines and counts.
    MacComposeIndex(MacComposeInputs inputs, std::int64_t revision);
    ~MacComposeIndex();
    MacComposeIndex(const MacComposeIndex&) = delete;
    MacComposeIndex& operator=(const MacComposeIndex&) = delete;

    // The one shared empty index, revision 0.
    static std::shared_ptr<const MacComposeIndex> empty();

    const MacComposeInputs& inputs() const { return inputs_; }
    std::int64_t revision() const { return revision_; }
    const std::map<std::int64_t, MacGroupThread>& threads() const { return threads_; }
    // The address books' names filled with the rows' first names.
    const MacLocalNames& names() const;
    // Crews, tags, chats, people.
    const std::vector<MacComposeTarget>& targets() const { return targets_; }

    // No rows, no crews and no threads (names do not count).
    bool isEmpty() const;
    bool isCurrent(const MacComposeInputs& inputs) const { return inputs == inputs_; }
    bool knows(const MacComposeSource& source) const { return reach_.count(source) > 0; }
    bool canReach(const MacComposeSource& source) const;
    // The target of a crew or chat built afresh (chat lines at the time of the call); a tag's
    // as listed. Every call counts in targetBuilds().
    std::optional<MacComposeTarget> target(const MacComposeSource& source) const;
    // Built once per source and kept; none for tags and unknown groups.
    std::optional<MacGroupMembers> members(const MacComposeSource& source) const;
    std::string cardTitle(const MacPersonGroup& group) const;
    std::int64_t targetBuilds() const;
    std::int64_t memberBuilds() const;

private:
    MacComposeInputs inputs_;
    std::int64_t revision_;
    std::unique_ptr<composetables::Tables> tables_;
    std::map<std::string, MacCrewChoice> crewByID_;
    std::map<std::int64_t, MacGroupThread> threads_;
    std::vector<MacComposeTarget> targets_;
    std::map<MacComposeSource, bool> reach_;

    mutable std::mutex buildsMutex_;
    mutable std::int64_t builds_ = 0;  // guarded by buildsMutex_
    mutable std::mutex membersMutex_;
    mutable std::map<MacComposeSource, MacGroupMembers> memberLists_;  // guarded by membersMutex_
};

}  // namespace plimsy
