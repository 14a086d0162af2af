/*
 * Builds the texts that need a count, a name or a plan: button labels, sheet titles and bodies,
 * change pills and toasts. Numbers go through formatWholeNumber with the caller's locale, while
 * the words around them are fixed English. The longer bodies read the list sizes of a plan,
 * collect whole sentences for the parts that aren't empty, and join them at the end, so a missing
 * part leaves no stray space.
 */
#include "signals/linkedin-page/linkedin_round_words.h"

#include <vector>

#include "people/base/number_format.h"

namespace plimsy::LinkedInMacCopy {

namespace {

// List sizes are unsigned and the formatter is given a signed 64-bit number, so the cast is kept
// in this one place.
std::string roundCountText(std::size_t value, const std::string& locale) {
    return formatWholeNumber(static_cast<std::int64_t>(value), locale);
}

std::string joinedSentences(const std::vector<std::string>& sentences) {
    std::string out;
    for (const std::string& sentence : sentences) {
        // The space goes before each sentence but the first; an empty list gives an empty string.
        if (!out.empty()) out += ' ';
        out += sentence;
    }
    return out;
}

}  // namespace

std::string of(std::int64_t position, std::int64_t total, const std::string& locale) {
    return formatWholeNumber(position, locale) + " of " + formatWholeNumber(total, locale);
}

std::string roundCount(std::int64_t position, std::int64_t total, const std::string& locale) {
    // Position 3 of 12 reads "3 of 12" and then the key hints. The hints must agree with
    // LinkedInRoundKeys::roundKey, which maps Y, N and ? to these answers.
    return of(position, total, locale) + " \u00b7 keys Y same \u00b7 N not them \u00b7 ? not sure";
}

std::string confirmAllN(std::int64_t count, const std::string& locale) {
    return "Confirm all " + formatWholeNumber(count, locale);
}

std::string updateAllN(std::int64_t count, const std::string& locale) {
    return "Update all " + formatWholeNumber(count, locale);
}

std::string fieldName(LinkedInMacUpdateField::Field field) {
    switch (field) {
        case LinkedInMacUpdateField::Field::company:
            return "Company";
        case LinkedInMacUpdateField::Field::title:
            return "Title";
        case LinkedInMacUpdateField::Field::profile:
            return "LinkedIn profile";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new field lacks a name.
    return "";
}

std::string wasValue(std::string_view value) {
    // An empty old value shows the placeholder, so the pill never stops after "was".
    return "\u00b7 was " + (value.empty() ? std::string(blank) : std::string(value));
}

std::string keptInNotes(std::string_view value) {
    return "(was " + std::string(value) + ", kept in notes)";
}

std::string movedToContext(std::string_view value) {
    return "(" + std::string(value) + " moves to how you know them)";
}

std::string updateSentToast(std::string_view name) {
    return "Confirmed. " + std::string(name) +
           "'s changes wait on your iPhone: one tap in Match & update applies them, with Undo.";
}

// The counterpart of updateSentToast for changes that wait for no tap: here the next sync is all
// the user is told to expect.
std::string updateSentToastAuto(std::string_view name) {
    return "Confirmed. " + std::string(name) + "'s phone contact updates at your next sync.";
}

std::string confirmAllTitle(std::int64_t count, const std::string& locale) {
    return "Confirm " + formatWholeNumber(count, locale) + " likely matches?";
}

std::string applyAllTitle(std::int64_t count, const std::string& locale) {
    return "Update all " + formatWholeNumber(count, locale) + "?";
}

// Confirms and updates become clauses of one sentence. With 3 confirms, 2 updates and 1 skipped it
// reads "Confirms 3 likely matches as the same person and sends 2 phone contacts their ticked
// changes (the old company or title kept in notes)." and then the skip sentence.
std::string applyAllBody(const LinkedInApplyAll& plan, const std::string& locale) {
    const std::size_t c = plan.confirm.size(), u = plan.updates.size(), s = plan.skippedTwoCards.size();
    std::vector<std::string> clauses;
    if (c > 0)
        clauses.push_back("Confirms " + roundCountText(c, locale) + " likely " +
                          (c == 1 ? "match" : "matches") + " as the same person");
    // The verb takes a capital only when no confirm clause comes before it, since the first clause
    // opens the sentence.
    if (u > 0)
        clauses.push_back(std::string(clauses.empty() ? "Sends " : "sends ") + roundCountText(u, locale) +
                          " phone " + (u == 1 ? "contact" : "contacts") + " their ticked changes" +
                          " (the old company or title kept in notes)");
    std::vector<std::string> sentences;
    if (!clauses.empty()) {
        std::string joined = clauses.front();
        for (std::size_t i = 1; i < clauses.size(); ++i) joined += " and " + clauses[i];
        sentences.push_back(joined + ".");
    }
    if (s > 0)
        sentences.push_back("Skips " + roundCountText(s, locale) +
                            " with 2 cards in your phone: pick one yourself.");
    // Added whatever the plan holds, so this body is never empty.
    sentences.push_back("People you said aren't them never come here.");
    return joinedSentences(sentences);
}

std::string appliedAllToast(std::int64_t count, const std::string& locale) {
    return "Done: " + formatWholeNumber(count, locale) +
           " updated. Your iPhone applies the changes at its next sync.";
}

std::string confirmTickedTitle(std::int64_t count, const std::string& locale) {
    return "Confirm " + formatWholeNumber(count, locale) + "?";
}

std::string confirmTickedGo(std::int64_t count, const std::string& locale) {
    return "Confirm " + formatWholeNumber(count, locale);
}

std::string confirmTickedBody(const LinkedInConfirmTicked& ticked, const std::string& locale) {
    const std::size_t c = ticked.plan.confirm.size(), u = ticked.plan.updates.size(),
                      s = ticked.plan.skippedTwoCards.size();
    const std::int64_t k = ticked.nothingToDo;
    // One and many are worded apart because more than the number changes: the apostrophe moves
    // from "contact's" to "contacts'".
    const std::string likely = c == 1 ? "1 likely match" : roundCountText(c, locale) + " likely matches";
    const std::string phones = u == 1 ? "1 phone contact's" : roundCountText(u, locale) + " phone contacts'";
    const std::string keptNote = "Any existing company or title is kept in Plimsy's notes.";
    std::vector<std::string> sentences;
    // At most one branch runs. The note about kept values follows only when there are updates, as
    // confirming alone replaces no company or title. With no confirms and no updates the body
    // starts with the skipped or nothing-to-do sentence, and it is empty if those counts are 0
    // too.
    if (c > 0 && u > 0) {
        sentences.push_back("Confirms " + likely + " as the same person and updates " + phones +
                            " company, title and LinkedIn link.");
        sentences.push_back(keptNote);
    } else if (c > 0) {
        sentences.push_back("Confirms " + likely + " as the same person.");
    } else if (u > 0) {
        sentences.push_back("Updates " + phones + " company, title and LinkedIn link.");
        sentences.push_back(keptNote);
    }
    if (s > 0)
        sentences.push_back("Skips " + roundCountText(s, locale) +
                            " with 2 cards in your phone: pick one yourself.");
    // These are ticked rows that had no card at all, counted apart from the skipped matches above.
    // The verb follows the number: "1 ticked has", "2 ticked have".
    if (k > 0)
        sentences.push_back(k == 1 ? std::string("1 ticked has nothing to confirm or update.")
                                   : formatWholeNumber(k, locale) +
                                         " ticked have nothing to confirm or update.");
    return joinedSentences(sentences);
}

std::string confirmedTickedToast(const LinkedInConfirmTicked& ticked, const std::string& locale) {
    const std::size_t c = ticked.plan.confirm.size(), u = ticked.plan.updates.size();
    std::string parts;
    if (c > 0) parts += roundCountText(c, locale) + " confirmed";
    if (u > 0) parts += (parts.empty() ? "" : ", ") + roundCountText(u, locale) + " updating";
    // The way back depends on the updates alone: with any, the user is sent to Undo on the iPhone,
    // else to Unlink. 3 confirms and 2 updates start "Done: 3 confirmed, 2 updating."
    return "Done: " + parts + "." +
           (u > 0 ? " Your iPhone applies the updates at its next sync, each with Undo there."
                  : " Unlink undoes a match.");
}

}  // namespace plimsy::LinkedInMacCopy
