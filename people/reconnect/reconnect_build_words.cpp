/*
 * Puts reconnect cycles, counts and times into the English phrases shown to the user. Small
 * helpers word one piece each, and the line functions join those pieces with the middle dot,
 * leaving out optional parts together with their separator. Clock times, weekday names and short
 * dates come from the Calendar passed in, while the words around them are fixed English. The
 * functions keep no state, so the same arguments and calendar give the same text.
 */
#include "people/reconnect/reconnect_build_words.h"

#include <vector>

namespace plimsy::ReconnectBuild2::Words {

namespace {

constexpr std::string_view dot = " \u00b7 ";

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The separator goes before every part but the first, so one part stands alone and an
        // empty list gives an empty string.
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

std::string people(std::int64_t count) {
    return count == 1 ? "1 person" : std::to_string(count) + " people";
}

// Takes the parts by value so that the next-card text can be appended without changing the
// caller's list.
std::string withNext(std::vector<std::string> parts, const std::optional<std::string>& next) {
    if (next) parts.push_back("next card " + *next);
    return join(parts, dot);
}

std::string weekdaySymbol(std::int64_t weekday, const Calendar& calendar, bool abbreviated) {
    std::vector<std::string> symbols = calendar.weekdaySymbols(abbreviated);
    // Tested before the cast to an unsigned index, since weekday 0 would otherwise become a huge
    // position. Weekday 1 reads symbols[0].
    if (weekday < 1 || weekday > static_cast<std::int64_t>(symbols.size())) return "?";
    return symbols[static_cast<std::size_t>(weekday - 1)];
}

}  // namespace

std::string cycles(std::int64_t count) {
    return count == 1 ? "1 cycle" : std::to_string(count) + " cycles";
}

std::string status(bool setUp, bool on, std::int64_t cyclesOn, const std::optional<std::string>& next) {
    // Setup is tested first, so a reconnect that is not set up never reads as "Paused", whatever
    // the on flag says.
    if (!setUp) return "Not set up";
    if (!on) return "Paused";
    return withNext({"On", cycles(cyclesOn)}, next);
}

std::string confirmation(std::int64_t cyclesOn, const std::optional<std::string>& next) {
    return withNext({cycles(cyclesOn)}, next) + " \u00b7 Change it in Me \u203a Reconnect.";
}

std::string deleted(std::string_view name) {
    return std::string(name) + " deleted";
}

std::string whoLine(const ReconnectCycle& cycle) {
    std::vector<std::string> types;
    // Walks the fixed list of Types rather than the cycle's own set, so the wording order does not
    // depend on how the set is ordered.
    for (Layer layer : allLayers)
        if (cycle.layers.contains(layer)) types.emplace_back(name(layer));
    std::string typesPart = types.empty() ? std::string(anyType) : join(types, dot);

    std::string ringsPart;
    // No ring chosen and every ring chosen mean the same here. The qualifiers matter:
    // plimsy::allRings is the list of rings, Words::allRings the text "all rings".
    if (cycle.rings.empty() || cycle.rings.size() == plimsy::allRings.size()) {
        ringsPart = std::string(Words::allRings);
    } else {
        std::vector<std::string> rings;
        for (Ring ring : plimsy::allRings)
            if (cycle.rings.contains(ring)) rings.emplace_back(filterName(ring));
        // The word "rings" is added once after the joined names, even when a single ring is
        // chosen.
        ringsPart = join(rings, " + ") + " rings";
    }

    std::vector<std::string> pulls;
    for (Pull pull : pullPickerOrder)
        if (cycle.pulls.contains(pull)) pulls.emplace_back(name(pull));
    std::string pullsPart = pulls.empty() ? std::string(anyPull) : join(pulls, " + ");
    return join({typesPart, ringsPart, pullsPart}, dot);
}

std::string howLine(const ReconnectCycle& cycle, const Calendar& calendar) {
    return howMany(cycle.count, cycle.period) + std::string(dot) + whenList(cycle, calendar) +
           " \u00b7 lost touch = " + std::to_string(cycle.lostTouchWeeks) + " weeks";
}

std::string howMany(std::int64_t count, ReconnectPeriod period) {
    return std::to_string(count) + " " + periodWord(period);
}

std::string periodWord(ReconnectPeriod period) {
    switch (period) {
        case ReconnectPeriod::day:
            return "a day";
        case ReconnectPeriod::week:
            return "a week";
        case ReconnectPeriod::month:
            return "a month";
    }
    // Reached only by a value outside the three enumerators; the switch has no default.
    return "a day";
}

std::string whenList(const ReconnectCycle& cycle, const Calendar& calendar) {
    std::vector<ReconnectWhen> rows = cycle.onRows();
    if (rows.empty()) return std::string(noTimes);
    std::vector<std::string> parts;
    // Asks for the short form, so a row with a date shows its day without the time, while the
    // other kinds keep theirs.
    for (const ReconnectWhen& row : rows) parts.push_back(whenRow(row, true, calendar));
    return join(parts, " + ");
}

std::string whenRow(const ReconnectWhen& row, bool isShort, const Calendar& calendar) {
    std::string t = time(row.minute, calendar);
    switch (row.kind) {
        case ReconnectWhen::Kind::time:
            return t;
        case ReconnectWhen::Kind::dayTime:
            // A row without a weekday is worded as weekday 2, Monday in the calendar's numbering.
            return weekdayShort(row.weekday.value_or(2), calendar) + " " + t;
        case ReconnectWhen::Kind::dateTime: {
            // A day of the month takes precedence over a first weekday: monthDay 15 gives "15th",
            // and with neither set the text is "first" and the short name for Monday.
            std::string day = row.monthDay ? ordinal(*row.monthDay)
                                           : "first " + weekdayShort(row.firstWeekday.value_or(2), calendar);
            return isShort ? day : day + " " + t;
        }
    }
    return t;
}

std::string nextLine(const std::optional<std::string>& next, std::int64_t count, ReconnectPeriod period) {
    std::vector<std::string> parts;
    // Without a next card the line is just the period count, with no leading separator.
    if (next) parts.push_back("Next: " + *next);
    parts.push_back(thisPeriod(count, period));
    return join(parts, dot);
}

std::string thisPeriod(std::int64_t count, ReconnectPeriod period) {
    return std::to_string(count) + (period == ReconnectPeriod::month ? " this month" : " this week");
}

std::string weeksShort(std::int64_t weeks) {
    return std::to_string(weeks) + " wk";
}

std::string liveLine(std::int64_t peopleCount, std::int64_t overdue, std::int64_t ownCadence) {
    std::string out =
        people(peopleCount) + " in this cycle now \u00b7 " + std::to_string(overdue) + " overdue";
    // A count of zero drops the whole phrase rather than showing "0 with their own cadence".
    if (ownCadence >= 1) out += std::string(dot) + std::to_string(ownCadence) + " with their own cadence";
    return out;
}

std::string liveShort(std::int64_t peopleCount, std::int64_t overdue) {
    return people(peopleCount) + std::string(dot) + std::to_string(overdue) + " overdue";
}

std::string groupHeader(std::string_view name, std::int64_t count, ReconnectPeriod period) {
    return std::string(name) + std::string(dot) + thisPeriod(count, period);
}

std::string snoozedUntil(std::string_view text) {
    return "Snoozed until " + std::string(text);
}

std::string putBack(std::string_view name) {
    return "Put " + std::string(name) + " back in Reconnect";
}

std::string snoozeFor(std::string_view name) {
    return "Snooze " + std::string(name) + " for\u2026";
}

std::string waiting(std::int64_t cards) {
    // Noun and verb change together: "1 card waits", but "0 cards wait" and "2 cards wait".
    return cards == 1 ? "Reconnect, 1 card waits" : "Reconnect, " + std::to_string(cards) + " cards wait";
}

std::string nextCard(std::string_view text) {
    return "Next card " + std::string(text) + ".";
}

std::string cycleStats(std::int64_t count, ReconnectPeriod period, std::int64_t weeks) {
    // Only the number of weeks is made singular here; the count before it is worded by
    // thisPeriod().
    std::string weeksText = weeks == 1 ? "1 week" : std::to_string(weeks) + " weeks";
    return thisPeriod(count, period) + std::string(dot) + weeksText + " with at least one";
}

std::string time(std::int64_t minute, const Calendar& calendar) {
    // A fixed day, so that only the minute decides the words (1970-01-04 00:00 UTC).
    Date day = calendar.startOfDay(Date::since1970(259200));
    // Minute 1080 becomes hour 18, minute 0. If the calendar cannot give that time on the fixed
    // day, the start of the day is worded instead.
    Date at = calendar.at(day, minute / 60, minute % 60).value_or(day);
    // In this pattern "j" stands for the hour in the locale's own style, so one pattern serves
    // both 12-hour and 24-hour clocks.
    return calendar.format(at, "jmm");
}

std::string weekdayShort(std::int64_t weekday, const Calendar& calendar) {
    return weekdaySymbol(weekday, calendar, true);
}

std::string weekdayLong(std::int64_t weekday, const Calendar& calendar) {
    return weekdaySymbol(weekday, calendar, false);
}

std::string ordinal(std::int64_t number) {
    std::int64_t lastTwo = number % 100, last = number % 10;
    // In C++ the remainder takes the sign of the number, so both digits are made positive before
    // they are compared; -21 then ends in "st" like 21.
    if (lastTwo < 0) lastTwo = -lastTwo;
    if (last < 0) last = -last;
    const char* suffix = "th";
    // 11, 12 and 13 keep "th" although they end in 1, 2 and 3. For 111 the last two digits are 11,
    // so it stays "th"; for 21 they are 21 and the last digit gives "st".
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == 1) suffix = "st";
        if (last == 2) suffix = "nd";
        if (last == 3) suffix = "rd";
    }
    return std::to_string(number) + suffix;
}

