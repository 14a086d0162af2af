// The words of the LinkedIn import section and the rules the LinkedIn page's words share: counts
// in the user's locale, relative dates in plain digits, the " · " separator. Every function is
// pure; counts follow the given locale (empty: the user's current one).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "people/base/date.h"
#include "signals/linkedin/linkedin_archive_error.h"
#include "signals/linkedin/linkedin_importer.h"

namespace plimsy {

namespace LinkedInMacCopy {

inline constexpr std::string_view separator = " \u00b7 ";
inline constexpr std::string_view emptyValue = "\u2014";

inline constexpr std::string_view meTitle = "LinkedIn";
inline constexpr std::string_view meNotSetUp = "not set up";
inline constexpr std::string_view importTitle = "Import from LinkedIn";
inline constexpr std::string_view importParagraph =
    "Take control of your network by augmenting your phone contacts with LinkedIn attributes and contacts. "
    "Request a "
    "data archive from LinkedIn and let Plimsy read it on your behalf. Nothing leaves your devices.";
inline constexpr std::string_view step1 =
    "On LinkedIn: Me \u203a Settings & Privacy \u203a Data privacy \u203a Download your data";
inline constexpr std::string_view step2 =
    "Choose Download larger data archive (the smaller one leaves out connections), then Request archive.";
inline constexpr std::string_view step3 = "LinkedIn emails a link in about a day. Download the .zip.";
inline constexpr std::array<std::string_view, 3> steps{step1, step2, step3};
inline constexpr std::string_view dropHere = "Drop the LinkedIn .zip here";
inline constexpr std::string_view orWord = "or";
inline constexpr std::string_view chooseFile = "choose the file\u2026";
inline constexpr std::string_view openDownloadPage = "Open LinkedIn's Download your data page";
inline constexpr std::string_view downloadPageURL =
    "https://www.linkedin.com/mypreferences/d/download-my-data";
inline constexpr std::string_view storeFailed = "Plimsy couldn't save this. Nothing changed.";
// The page's toast when the matches worked out again from the people just read could not be saved.
inline constexpr std::string_view matchesNotUpToDate =
    "Your LinkedIn matches could not be brought up to date with your people, so this page shows them "
    "as they were until Plimsy for Mac reads your people again.";
inline constexpr std::string_view afterTitle = "Your LinkedIn is in Plimsy";
inline constexpr std::string_view connections = "connections";
inline constexpr std::string_view alsoInPhone = "also in your phone";
inline constexpr std::string_view withHistory = "with history";
inline constexpr std::string_view confirmedMatches = "confirmed matches";
inline constexpr std::string_view toConfirmOnPhone = "to confirm on your iPhone";
inline constexpr std::string_view notInYourPhone = "not in your phone";
inline constexpr std::string_view afterLine =
    "Your iPhone gets them at its next sync. Confirm matches in Place or Orbit \u203a LinkedIn matches. "
    "Nothing was "
    "written to Contacts.";
inline constexpr std::string_view afterLineUnpaired =
    "They reach your iPhone once it's paired. Nothing was written to Contacts.";
inline constexpr std::string_view showInOrbit = "Show them in the LinkedIn tab";
inline constexpr std::string_view replaceFile = "Replace with a newer file\u2026";
inline constexpr std::string_view memberNotFound =
    "Plimsy couldn't tell which side of the messages is you, so nobody counts as two-way.";
inline constexpr std::string_view archivedEmpty = "Nobody archived.";
inline constexpr std::string_view unarchive = "Bring back";
inline constexpr std::string_view inSegment = "in";

// "Opening the file…", "Reading the file. A large one takes a minute.", …
std::string reading(LinkedInImportStep step);
// The refusal's own words.
std::string failure(const LinkedInArchiveError& error);
// The LinkedIn database in the state folder `folder` did not open (a folder that cannot be
// written, a full disk): "Plimsy for Mac couldn't open the LinkedIn connections kept in <folder>. …".
std::string storeUnopened(const std::string& folder);
// "today" under a day (or for a future date); then "<n> days ago" under 45 days, "<n> mos ago"
// under 24 months of 30.44 days, "<n> yrs ago"; plain digits, never singular.
std::string ago(Date date, Date now);
std::string readAgo(Date date, Date now);
std::string missing(const std::vector<std::string>& names);
std::string noProfileLink(std::int64_t count, const std::string& locale = {});
std::string archived(std::int64_t count, const std::string& locale = {});
std::string matchUpdateMe(std::int64_t count, const std::string& locale = {});

}  // namespace LinkedInMacCopy

namespace MacCopy {
// "1 person", else the count and " people".
std::string threadMembers(std::int64_t count, const std::string& locale = {});
}  // namespace MacCopy

}  // namespace plimsy
