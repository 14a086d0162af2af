// Whom the Reconnect page can show, and how: the Mac's person rows, the LinkedIn connections and
// the phone's key map joined into one person per subject, with the handle-key index to phone
// ids and the rekey map from a confirmed connection's "li:" key to its phone person's "p:" key.
// Joined whole from copies of what it takes of the rows (MacReconnectRowFacts), so that it can
// be joined off the thread the rows live on, and replaced whole. MacReconnectInputs is what one
// build of the page needs; its source says which of three modes the page runs in.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/model/placement.h"
#include "people/outreach/outreach_book.h"
#include "people/outreach/reconnect_subject.h"
#include "people/sync/sync_reconnect.h"
#include "signals/cards/mac_person_row.h"
#include "signals/cards/mac_shared_rows.h"
#include "signals/reconnect/mac_saw_event.h"

namespace plimsy {

struct MacReconnectPerson {
    ReconnectSubject subject;
    // On one line and without control characters, as every sentence and row shows them.
    std::string name;
    std::string first;
    std::string sub;  // company, or the LinkedIn-only line
    std::optional<std::string> phone;
    std::optional<std::string> profileURL;
    std::vector<std::string> keys;
    std::vector<Layer> layers;
    std::optional<MacSawEvent> lastSeen;

    bool isLinkedInOnly() const { return subject.isLinkedInOnly(); }
    bool canMessage() const { return phone.has_value() && !isLinkedInOnly(); }
    bool canCall() const { return canMessage(); }
    bool hasLinkedIn() const { return profileURL.has_value(); }

    bool operator==(const MacReconnectPerson&) const = default;
};

struct MacReconnectLinkedIn {
    std::string profileURL;
    std::string name;
    std::string company;
    std::vector<std::string> matchKeys;  // the confirmed phone person's handle keys
    bool confirmed = false;
    std::optional<std::string> reason;

    bool operator==(const MacReconnectLinkedIn&) const = default;
};

// What the directory takes of one person row, copied where the rows live: a small part of the
// row (no photo, groups or histories), so that the join can run on another thread.
struct MacReconnectRowFacts {
    std::vector<std::string> keys;
    std::string name;
    std::string first;  // the first name, else the name
    std::string company;
    std::optional<std::string> phone;  // the preferred number, else the first
    std::vector<Layer> layers;         // of the row's lines, in order
    std::optional<Date> lastAt;
    std::optional<std::string> lastMessageDay;  // the newest "yyyy-mm-dd" a number had a message

    static MacReconnectRowFacts of(const MacPersonRow& row);
    static std::vector<MacReconnectRowFacts> of(const std::vector<MacPersonRow>& rows);
    // Of shared rows, read where they stand (the rows are not made for it).
    static std::vector<MacReconnectRowFacts> of(const MacSharedRows& rows);

    bool operator==(const MacReconnectRowFacts&) const = default;
};

class MacReconnectDirectory {
public:
    std::map<ReconnectSubject, MacReconnectPerson> people;
    std::map<std::string, std::string> phoneIDByKey;
    std::map<std::string, std::string> rekey;  // "li:" key → "p:" key

    MacReconnectDirectory() = default;
    MacReconnectDirectory(const std::vector<MacReconnectRowFacts>& rows,
                          const std::vector<MacReconnectLinkedIn>& linkedIn,
                          const std::optional<std::map<std::string, std::vector<std::string>>>& phoneKeys);
    MacReconnectDirectory(const std::vector<MacPersonRow>& rows,
                          const std::vector<MacReconnectLinkedIn>& linkedIn,
                          const std::optional<std::map<std::string, std::vector<std::string>>>& phoneKeys)
        : MacReconnectDirectory(MacReconnectRowFacts::of(rows), linkedIn, phoneKeys) {}

    // The stored person, or a stand-in built from the subject alone.
    MacReconnectPerson person(const ReconnectSubject& subject) const;
    // The phone person of the first key the index knows.
    std::optional<ReconnectSubject> subject(const std::vector<std::string>& keys) const;
    // The subject the page keeps a connection under: its phone person when rekeyed.
    ReconnectSubject subject(const MacReconnectLinkedIn& connection) const;

    bool operator==(const MacReconnectDirectory&) const = default;
};

namespace MacReconnect {
// The last contact on the row: a text when the newest message day is the UTC day of the last
// contact, else a call; nothing without a last contact.
std::optional<MacSawEvent> lastSeen(const MacReconnectRowFacts& row, const ReconnectSubject& subject);
inline std::optional<MacSawEvent> lastSeen(const MacPersonRow& row, const ReconnectSubject& subject) {
    return lastSeen(MacReconnectRowFacts::of(row), subject);
}
// The first word of a name split at spaces; the name itself when it has none.
std::string firstWord(const std::string& name);
}  // namespace MacReconnect

enum class MacReconnectSource { live, waitingForIPhone, topicsOnly };

struct MacReconnectInputs {
    std::optional<SyncReconnectFromPhone> phone;
    std::vector<SyncReconnectAct> waiting;
    bool live = false;
    OutreachBook book;
    Date now;
    Calendar calendar;
    // When this Mac last finished a sync with the phone, as the sidebar says it; the clock line
    // counts from it. Nothing: the phone's own stamp on its Reconnect state.
    std::optional<Date> lastSyncAt;

    MacReconnectSource source() const {
        if (!live) return MacReconnectSource::topicsOnly;
        if (!phone) return MacReconnectSource::waitingForIPhone;
        return phone->running ? MacReconnectSource::live : MacReconnectSource::topicsOnly;
    }
};

}  // namespace plimsy
