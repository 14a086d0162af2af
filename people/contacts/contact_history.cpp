/*
 * Replays events in order and moves each identifier between the two lists, so its last event
 * decides where it ends.
 */
#include "people/contacts/contact_history.h"

#include <algorithm>

namespace plimsy {

namespace {

// Insertion order kept; adding what is there already leaves it in its place.
void addOnce(std::vector<std::string>& set, const std::string& id) {
    if (std::find(set.begin(), set.end(), id) == set.end()) set.push_back(id);
}

void remove(std::vector<std::string>& set, const std::string& id) {
    set.erase(std::remove(set.begin(), set.end(), id), set.end());
}

}  // namespace

ContactHistoryFold foldContactHistory(const std::vector<ContactHistoryEvent>& events) {
    using Kind = ContactHistoryEvent::Kind;
    ContactHistoryFold fold;
    for (const auto& event : events) {
        switch (event.kind) {
            case Kind::add:
            case Kind::update:
                // Taking the identifier out of the other list first keeps the lists disjoint: add,
                // remove, add of one contact ends as changed only, placed at the end.
                remove(fold.deleted, event.identifier);
                addOnce(fold.addedOrUpdated, event.identifier);
                break;
            case Kind::remove:
                remove(fold.addedOrUpdated, event.identifier);
                addOnce(fold.deleted, event.identifier);
                break;
            case Kind::dropEverything:
                // The flag stays set for the rest of the fold, while later events fill the emptied
                // lists again. The group event count is not reset.
                fold.dropEverything = true;
                fold.addedOrUpdated.clear();
                fold.deleted.clear();
                break;
            case Kind::other:
                ++fold.groupEvents;
                break;
        }
    }
    return fold;
}

}  // namespace plimsy
