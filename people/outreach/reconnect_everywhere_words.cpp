/*
 * Builds the English wording around the reconnect list, such as toasts, counts, pager lines, topic
 * pills and accessibility labels, and gives MacSawKind its short stored form. Longer phrases are
 * put together from shorter ones: pill and boxRow use tried and day, pager uses group, and prompt
 * uses cycle. The helpers joined, counted and cat do the string work beneath them. The functions
 * keep no state, and those that show a stored day take the calendar as an argument.
 */
#include "people/outreach/reconnect_everywhere_words.h"

#include "people/base/unicode.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace {
inline constexpr std::array<MacSawKind, 2> allMacSawKinds{MacSawKind::text, MacSawKind::call};
}  // namespace

std::string_view rawValue(MacSawKind kind) {
    // These letters are the stored form. Anything other than text is written as "c", so a further
    // kind needs its own letter here, and a place in allMacSawKinds, to be read back as itself.
    return kind == MacSawKind::text ? "t" : "c";
}

std::optional<MacSawKind> macSawKindFromRawValue(std::string_view raw) {
    for (MacSawKind kind : allMacSawKinds)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

namespace {
const recordform::Coding<MacSawKind> macSawKindCoding = recordform::enumeration<allMacSawKinds>;
}  // namespace

void to_json(nlohmann::json& json, MacSawKind kind) {
    macSawKindCoding.write(json, kind);
}

void from_json(const nlohmann::json& json, MacSawKind& kind) {
    kind = macSawKindCoding.read(json);
}

namespace ReconnectEverywhereWords {

namespace {
// A middle dot with its spaces included, so callers add none of their own.
constexpr std::string_view dot = " \u00b7 ";

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The separator goes before each part except the first, so one part stands alone and an
        // empty list gives an empty string. An empty part still gets its separator.
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::string counted(std::int64_t n, std::string_view one, std::string_view many) {
    // Only exactly 1 takes the singular: 0 gives "0 days", 1 gives "1 day". Both forms are passed
    // whole because no ending is added here.
    return n == 1 ? "1 " + std::string(one) : std::to_string(n) + " " + std::string(many);
}

// Takes views, so the pieces are not copied before they are appended. Temporaries such as days(n)
// or std::to_string(n) live until the end of the calling expression, which covers the call; a list
// of such views kept in a variable would dangle.
std::string cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) out += part;
    return out;
}
}  // namespace

std::string days(std::int64_t n) {
    return counted(n, "day", "days");
}
std::string snoozed(std::string_view name, std::int64_t n) {
    return cat({unicode::isolated(name), " snoozed for ", days(n)});
}
std::string sentToast(std::string_view name) {
    return cat({"Sent", dot, unicode::isolated(name)});
}
std::string calledToast(std::string_view name) {
    return cat({"Called", dot, unicode::isolated(name)});
}
std::string noAnswerToast(std::string_view name) {
    return cat({"Called", dot, "no answer", dot, unicode::isolated(name)});
}
std::string sentOnLinkedInToast(std::string_view name) {
    return cat({"Sent on LinkedIn", dot, unicode::isolated(name)});
}
std::string triedOnTopics(const std::vector<std::string>& topics) {
    return cat({"Tried", dot, joined(topics, ", ")});
}
std::string triedToast(std::int64_t n, std::string_view topic, std::string_view dueAgainDay) {
    return cat({"Tried ", std::to_string(n), "\u00d7", dot, unicode::isolated(topic), dot, "due again ",
                dueAgainDay});
}
std::string triedMany(std::int64_t n) {
    return "Marked tried on " + std::to_string(n) + " topics";
}
std::string doneToast(std::string_view first, std::string_view topic) {
    return cat({first, dot, topic, " done"});
}
std::string addedToTopics(std::int64_t n, const std::vector<std::string>& topics) {
    return cat({counted(n, "person", "people"), " added to ", joined(topics, ", ")});
}
std::string removed(std::string_view topic) {
    return cat({"Removed from ", topic});
}
std::string dueToday(std::int64_t n) {
    return std::to_string(n) + " due today";
}
std::string possibleTries(std::int64_t n) {
    return cat({counted(n, "possible try", "possible tries"), dot, review});
}
std::string addN(std::int64_t n) {
    return "Add " + std::to_string(n) + " to Reconnect";
}
std::string clockLine(std::int64_t syncedMinutesAgo) {
    // Anything below 1 reads "just now", negative values included; 1 reads "1 min ago". Both arms
    // of the choice are std::string because a conditional needs one common type.
    return cat(
        {"The clock is your iPhone's", dot, "synced ",
         syncedMinutesAgo < 1 ? std::string("just now") : std::to_string(syncedMinutesAgo) + " min ago"});
}