std::string monthChoice(const ReconnectWhen& row, const Calendar& calendar) {
    // Uses the long weekday name, unlike whenRow(), and the same fallback to weekday 2.
    if (!row.monthDay) return "the first " + weekdayLong(row.firstWeekday.value_or(2), calendar);
    return "the " + ordinal(*row.monthDay);
}

std::string when(Date date, Date now, const Calendar& calendar, bool withTime) {
    CivilDateTime wall = calendar.civil(date);
    // Counts calendar days, not spans of 24 hours: from 11 PM to 1 AM the next morning is 1 and
    // reads "tomorrow".
    std::int64_t days = calendar.daysBetween(now, date);
    std::string word;
    if (days == 0) {
        word = "today";
    } else if (days == 1) {
        word = "tomorrow";
    } else if (days >= 2 && days <= 6) {
        word = calendar.format(date, "EEEE");
    } else {
        word = shortDate(date, calendar);
    }
    if (!withTime) return word;
    // The wall clock is passed on as a minute of the day, 18:30 being 18 * 60 + 30 = 1110, so the
    // time reads the same as in a cycle's own rows.
    return word + " " + time(wall.hour * 60 + wall.minute, calendar);
}

std::string shortDate(Date date, const Calendar& calendar) {
    return calendar.format(date, "MMMd");
}

}  // namespace plimsy::ReconnectBuild2::Words
