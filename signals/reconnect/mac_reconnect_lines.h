// What a Reconnect row and the selected person's card say about outreach: the topic pills of a
// row, the line of where a row stands and why, the outreach box on the card, and the contacts
// the Mac saw offered as tries with their sentence. Pure; recomputed with the page.
#pragma once

#include <string>
#include <vector>

#include "signals/reconnect/mac_reconnect_page.h"
#include "signals/reconnect/mac_saw_tries.h"

namespace plimsy::MacReconnect {

struct Pill {
    std::string topic;  // topic key
    std::string text;
    bool tried = false;
    bool operator==(const Pill&) const = default;
};

struct BoxRow {
    std::string topic;  // topic key
    std::string name;
    std::string line;
    bool done = false;
    std::vector<OutreachTry> tries;
    bool operator==(const BoxRow&) const = default;
};

// One pill per open topic of the row.
std::vector<Pill> pills(const ReconnectRow& row, const OutreachBook& book, const Calendar& calendar);
// "Next 7 days · 2 of 3 · why: moved"; "why: moved" when no section holds the subject.
std::string why(const ReconnectRow& row, const ReconnectEverywhereList& list, const MacReconnectPage& page);
// One row per topic the subject is on: open ones first, then done, each by name.
std::vector<BoxRow> box(const ReconnectSubject& subject, const OutreachBook& book, Date now,
                        const Calendar& calendar);
// The possible tries of the subjects' last contacts; nothing without Full Disk Access.
std::vector<MacPossibleTry> sawOffers(const OutreachBook& book, const MacReconnectDirectory& directory,
                                      const std::vector<ReconnectSubject>& subjects, bool fullDiskAccess,
                                      Date now, const Calendar& calendar);
std::string sawLine(const MacPossibleTry& offer, const std::string& first, const OutreachBook& book,
                    const Calendar& calendar);

}  // namespace plimsy::MacReconnect