std::string messageA11y(std::string_view name) {
    return cat({"Message ", name});
}
std::string callA11y(std::string_view name) {
    return cat({"Call ", name});
}
std::string linkedInA11y(std::string_view name) {
    return cat({"LinkedIn ", name});
}
std::string side(ReconnectSide side) {
    switch (side) {
        case ReconnectSide::all:
            return "All";
        case ReconnectSide::personal:
            return "Personal";
        case ReconnectSide::business:
            return "Business";
    }
    // Reached only by a value outside the listed cases. With no default case, compilers that check
    // enum switches can point out a case that has no wording yet; group, start and trySource are
    // built the same way.
    return {};
}
std::string side(ReconnectSide which, std::int64_t n) {
    // The parameter is called `which` because one called `side` would hide the function called
    // here. The same holds for `group` in pager and deckDone.
    return side(which) + " " + std::to_string(n);
}
std::string sideA11y(ReconnectSide which, std::int64_t n) {
    // Spells the count out where the visible label has a bare number: "Business, 1 person" beside
    // "Business 1".
    return side(which) + ", " + counted(n, "person", "people");
}
std::string topicChip(std::string_view name, std::int64_t n) {
    return cat({name, " ", std::to_string(n)});
}
std::string group(OutreachGroup group) {
    switch (group) {
        case OutreachGroup::dueAgain:
            return "Due again";
        case OutreachGroup::notTriedYet:
            return "Not tried yet";
        case OutreachGroup::waiting:
            return "Waiting";
        case OutreachGroup::done:
            return "Done";
    }
    return {};
}
// The last three labels repeat those of the OutreachGroup overload, so a change of wording belongs
// in both for the two to stay alike.
std::string group(ReconnectRowGroup group) {
    switch (group) {
        case ReconnectRowGroup::today:
            return "Today";
        case ReconnectRowGroup::nextSevenDays:
            return "Next 7 days";
        case ReconnectRowGroup::later:
            return "Later";
        case ReconnectRowGroup::dueAgain:
            return "Due again";
        case ReconnectRowGroup::notTriedYet:
            return "Not tried yet";
        case ReconnectRowGroup::waiting:
            return "Waiting";
    }
    return {};
}
std::string pager(ReconnectRowGroup which, std::int64_t index, std::int64_t total) {
    // The index is printed as given, so the caller passes a position counted from 1: 2 and 7 under
    // today read "Today · 2 of 7".
    return cat({group(which), dot, std::to_string(index), " of ", std::to_string(total)});
}
std::string deckDone(ReconnectRowGroup which) {
    return cat({"Nobody left in ", group(which), "."});
}
std::string stripTitle(std::string_view topic) {
    return cat({"Outreach", dot, topic});
}
std::string stripCounts(const OutreachStrip& strip) {
    // Zero counts are shown too, and only people has a singular: "1 person · 0 due again · 1 not
    // tried yet · 0 waiting · 0 done".
    return joined({counted(strip.people, "person", "people"), std::to_string(strip.dueAgain) + " due again",
                   std::to_string(strip.notTriedYet) + " not tried yet",
                   std::to_string(strip.waiting) + " waiting", std::to_string(strip.done) + " done"},
                  dot);
}
std::string dueAgainSub(std::int64_t n) {
    return "tried, " + std::to_string(n) + " days passed";
}
std::string dueAgainAfter(std::int64_t n) {
    return "Due again after " + std::to_string(n) + " days";
}
std::string dueAgainOn(std::string_view day) {
    return cat({"due again ", day});
}
std::string tried(std::int64_t n) {
    return "tried " + std::to_string(n) + "\u00d7";
}

std::string day(std::string_view key, const Calendar& calendar) {
    std::optional<Date> start = OutreachDay::date(key, calendar);
    // A key that does not parse as a day is shown as it stands, so the phrase still carries some
    // text.
    if (!start) return std::string(key);
    // The pattern names month and day only, so days a year apart look the same.
    return calendar.format(*start, "MMMd");
}

std::string pill(std::string_view topic, const OutreachStatus& status, const Calendar& calendar) {
    // The presence of a last try decides, not the number of tries. For two tries with the last on
    // May 4, the pill for "Press" reads "↗ Press · tried 2× · May 4".
    std::string rest = status.lastTry ? cat({tried(status.tries), dot, day(*status.lastTry, calendar)})
                                      : std::string(notYet);
    return cat({"\u2197 ", topic, dot, rest});
}

