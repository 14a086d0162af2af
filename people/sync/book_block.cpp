/*
 * Turns raw book counts into the labelled lines and the foot that the Mac and the phone display.
 * The mac and phone builders first decide whether there are counts to show or a notice is due,
 * then lines formats the numbers and macFoot or phoneFoot words their age. Optional counts that
 * are absent leave out their line instead of showing a zero.
 */
#include "people/sync/book_block.h"

#include <unicode/locid.h>

#include "people/base/number_format.h"

namespace plimsy {

namespace BookCountsCopy {

// The sentence in quietMeans spells out 10, so changing the floor stops the build until the
// wording is changed with it.
static_assert(BookCounts::quietFloor == 10, "quietMeans names the floor");

namespace {

BookLine bookLine(std::string_view id, std::string_view label, std::string value) {
    return BookLine{std::string(id), std::string(label), std::move(value)};
}

// Shared by lines and unreadBlock, so these four lines carry the same ids, labels and order in
// both.
void addLinkedInLines(std::vector<BookLine>& out, const BookLinkedInCounts& li, const std::string& locale) {
    auto number = [&](std::int64_t value) { return formatWholeNumber(value, locale); };
    out.push_back(bookLine("linkedIn", linkedIn, number(li.connections)));
    out.push_back(bookLine("linkedInInPhone", linkedInInPhone, number(li.inPhone)));
    out.push_back(bookLine("linkedInHistory", linkedInHistory, number(li.withHistory)));
    out.push_back(bookLine("linkedInQuiet", linkedInQuiet, number(li.quietTwoYears)));
}

}  // namespace

// The first four lines are always present. Contacts, placed and talkedToPlaced add up to three,
// LinkedIn four and sends one, which makes the maximum of twelve.
std::vector<BookLine> lines(const BookCounts& counts, const std::optional<std::int64_t>& sends,
                            const std::string& locale) {
    auto number = [&](std::int64_t value) { return formatWholeNumber(value, locale); };
    std::vector<BookLine> out;
    out.push_back(bookLine("talkedTo", talkedTo, number(counts.talkedTo)));
    out.push_back(bookLine("twoWay", twoWay, number(counts.twoWay)));
    out.push_back(bookLine("quiet", quiet, number(counts.quiet)));
    out.push_back(bookLine("groupChats", groupChats,
                           number(counts.groupChats) + " \u00B7 " + number(counts.groupChatsActive)));
    if (counts.contacts) out.push_back(bookLine("contacts", contacts, number(*counts.contacts)));
    if (counts.placed) out.push_back(bookLine("placed", placed, number(*counts.placed)));
    if (counts.talkedToPlaced)
        out.push_back(bookLine("talkedToPlaced", talkedToPlaced,
                               number(*counts.talkedToPlaced) + " of " + number(counts.talkedTo)));
    if (counts.linkedIn) addLinkedInLines(out, *counts.linkedIn, locale);
    // The constant needs its qualifier here because the parameter of the same name hides it.
    if (sends) out.push_back(bookLine("sends", BookCountsCopy::sends, number(*sends)));
    return out;
}

std::string asOfWords(Date asOf, Date now, const Calendar& calendar) {
    if (calendar.isSameDay(asOf, now)) return "as of today";
    // Yesterday is a calendar day, not a span of 24 hours: counts from 23:50 read at 00:10 are
    // already "as of yesterday". Going through the day number makes the step back work across
    // month and year ends.
    CivilDate yesterday = civilFromDays(daysFromCivil(calendar.day(now)) - 1);
    if (calendar.day(asOf) == yesterday) return "as of yesterday";
    // Empty calendar fields mean the user's defaults, so they are filled in before formatting.
    std::string locale = calendar.locale.empty() ? icu::Locale::getDefault().getName() : calendar.locale;
    std::string zone = calendar.zoneId.empty() ? currentTimeZoneId() : calendar.zoneId;
    return "as of " + formatDate(asOf, bestDatePattern("MMMd", locale), locale, zone);
}

std::string macFoot(Date asOf, Date now, const Calendar& calendar) {
    return "On this Mac \u00B7 " + asOfWords(asOf, now, calendar) + " \u00B7 counts only";
}

std::string phoneFoot(Date asOf, Date now, const Calendar& calendar) {
    return "From your Mac \u00B7 " + asOfWords(asOf, now, calendar) + " \u00B7 counts only";
}

std::string footWithMeaning(std::string_view foot) {
    return std::string(foot) + ". " + std::string(quietMeans);
}

}  // namespace BookCountsCopy

BookBlock BookBlock::mac(const std::optional<BookCounts>& counts, bool access,
                         const std::optional<SyncSends>& sends, Date now, const Calendar& calendar) {
    // Access is checked before the counts, so counts from an earlier read stay out of sight once
    // access is gone.
    if (!access) return needsAccessBlock();
    if (!counts) return noneBlock();
    std::optional<std::int64_t> shown;
    // Sends from another month leave shown empty, which drops the line rather than giving an old
    // number as this month's.
    if (sends && sends->month == SyncSends::monthOf(now, calendar)) shown = sends->count;
    return countsBlock(BookCountsCopy::lines(*counts, shown), BookCountsCopy::macFoot(counts->asOf, now));
}

// Without LinkedIn counts this is still a block of kind counts, only with no lines.
BookBlock BookBlock::unreadBlock(const std::optional<BookLinkedInCounts>& linkedIn) {
    std::vector<BookLine> lines;
    if (linkedIn) BookCountsCopy::addLinkedInLines(lines, *linkedIn, {});
    return countsBlock(std::move(lines), {});
}

// Missing counts mean different things here: after a sync the Mac had none to give, so access is
// asked for; before one there is simply nothing yet. The sends figure is shown as passed, so the
// caller must supply the current month's.
BookBlock BookBlock::phone(const std::optional<BookCounts>& counts, bool synced,
                           const std::optional<std::int64_t>& sendsThisMonth, Date now) {
    if (!counts) return synced ? needsAccessBlock() : noneBlock();
    return countsBlock(BookCountsCopy::lines(*counts, sendsThisMonth),
                       BookCountsCopy::phoneFoot(counts->asOf, now));
}

}  // namespace plimsy
