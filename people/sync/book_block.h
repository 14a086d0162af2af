// The book counts as both devices show them: a list of labelled numbers and a foot line that
// says where the counts come from and how fresh they are. Every word of the block lives here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/base/calendar.h"
#include "people/base/date.h"
#include "people/sync/book_counts.h"

namespace plimsy {

struct BookLine {
    std::string id;
    std::string label;
    std::string value;

    bool operator==(const BookLine&) const = default;
};

struct BookBlock {
    enum class Kind { counts, none, needsAccess };

    Kind kind = Kind::none;
    std::vector<BookLine> lines;  // only for counts
    std::string foot;             // only for counts

    static BookBlock countsBlock(std::vector<BookLine> lines, std::string foot) {
        return {Kind::counts, std::move(lines), std::move(foot)};
    }
    static BookBlock noneBlock() { return {}; }
    static BookBlock needsAccessBlock() { return {Kind::needsAccess, {}, {}}; }
    // The Mac's block when its read failed before it counted anything: the LinkedIn lines, which
    // are counted from the LinkedIn page's connections without that read, and no foot. The card
    // stands so that what kept the rest unread is said in it.
    static BookBlock unreadBlock(const std::optional<BookLinkedInCounts>& linkedIn);

    // The Mac's block: needsAccess without Full Disk Access (even with counts), none without
    // counts; the phone's sends are shown only while their month is the current one.
    static BookBlock mac(const std::optional<BookCounts>& counts, bool access,
                         const std::optional<SyncSends>& sends, Date now, const Calendar& calendar);
    // The phone's block: without counts needsAccess once it has synced, else none.
    static BookBlock phone(const std::optional<BookCounts>& counts, bool synced,
                           const std::optional<std::int64_t>& sendsThisMonth, Date now);

    bool operator==(const BookBlock&) const = default;
};

namespace BookCountsCopy {

inline constexpr std::string_view title = "Your book, in counts";
inline constexpr std::string_view talkedTo = "People you texted or called \u00B7 last 12 months";
inline constexpr std::string_view twoWay = "\u2026of them, both ways";
inline constexpr std::string_view quiet = "People you've gone quiet on";
inline constexpr std::string_view groupChats = "Group chats \u00B7 active in 12 months";
inline constexpr std::string_view contacts = "People in Contacts";
inline constexpr std::string_view placed = "People placed";
inline constexpr std::string_view talkedToPlaced = "Of the people you talk to, placed";
inline constexpr std::string_view linkedIn = "LinkedIn connections";
inline constexpr std::string_view linkedInInPhone = "\u2026also in your phone";
inline constexpr std::string_view linkedInHistory = "\u2026with history";
inline constexpr std::string_view linkedInQuiet = "\u2026with history, quiet 2+ years";
inline constexpr std::string_view sends = "Sends through Plimsy this month";
inline constexpr std::string_view phoneNeedsAccess = "From your Mac, with Full Disk Access";
inline constexpr std::string_view macNeedsAccess = "needs Full Disk Access";
// The number is BookCounts::quietFloor.
inline constexpr std::string_view quietMeans =
    "Gone quiet = 10 or more texts and calls, both ways, and none in 12 months.";

// Four to twelve lines, numbers grouped for the locale (empty: the user's current one).
std::vector<BookLine> lines(const BookCounts& counts, const std::optional<std::int64_t>& sends,
                            const std::string& locale = {});
// "as of today", "as of yesterday", or "as of " and a short date ("MMMd" for the calendar's
// locale, in its zone).
std::string asOfWords(Date asOf, Date now, const Calendar& calendar);
// "On this Mac · as of today · counts only", in the user's current calendar.
std::string macFoot(Date asOf, Date now, const Calendar& calendar = Calendar::current());
// "From your Mac · as of today · counts only", in the user's current calendar.
std::string phoneFoot(Date asOf, Date now, const Calendar& calendar = Calendar::current());
// The foot, ". " and quietMeans.
std::string footWithMeaning(std::string_view foot);

}  // namespace BookCountsCopy

}  // namespace plimsy
