// The Reconnect page as one value: what the page model gathered, the user's filter, the
// directory and the LinkedIn connections turned into the filtered and unfiltered lists, the
// mode, the quiet line, the count due today, the book as the page sees it and the phone's
// cycles; with the small helpers the views word rows with. Pure; rebuilt on every refresh,
// filter change and minute tick.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "people/outreach/reconnect_everywhere.h"
#include "signals/reconnect/mac_reconnect_directory.h"

namespace plimsy {

struct MacReconnectPage {
    ReconnectEverywhereList list;  // under the user's filter
    ReconnectEverywhereList all;   // under the default filter
    MacReconnectSource source = MacReconnectSource::topicsOnly;
    std::string quietLine;
    std::int64_t todayCount = 0;
    OutreachBook book;  // LinkedIn subjects folded into their phone people
    std::vector<ReconnectCycle> cycles;

    bool operator==(const MacReconnectPage&) const = default;
};

namespace MacReconnect {

MacReconnectPage page(const MacReconnectInputs& inputs, const ReconnectEverywhereFilter& filter,
                      const MacReconnectDirectory& directory,
                      const std::vector<MacReconnectLinkedIn>& linkedIn);
// The phone's rows while its Reconnect runs and takes acts; else the book's topics for LinkedIn
// connections only.
std::vector<ReconnectCandidate> candidates(const MacReconnectInputs& inputs, const OutreachBook& book);
// The first reason prompt per subject, then unconfirmed connections' own reasons.
std::map<ReconnectSubject, std::string> reasons(const std::vector<ReconnectCandidate>& candidates,
                                                const std::vector<MacReconnectLinkedIn>& linkedIn);
std::string quietLine(const MacReconnectInputs& inputs);
std::vector<ReconnectRow> todayRows(const MacReconnectPage& page, std::size_t limit);
std::string words(const ReconnectPrompt& prompt, const MacReconnectPage& page);
std::string when(const ReconnectRow& row, Date now, const Calendar& calendar);

}  // namespace MacReconnect

}  // namespace plimsy
