// Which sources are on, from three facts: read access to the local databases, whether the user
// chose to go on without it, and the address-book permission; with the words that explain it.
#pragma once

#include <array>
#include <string>

#include "people/contacts/mac_contacts_access.h"
#include "signals/headstart/full_disk_access.h"

namespace plimsy {

struct MacSourceRow {
    enum class Source { linkedIn, iPhone, contacts, messages, calls };
    Source source = Source::linkedIn;
    bool on = false;
    // On, but the last read could not read it (a damaged database, no address book readable).
    bool unreadable = false;
    // On, but no read could copy it: the work folder for the copies isn't writable (empty: it is).
    std::string unwritableFolder;
    // On, but the last read found it busy: another program was writing it.
    bool busy = false;
    bool operator==(const MacSourceRow&) const = default;
};

// What a read of the local databases found it could not read, whichever read it was.
struct MacSourceTrouble {
    bool messagesUnreadable = false;  // the Messages database is damaged or isn't one
    bool contactsUnreadable = false;  // there are address books, and none of them could be read
    std::string unwritableFolder;     // the work folder the read could not copy into; empty: none
    bool messagesBusy = false;        // the Messages database was busy: another program was writing it
    std::string noRoom;               // the words of a read whose copies found no room; empty: none
    std::string messagesFile;         // the Messages database's file name, when it is unreadable or busy
    bool operator==(const MacSourceTrouble&) const = default;
};

// Which signal sources are on: the Setup page's sources rows and the empty states read it.
struct MacSignalSources {
    FullDiskAccess::State fda = FullDiskAccess::State::missing;
    bool declined = false;
    MacContactsAccess contacts = MacContactsAccess::notAsked;
    MacSourceTrouble trouble;
    bool operator==(const MacSignalSources&) const = default;

    bool withoutAccess() const { return fda == FullDiskAccess::State::missing; }
    bool readsSignals() const { return !withoutAccess(); }
    bool showsSignals() const { return !withoutAccess(); }
    bool readsContactsDatabase() const { return !withoutAccess(); }
    bool headStartAvailable() const { return !withoutAccess(); }
    // The people come from the address-book service instead of the databases.
    bool readsContactsFramework() const { return withoutAccess() && contacts == MacContactsAccess::allowed; }
    bool syncsWithoutSignals() const { return withoutAccess() && declined; }
    bool nagsForAccess() const { return withoutAccess() && !declined; }
    bool offersContacts() const { return withoutAccess() && contacts == MacContactsAccess::notAsked; }

    std::array<MacSourceRow, 5> rows() const {
        using Source = MacSourceRow::Source;
        const bool contactsOn = !withoutAccess() || contacts == MacContactsAccess::allowed;
        std::array<MacSourceRow, 5> rows{
            {{Source::linkedIn, true, false, {}, false},
             {Source::iPhone, true, false, {}, false},
             {Source::contacts, contactsOn, contactsOn && trouble.contactsUnreadable, {}, false},
             {Source::messages,
              !withoutAccess(),
              !withoutAccess() && trouble.messagesUnreadable,
              {},
              !withoutAccess() && trouble.messagesBusy},
             {Source::calls, !withoutAccess(), false, {}, false}}};
        // The databases are copied before they are read: without a folder for the copies, none is.
        if (!withoutAccess())
            for (MacSourceRow& row : rows)
                if (row.on && row.source != Source::linkedIn && row.source != Source::iPhone)
                    row.unwritableFolder = trouble.unwritableFolder;
        return rows;
    }
};

namespace MacNoAccessCopy {

inline constexpr const char* notNow = "Not now \u2014 use LinkedIn and your iPhone";
inline constexpr const char* notNowDetail =
    "Plimsy works without it: your LinkedIn file, your iPhone's people, and Contacts if you allow them. "
    "Messages and calls stay off until you turn Full Disk Access on in Setup.";
inline constexpr const char* headStartSkipped =
    "Skipped. The head start needs Full Disk Access; you can turn it on any time in Setup \u203A "
    "Permissions.";
inline constexpr const char* needsFullDiskAccess = "needs Full Disk Access";
inline constexpr const char* signalsOffLine = "Last talked, messages and calls need Full Disk Access.";
inline constexpr const char* openSetup = "Setup \u203A";
inline constexpr const char* sourcesLead = "What Plimsy for Mac reads. Everything stays on this Mac.";
inline constexpr const char* turnOnFullDiskAccess = "Turn on Full Disk Access";
inline constexpr const char* fullDiskAccessAdds =
    "Adds Messages and calls: who you talk to most, last talked, the head start for your iPhone. The next "
    "read "
    "adds them, with no restart.";
inline constexpr const char* allowContacts = "Allow Contacts";
inline constexpr const char* allowContactsWhy =
    "Names, photos, numbers and emails from your Contacts, read only. Plimsy never changes your Contacts.";
inline constexpr const char* contactsDenied =
    "Contacts is off for Plimsy for Mac. Turn it on in System Settings \u203A Privacy & Security \u203A "
    "Contacts.";
inline constexpr const char* emptyTitle = "No people on this Mac yet";
inline constexpr const char* emptyBody =
    "Allow Contacts, add your LinkedIn file, or pair your iPhone, and your people show here.";
inline constexpr const char* openLinkedIn = "Open LinkedIn";

inline std::string sourceName(MacSourceRow::Source source) {
    switch (source) {
        case MacSourceRow::Source::linkedIn:
            return "LinkedIn file";
        case MacSourceRow::Source::iPhone:
            return "Your iPhone (sync)";
        case MacSourceRow::Source::contacts:
            return "Contacts";
        case MacSourceRow::Source::messages:
            return "Messages";
        case MacSourceRow::Source::calls:
            return "Calls";
    }
    return {};
}

inline std::string sourceState(const MacSourceRow& row) {
    using Source = MacSourceRow::Source;
    if (!row.unwritableFolder.empty())
        return "Couldn't be read \u00B7 the folder " + row.unwritableFolder + " isn't writable";
    if (row.unreadable && row.source == Source::messages)
        return "Couldn't be read \u00B7 the file is damaged or isn't a database";
    if (row.busy)
        return "Couldn't be read just now \u00B7 another app is writing to it; Plimsy for Mac tries again by "
               "itself";
    if (row.unreadable && row.source == Source::contacts)
        return "Couldn't be read \u00B7 no address book could be opened";
    if (row.on || row.source == Source::linkedIn || row.source == Source::iPhone) return "On";
    if (row.source == Source::messages || row.source == Source::calls)
        return "Off \u00B7 needs Full Disk Access";
    return "Off";
}

}  // namespace MacNoAccessCopy

}  // namespace plimsy
