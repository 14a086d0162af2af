// What the user is about to send from the Composer: the rows, each one message, and the one
// text that goes into every message; with every change the Composer makes to them, and the
// member tray that tells the target list where each person already stands.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "signals/compose/compose_row.h"
#include "signals/compose/compose_target.h"

namespace plimsy {

// Which people of a draft have a message of their own, a place in the together message, or a
// place in a group message.
struct MacMemberTray {
    struct State {
        bool own = false;
        bool together = false;
        bool inGroup = false;

        bool showsJust() const { return own || !inGroup; }
        bool showsTogether() const { return together || !inGroup; }
        bool showsAdded() const { return inGroup; }

        bool operator==(const State&) const = default;
    };

    std::set<std::string> own;
    std::set<std::string> together;
    std::set<std::string> inGroup;

    State state(const MacComposePerson& person) const;

    bool operator==(const MacMemberTray&) const = default;
};

// A plain value; no operation fails, and one naming a row id the draft lacks does nothing.
// Invariants: at most one together row, at most one group row per source, no row without
// people, every total at least its people. Row ids come from a counter that starts at 1 and is
// never reset, so an id is never reused within one draft's life.
class MacComposeDraft {
public:
    std::vector<MacComposeRow> rows;
    std::string text;

    bool isEmpty() const { return rows.empty(); }
    // The Messages rows in draft order, then the WhatsApp rows.
    std::vector<MacComposeRow> ordered() const;
    // The rows of ordered() that open in Messages.
    std::vector<MacComposeRow> toOpen() const;
    std::int64_t sendCount() const;
    // The text holds more than white space and line ends.
    bool hasWords() const;
    bool canSend() const;
    bool opensAtOnce() const;
    // Each person of ordered() once, by id, first occurrence kept.
    std::vector<MacComposePerson> uniquePeople() const;
    // The people with an address of the Messages rows of ordered(), each once by id.
    std::vector<MacComposePerson> separately() const;
    std::int64_t peopleCount() const;
    std::int64_t sidebarCount() const;
    // The row's 1-based place in ordered().
    std::optional<std::int64_t> number(std::int64_t rowID) const;
    const MacComposeRow* row(std::int64_t rowID) const;
    bool isAdded(const MacComposeTarget& target) const;
    bool hasOwn(const MacComposePerson& person) const;
    bool inTogether(const MacComposePerson& person) const;
    MacMemberTray memberTray() const;

    // True when something was added.
    bool toggle(const MacComposeTarget& target);
    void removePerson(const std::string& personID);
    // True when the person was added.
    bool toggleTogether(const MacComposePerson& person);
    // True when a row was added.
    bool toggleOwn(const MacComposePerson& person);
    void addPeople(const std::vector<MacComposePerson>& people);
    void split(std::int64_t rowID);
    void remove(std::int64_t rowID);
    void see(std::int64_t rowID);
    void removeMember(const std::string& personID, std::int64_t rowID);
    void setApp(MacComposeApp app, std::int64_t rowID);
    void removeRows(const std::set<std::int64_t>& rowIDs);
    void removePeople(const std::set<std::string>& personIDs);
    void removeFromGroups(const std::string& personID);
    // No rows and no text; the counter keeps its value.
    void clear();

    bool operator==(const MacComposeDraft&) const = default;

private:
    std::int64_t nextID_ = 1;

    std::int64_t takeID() { return nextID_++; }
    void joinTogether(const std::vector<MacComposePerson>& people);
    MacComposeRow* firstRow(std::int64_t rowID);
};

}  // namespace plimsy
