// Folds an address book's change events into one change set: each contact reported once, as
// changed or as deleted, whatever happened to it in between; a reset of the history empties both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plimsy {

struct ContactHistoryEvent {
    // `other` is any event that is not about one contact (group changes, kinds not known here).
    enum class Kind { add, update, remove, dropEverything, other };

    Kind kind = Kind::other;
    std::string identifier;  // the contact of add, update and remove

    bool operator==(const ContactHistoryEvent&) const = default;
};

struct ContactHistoryFold {
    std::vector<std::string> addedOrUpdated;  // in order of first report since the last reset
    std::vector<std::string> deleted;
    bool dropEverything = false;
    std::int64_t groupEvents = 0;  // the `other` events met

    bool operator==(const ContactHistoryFold&) const = default;
};

// Pure: the events in the order they happened.
ContactHistoryFold foldContactHistory(const std::vector<ContactHistoryEvent>& events);

}  // namespace plimsy
