// How the Mac's sync host reaches the LinkedIn side: the store behind the LinkedIn database,
// seen only through the calls a sync and the Reconnect page make. The database itself lives elsewhere; a host
// without a store leaves the LinkedIn part of its answers out. The switch travels through
// LinkedInSwitchSync, shared with the phone's side.
#pragma once

#include <functional>
#include <optional>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/outreach/outreach_book.h"
#include "people/outreach/outreach_records.h"
#include "people/sessions/linkedin_switch_sync.h"
#include "people/sync/sync_linkedin_messages.h"

namespace plimsy {

// The LinkedIn database as a sync sees it. Every call runs under the store's own lock and may
// throw the database's errors; the host calls it with its own lock released.
class LinkedInHostStore {
public:
    virtual ~LinkedInHostStore() = default;

    // Takes the phone's answers and edits in and returns what the phone should get back:
    // rows changed since the hello's mark (or all), the Mac's queued answers and edits, the
    // ids taken and a new mark. Nothing when there is nothing to say.
    virtual std::optional<SyncLinkedInDelta> syncDelta(const SyncLinkedInHello& hello) = 0;
    // The outreach book kept with the LinkedIn data; empty when there is none yet.
    virtual OutreachBook outreachBook(Date now, const Calendar& calendar) = 0;
    // Merges the phone's outreach book into the kept one.
    virtual void mergeOutreachBook(const OutreachBook& book, Date now, const Calendar& calendar) = 0;
    // Runs the edit on the kept book under the store's lock, saves the result and returns the
    // edit's undo record; throws, keeping the book as it was, when the result cannot be saved.
    virtual OutreachUndo changeOutreachBook(const std::function<OutreachUndo(OutreachBook&)>& change,
                                            Date now, const Calendar& calendar) = 0;
};

}  // namespace plimsy