std::string boxRow(const OutreachStatus& status, const Calendar& calendar) {
    if (!status.lastTry) return status.done ? std::string(done) : std::string("not tried yet");
    std::string out = cat({tried(status.tries), dot, day(*status.lastTry, calendar)});
    // Tested before the group, so a finished topic ends in "done" whichever group it carries.
    if (status.done) return out + cat({dot, "done"});
    // Outside dueAgain the due day is named, otherwise dueAgainNow closes the line. Three tries,
    // the last on May 4 and due June 3, read "tried 3× · May 4 · due again Jun 3" while waiting.
    if (status.group != OutreachGroup::dueAgain)
        return out + cat({dot, "due again ", status.dueOn ? day(*status.dueOn, calendar) : std::string()});
    return out + cat({dot, dueAgainNow});
}

std::string removeFromTopic(std::string_view topic) {
    return cat({"Remove from ", topic});
}
std::string markTriedOn(std::string_view topic) {
    return cat({"Mark tried", dot, topic});
}
std::string topicMore(std::string_view topic) {
    return cat({"More for ", topic});
}
std::string why(std::string_view reason) {
    return cat({"why: ", reason});
}
std::string pagerWhy(std::string_view text, std::string_view reason) {
    return cat({text, dot, "why: ", reason});
}
std::string linkedInOnly(std::string_view company) {
    // An empty company drops the separator as well, so the text does not end in a dangling dot.
    return company.empty() ? std::string("LinkedIn only") : cat({"LinkedIn only", dot, company});
}
std::string macSaw(MacSawKind kind, std::string_view first, std::string_view day, std::string_view topic) {
    // "an" before a topic that starts with a vowel letter ("an Old team try"), else "a".
    const bool vowel =
        !topic.empty() && std::string_view("AEIOUaeiou").find(topic.front()) != std::string_view::npos;
    // The article is chosen from the first byte of the topic as given, before isolated is applied,
    // so an accented capital such as É in UTF-8 takes "a". A call to Ana on Monday with "Old team"
    // reads "Mac saw: called Ana Monday · count as an Old team try?", leaving aside what isolated
    // does.
    return cat({"Mac saw: ", kind == MacSawKind::call ? "called" : "texted", " ", unicode::isolated(first),
                " ", day, dot, vowel ? "count as an " : "count as a ", unicode::isolated(topic), " try?"});
}
std::string cycle(const ReconnectCycle& cycle) {
    // One week drops the number: 1 gives "every week", 6 gives "every 6 weeks".
    std::string every = cycle.lostTouchWeeks == 1
                            ? std::string("every week")
                            : "every " + std::to_string(cycle.lostTouchWeeks) + " weeks";
    return cat({cycle.name, dot, every});
}
std::string prompt(const ReconnectPrompt& prompt, const std::vector<ReconnectCycle>& cycles,
                   const OutreachBook& book) {
    switch (prompt.kind) {
        case ReconnectPrompt::Kind::cycle:
            // The cycle is looked up by id, so its present name and interval are shown. When no
            // cycle matches, the stored value stands in, or "Added by hand" if that is empty. The
            // loop variable is `c` because `cycle` would hide the function.
            for (const ReconnectCycle& c : cycles)
                if (c.id == prompt.value) return cycle(c);
            return prompt.value.empty() ? std::string("Added by hand") : prompt.value;
        case ReconnectPrompt::Kind::reason:
            return prompt.value;
        case ReconnectPrompt::Kind::topic: {
            // The name comes from the book, so a renamed topic shows its new name. A null result
            // means the book has no such topic, and the key is shown instead.
            const OutreachTopic* topic = book.topic(prompt.value);
            return topic ? topic->name : prompt.value;
        }
    }
    return prompt.value;
}
std::string start(OutreachStart start) {
    switch (start) {
        case OutreachStart::notYet:
            return "Not yet";
        case OutreachStart::once:
            return "Once";
        case OutreachStart::twice:
            return "Twice";
    }
    return {};
}
std::string trySource(OutreachTry::Source source) {
    switch (source) {
        case OutreachTry::Source::mark:
            return "Mark tried";
        case OutreachTry::Source::composer:
            return "Through Plimsy";
        case OutreachTry::Source::macSent:
            return "Sent from your Mac";
        case OutreachTry::Source::linkedInSent:
            return "Sent on LinkedIn";
        case OutreachTry::Source::macSaw:
            return "Your Mac saw it";
        case OutreachTry::Source::start:
            return "Before you added them";
        case OutreachTry::Source::migration:
            return "From your old reason";
        // Same wording as prompt gives for a cycle prompt with an empty value that matches no
        // cycle.
        case OutreachTry::Source::added:
            return "Added by hand";
    }
    return {};
}

}  // namespace ReconnectEverywhereWords

}  // namespace plimsy
