// The reach-out message: which short lines are on, the two editable ones, the saved lines
// ticked, and the text they compose; and the saving of the member's own line into one of the
// three saved slots through the LinkedIn store.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "people/linkedin/linkedin_saved_lines.h"
#include "signals/linkedin-page/linkedin_list.h"

namespace plimsy {

class LinkedInMacStore;

struct LinkedInReachOut {
    std::string firstName;
    std::optional<std::string> employer;  // the shared era's employer
    std::string company;
    bool hi = true;
    bool cameToMind = false;
    bool number = true;
    bool own = false;
    std::string ownText;
    bool connected = false;
    std::string connectedWords;
    bool howAreThings = false;
    std::vector<LinkedInSavedLine> saved;
    std::set<std::int64_t> savedOn;

    LinkedInReachOut(std::string firstName, std::optional<std::string> employer, std::string company);
    explicit LinkedInReachOut(const LinkedInListRow& row);
    // As the row's builder, with the number line on only for someone not in the phone.
    static LinkedInReachOut merged(const LinkedInListRow& row);
    // Greeting and number request only (the own and saved lines untouched).
    static LinkedInReachOut requestNumber(const LinkedInListRow& row);
    // The person is not in the phone: no usable match, or the phone holds no one.
    static bool showsNumber(const LinkedInListRow& row);

    bool showsConnected() const { return employer.has_value(); }
    bool showsHowAreThings() const { return !company.empty(); }
    std::optional<std::int64_t> nextFreeSlot() const;
    bool offersSaveLine() const;
    // The own line went into `slot`: it becomes a ticked saved line.
    void tookOwnAsLine(std::int64_t slot, const std::vector<LinkedInSavedLine>& lines);
    // The lines that are on, joined by single spaces.
    std::string message() const;

    bool operator==(const LinkedInReachOut&) const = default;
};

namespace LinkedInMacSaveLine {
// Stores the trimmed own line in the next free slot and returns the words shown under it;
// never throws. Takes the store's lock: call it off the GUI thread.
std::string save(LinkedInReachOut& builder, LinkedInMacStore& store, Date now);
}  // namespace LinkedInMacSaveLine

}  // namespace plimsy
