/*
 * Builds the Composer's variable texts by joining fixed words with names and counts. Longer lines
 * are put together from shorter ones: tagLine wraps groupLine, which joins people and
 * notOnThisMac, and dockComposeTooltip wraps dockCompose, so a change to a short text also shows
 * in the lines built on it. Names go in as given, without trimming or quoting. Nothing here keeps
 * state, so the functions can be called in any order; cfLines and all run them on sample values.
 */
#include "signals/compose/compose_copy.h"

#include "people/base/number_format.h"
#include "signals/compose/compose_row.h"
#include "signals/compose/panel_watch.h"

namespace plimsy::MacComposeCopy {

namespace {

// The space on both sides is part of the separator, so callers add none. It is a bare pointer: one
// operand beside it must already be a std::string, which is why rowLine wraps the kind words
// before adding it.
constexpr const char* dot = " \u00b7 ";
constexpr const char* sampleCrew = "Sunday Hikers";
constexpr const char* sampleName = "Maya";

}  // namespace

std::string addJust(const std::string& name) {
    return "A message to just " + name;
}
std::string addTogether(const std::string& name) {
    return "Add " + name + " to the Together message";
}
std::string showMembers(const std::string& name) {
    return "Show who's in " + name;
}
std::string hideMembers(const std::string& name) {
    return "Hide who's in " + name;
}
std::string removeName(const std::string& name) {
    return "Remove " + name;
}

// Exactly 1 takes the singular and skips the formatter; 0 takes the plural.
std::string people(std::int64_t count, const std::string& locale) {
    return count == 1 ? "1 person" : formatWholeNumber(count, locale) + " people";
}

std::string notOnThisMac(std::int64_t count, const std::string& locale) {
    return formatWholeNumber(count, locale) + " not on this Mac";
}

// A missing count below 1 leaves the second part out. The missing are not subtracted from the
// total: 11 and 2 read "11 people · 2 not on this Mac".
std::string groupLine(std::int64_t total, std::int64_t missing, const std::string& locale) {
    if (missing < 1) return people(total, locale);
    return people(total, locale) + dot + notOnThisMac(missing, locale);
}

std::string tagLine(std::int64_t total, std::int64_t missing, const std::string& locale) {
    return "Tag \u00b7 " + groupLine(total, missing, locale);
}

std::string everyoneIn(const std::string& name) {
    return "Everyone in " + name;
}

// The parameter is called peopleCount because one called people would hide the function people
// used in the body.
std::string header(std::int64_t messages, std::int64_t peopleCount, const std::string& locale) {
    std::string first = messages == 1 ? "1 message" : formatWholeNumber(messages, locale) + " messages";
    return first + dot + people(peopleCount, locale);
}

std::string seeLabel(std::int64_t number) {
    return "See everyone in message " + formatWholeNumber(number);
}

std::string send(std::int64_t count, const std::string& locale) {
    return count == 1 ? "Send 1 message" : "Send " + formatWholeNumber(count, locale) + " messages";
}

// The plural also gains "all": 14 reads "Send to all 14 separately".
std::string separately(std::int64_t count, const std::string& locale) {
    return count == 1 ? "Send to 1 person separately"
                      : "Send to all " + formatWholeNumber(count, locale) + " separately";
}

// Joins up to four parts in order: kind, head count, app, and people not on this Mac. A single row
// has no kind word, so its line starts with the head count.
std::string rowLine(const MacComposeRow& row, const std::string& locale) {
    std::string line;
    switch (row.kind.kind) {
        case MacComposeRow::Kind::Case::group:
            switch (row.kind.source.kind) {
                case MacComposeSource::Kind::crew:
                    line = std::string(crewKind) + dot;
                    break;
                case MacComposeSource::Kind::tag:
                    line = std::string(tagKind) + dot;
                    break;
                case MacComposeSource::Kind::chat:
                    line = std::string(chatKind) + dot;
                    break;
            }
            break;
        case MacComposeRow::Kind::Case::together:
            // A together row left with one person drops its kind word and reads like a single row,
            // "1 person · Messages" when that person has an address.
            if (row.people.size() != 1) line = std::string(togetherKind) + dot;
            break;
        case MacComposeRow::Kind::Case::single:
            break;
    }
    line += people(row.total, locale);
    // WhatsApp rows end here, so their line never tells how many people are not on this Mac.
    if (row.isWhatsApp()) return line + dot + byWhatsApp + dot + sendFromYourIPhone;
    line += dot;
    // A row without one address names the iPhone in place of the app.
    line += row.addresses().empty() ? sendFromYourIPhone : byMessages;
    if (auto missing = row.notOnThisMac(); missing >= 1) line += dot + notOnThisMac(missing, locale);
    return line;
}

std::string kicker(std::int64_t position, std::int64_t total) {
    return "Send in Messages \u00b7 " + formatWholeNumber(position) + " of " + formatWholeNumber(total);
}

std::string next(const std::string& name) {
    return "Next: " + name;
}
std::string nextIn(std::int64_t steps) {
    return "Next in " + formatWholeNumber(steps);
}

std::string didItSendOne(const std::string& name) {
    return "Did your message to " + name + " go?";
}

// Zero sent gets its own sentence instead of a count, and skipped messages are added to whichever
// title was chosen: 2 and 1 read "2 messages sent · 1 skipped", while 0 and 3 read "Nothing went
// out from Messages · 3 skipped".
std::string doneTitle(std::int64_t sent, std::int64_t skipped, const std::string& locale) {
    std::string title = sent == 1   ? std::string("1 message sent")
                        : sent == 0 ? std::string(noneWentOut)
                                    : formatWholeNumber(sent, locale) + " messages sent";
    if (skipped >= 1) title += dot + skippedCount(skipped, locale);
    return title;
}

std::string skippedCount(std::int64_t count, const std::string& locale) {
    return formatWholeNumber(count, locale) + " skipped";
}

std::string dockCompose(std::int64_t count, const std::string& locale) {
    return "Compose \u00b7 " + formatWholeNumber(count, locale);
}

std::string dockComposeTooltip(std::int64_t count, const std::string& locale) {
    return dockCompose(count, locale) + dot + dockComposeHelp;
}

// Uses std::to_string, so these counts are never grouped and follow no locale.
std::string debugCounts(const MacComposeCallbackCounts& counts) {
    return "will share " + std::to_string(counts.willShare) + " \u00b7 did share " +
           std::to_string(counts.didShare) + " \u00b7 did fail or cancelled " +
           std::to_string(counts.didFail) + " \u00b7 app reactivated with no answer " +
           std::to_string(counts.noAnswer);
}

std::vector<std::string> cfLines() {
    return {didItSend,
            answerSent,
            answerNotSent,
            didItSendOne(sampleCrew),
            see,
            seeLabel(2),
            removeName(sampleName),
            sendOrder,
            debugCountsTitle,
            debugCounts(MacComposeCallbackCounts(2, 1, 0, 1))};
}

std::vector<std::string> all() {
    // The sample counts are picked to reach the different branches: singular and plural, with and
    // without missing people, and doneTitle with none, one and several sent.
    std::vector<std::string> lines{everyoneIn(sampleName),
                                   groupLine(11, 2),
                                   tagLine(31, 0),
                                   header(3, 14),
                                   separately(14),
                                   separately(1),
                                   send(3),
                                   send(1),
                                   kicker(2, 3),
                                   next(sampleCrew),
                                   doneTitle(0, 3),
                                   doneTitle(1, 0),
                                   doneTitle(3, 0),
                                   doneTitle(2, 1),
                                   skippedCount(1),
                                   dockCompose(2),
                                   dockComposeTooltip(2),
                                   showMembers(sampleCrew),
                                   hideMembers(sampleCrew)};
    // cfLines returns a temporary that lives until the loop ends, so its strings can be moved out
    // rather than copied.
    for (auto& line : cfLines()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace plimsy::MacComposeCopy
