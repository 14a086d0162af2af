// Every text of the first run: the access and reading sheets, the beta card, the sidebar foot,
// and the people list shown before a phone is paired (its title, headers and cells).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "signals/cards/mac_person_details.h"
#include "signals/firstrun/mac_alone_sort.h"

namespace plimsy {

// One run of a styled text; an emphasised run is shown strongly.
struct MacStyledRun {
    std::string text;
    bool emphasised = false;
    bool operator==(const MacStyledRun&) const = default;
};
using MacStyledText = std::vector<MacStyledRun>;

namespace MacFirstCopy {

inline constexpr const char* accessKicker = "Plimsy for Mac";
inline constexpr const char* accessTitle = "Plimsy reads who you text and call most, on this Mac only.";
inline constexpr const char* accessLead =
    "What it reads stays on this Mac, and Plimsy never sends anything on its own.";
inline constexpr const char* accessOne =
    "One permission: Full Disk Access. It covers Contacts, Messages and calls, so there's no second prompt.";
inline constexpr const char* accessTwo =
    "System Settings opens. Turn on Plimsy for Mac, then come back here. Plimsy checks again when you "
    "return.";
inline constexpr const char* accessOpen = "Open Full Disk Access";
inline constexpr const char* accessPrivate = "How Plimsy keeps it private \u203a";
inline constexpr const char* readingKicker = "Reading, on this Mac";
inline constexpr const char* readingTitle = "Finding your people";
inline constexpr const char* readingContacts = "Contacts";
inline constexpr const char* readingGroupChats = "Group chats";
inline constexpr const char* readingTexted = "People you've texted this year";
inline constexpr const char* readingCounting = "counting\u2026";
inline constexpr const char* readingCountsOnly = "Counts only. Nothing leaves this Mac.";
// In place of what the card says was read, when the Messages database could not be read.
inline constexpr const char* messagesUnreadable =
    "Plimsy for Mac couldn't read Messages: the file is damaged or isn't a database. Your people come from "
    "Contacts and calls until it can.";
inline constexpr const char* showMe = "Show me";
inline constexpr const char* cardTitle = "Your Mac already knows who matters.";
inline constexpr const char* cardBody =
    "It read who you text and call most, on this Mac only. Sorting them into orbit happens on your iPhone, "
    "and the "
    "iPhone beta is by invitation. Until then your people are here A to Z, with search, the Composer and "
    "Crews.";
inline constexpr const char* requestBeta = "Request the iPhone beta";
inline constexpr const char* requestFine = "A short form. The invite comes by email from Apple's TestFlight.";
inline constexpr const char* pairNow = "I have the invite \u00b7 Pair now";
inline constexpr const char* notNow = "Not now";
inline constexpr const char* closePairFlow = "Close";
inline constexpr const char* footNotSetUp = "Not set up yet";
inline constexpr const char* footNotSetUpDetail = "On Home: turn on Full Disk Access, or choose Not now.";
inline constexpr const char* footReading = "Reading\u2026";
inline constexpr const char* footReadingDetail = "Counts only.";
inline constexpr const char* footUnsorted = "Unsorted \u00b7 A to Z";
inline constexpr const char* footRequest = "Request the iPhone beta \u203a";
inline constexpr const char* phoneOnly = "This needs your iPhone.";

// The people list before pairing.
inline constexpr const char* colPerson = "Person";
inline constexpr const char* colPersonAZ = "Person \u2191 A\u2013Z";
inline constexpr const char* colPersonZA = "Person \u2193 Z\u2013A";
inline constexpr const char* colPersonAZSpoken = "Person, sorted A to Z";
inline constexpr const char* colPersonZASpoken = "Person, sorted Z to A";
inline constexpr const char* colLast = "Last talked";
inline constexpr const char* colMessages = "Messages";
inline constexpr const char* colCalls = "Calls";
inline constexpr const char* colCrews = "Crews";
inline constexpr const char* aToZ = "A to Z";
inline constexpr const char* none = "\u2014";
inline constexpr const char* emptyBody = "Orbit shows the people in this Mac's Contacts.";

MacStyledText accessOneStyled();
MacStyledText accessTwoStyled();
MacStyledText cardBodyStyled();

// "1 person" or "<n> people", then " · <shown> shown" while searching, or " · A to Z" when
// sorted A to Z; numbers in the locale's format (empty: the user's).
std::string title(std::int64_t total, std::int64_t shown, const MacAloneSort& sort, bool searching,
                  const std::string& locale = {});
// A column's header: its label, with the direction when it is the sorted column.
std::string header(MacAloneSort::Key column, const MacAloneSort& sort);
// The header as a screen reader says it, the direction in words: "Person, sorted A to Z",
// "Last, sorted, reversed".
std::string spokenHeader(MacAloneSort::Key column, const MacAloneSort& sort);
// "today", "yesterday", "<n> days ago", "1 wk ago", "<n> wks ago", "<n> mos ago", "1 yr ago",
// "<n> yrs ago" by calendar days in the zone (empty: the machine's); "—" without a day.
std::string lastTalked(const std::optional<std::string>& day, std::optional<Date> at, Date now,
                       const std::string& zoneId = {});
// The first crew (and how many), else the first named group chat (and how many), else the
// number of chats; "—" with neither. A name from outside comes on one line and isolated.
std::string crewsCell(const std::vector<std::string>& crews, const std::vector<MacPersonGroup>& groups);

}  // namespace MacFirstCopy

}  // namespace plimsy
