/*
 * Puts together the strings of the LinkedIn sheets, tag popover, toasts and placer from fixed
 * words and the names, counts and reasons passed in. Counts of people and skips go through the
 * locale-aware formatters, while slot numbers use std::to_string. The functions keep no state, and
 * two of them share one helper that lists why people were skipped.
 */
#include "signals/linkedin-page/linkedin_reach_words.h"

#include "people/base/number_format.h"
#include "people/linkedin/linkedin_tags.h"
#include "signals/linkedin-page/linkedin_import_words.h"

namespace plimsy::LinkedInMacCopy {

namespace {

// Reasons with a count below 1 are left out, and the comma goes in front of each entry after the
// first. With 2 on LinkedIn alone, 0 to confirm and 1 unplaced it reads "2 only on LinkedIn, 1 not
// placed yet".
std::string skipList(const LinkedInTagTargets& targets, const std::string& locale) {
    std::string out;
    const auto add = [&out, &locale](std::int64_t count, const char* words) {
        if (count < 1) return;
        if (!out.empty()) out += ", ";
        out += formatWholeNumber(count, locale) + words;
    };
    add(targets.linkedInOnly, " only on LinkedIn");
    add(targets.notConfirmed, " to confirm first");
    add(targets.notPlaced, " not placed yet");
    add(targets.notOnIPhone, " not in your iPhone's contacts");
    return out;
}

}  // namespace

std::string lineHi(std::string_view firstName) {
    return "Hi " + std::string(firstName) + ".";
}
// The emptiness test must come first, because back() on an empty view is undefined.
std::string lineConnected(std::string_view employer) {
    // An employer whose name ends a sentence already ("Acme Labs Inc.") takes no second stop.
    const bool ended =
        !employer.empty() && std::string_view(".!?").find(employer.back()) != std::string_view::npos;
    return "We connected when I was at " + std::string(employer) + (ended ? "" : ".");
}
std::string lineHowAreThings(std::string_view company) {
    return "How are things at " + std::string(company) + "?";
}
std::string reachOutTitle(std::string_view name) {
    return "Reach out to " + std::string(name);
}

std::string reachOutLead(std::string_view firstName) {
    return "Check the lines you want. Plimsy copies them and opens " + std::string(firstName) +
           "'s LinkedIn profile.";
}

std::string requestNumberSub(std::string_view copied) {
    return "Copies \"" + std::string(copied) +
           "\" and opens their LinkedIn profile for you to compose a message and paste the text.";
}

// The 3 is written out here, in lineSaved and in linesFull, while free slots are searched up to
// LinkedInSavedLine::slotCount. A new slot count means changing these words as well.
std::string lineOf(std::int64_t lines) {
    return std::to_string(lines) + " of 3";
}
std::string saveAsLine(std::int64_t slot) {
    return "Save as line " + std::to_string(slot);
}
std::string lineSaved(std::int64_t slot) {
    return "Saved as line " + std::to_string(slot) + " of 3";
}

// The kind picks the words, and the problem's word is read for a name alone. The last return
// answers for a kind that no case handles.
std::string lineProblem(const LinkedInSavedLineProblem& problem) {
    switch (problem.kind) {
        case LinkedInSavedLineProblem::Kind::holdsName:
            return lineHoldsName(problem.word);
        case LinkedInSavedLineProblem::Kind::badSlot:
            return std::string(lineNotSaved);
        case LinkedInSavedLineProblem::Kind::tooLong:
            return std::string(lineTooLong);
    }
    return std::string(lineNotSaved);
}

std::string lineHoldsName(std::string_view name) {
    return std::string(name) + " reads as a name. Your lines are for anyone, so leave names out.";
}

std::string openIn(std::string_view name) {
    return "Open in " + std::string(name);
}

std::string reasonFor(std::string_view reason) {
    return "Reconnect about\u2026 \u00b7 " + std::string(reason);
}

std::string reasonLead(std::int64_t count, const std::string& locale) {
    return MacCopy::threadMembers(count, locale) + " \u00b7 they join Reconnect with this reason";
}

std::string people(std::int64_t count, const std::string& locale) {
    return MacCopy::threadMembers(count, locale);
}

std::string addToReconnect(std::int64_t count, const std::string& locale) {
    return "Add " + formatWholeNumber(count, locale) + " to Reconnect";
}

std::string about(std::string_view reason) {
    return "about " + std::string(reason);
}

// Absent means any reason. A reason that is present but empty still takes the "about" form.
std::string reasonChip(const std::optional<std::string>& reason) {
    return reason ? "Reconnect \u00b7 about " + *reason : std::string("Reconnect \u00b7 any");
}

std::string reasonsAdded(std::int64_t count, std::string_view reason, const std::string& locale) {
    return MacCopy::threadMembers(count, locale) + " \u00b7 about " + std::string(reason);
}

// The first number is the whole tagged total and the one in parentheses is the part on LinkedIn: a
// total of 5 with 2 from LinkedIn shows 5 and then 2. With none from LinkedIn, the cast to a
// 64-bit count selects the other overload.
std::string barTagTitle(const LinkedInTagTargets& targets, const std::string& locale) {
    const auto onLinkedIn = static_cast<std::int64_t>(targets.linkedIn.size());
    if (onLinkedIn == 0) return barTagTitle(static_cast<std::int64_t>(targets.people.size()), locale);
    return "Tag " + MacCopy::threadMembers(targets.tagged(), locale) + " (" +
           formatWholeNumber(onLinkedIn, locale) + " only on LinkedIn)";
}

std::string barTagTitle(std::int64_t count, const std::string& locale) {
    return "Tag " + MacCopy::threadMembers(count, locale) + " in your phone";
}

std::string barTagSkips(const LinkedInTagTargets& targets, const std::string& locale) {
    return "Skips " + formatWholeNumber(targets.skipped(), locale) + ": " + skipList(targets, locale) + ".";
}

std::string taggedFromLinkedIn(std::int64_t count, std::string_view tag, const LinkedInTagTargets& targets,
                               const std::string& locale) {
    std::string out = "Tagged " + formatWholeNumber(count, locale) + " \u00b7 " + std::string(tag) + ".";
    // The second sentence appears once something was skipped, so the list after the colon is not
    // announced for nothing. A count of 4 with the tag "ski" and no skips reads "Tagged 4 · ski."
    if (targets.skipped() >= 1)
        out += " Skipped " + formatWholeNumber(targets.skipped(), locale) + ": " + skipList(targets, locale) +
               ".";
    return out;
}

// A flag marks the first tag because the text already starts with "# " and cannot be tested for
// emptiness, as skipList does. If cleaning leaves no tags, the result is just that prefix.
std::string tagsLine(const std::vector<std::string>& tags) {
    std::string out = "# ";
    bool first = true;
    for (const std::string& tag : LinkedInTags::clean(tags)) {
        if (!first) out += separator;
        out += tag;
        first = false;
    }
    return out;
}

std::string placerTitle(std::string_view name) {
    return "Place " + std::string(name);
}
std::string placerRemove(std::string_view type) {
    return "Remove " + std::string(type);
}

std::string placedToast(std::string_view name, std::string_view place) {
    return std::string(name) + " \u00b7 " + std::string(place) + ". It reaches your iPhone at the next sync.";
}

std::string unplacedToast(std::string_view name, Layer layer) {
    // The parameter called name hides the function of the same name, so the layer's name has to be
    // asked for with the namespace in front.
    return std::string(name) + " \u00b7 out of " + std::string(plimsy::name(layer)) +
           ". It reaches your iPhone at the next sync.";
}

}  // namespace plimsy::LinkedInMacCopy
