/*
 * Builds the short texts around table rows and the actions on them: link, unlink and archive
 * messages, picker and button labels, and the line for a likely match. Most put names in as given;
 * the likely line passes its parts through DrawnName::of first.
 */
#include "signals/linkedin-page/linkedin_row_words.h"

#include "people/base/drawn_name.h"
#include "people/base/number_format.h"
#include "signals/linkedin-page/linkedin_import_words.h"

namespace plimsy::LinkedInMacCopy {

std::string linkTitle(std::string_view name) {
    return "Link " + std::string(name) + " to a contact";
}

std::string linkedToast(std::string_view linkedInName, std::string_view cardName) {
    return std::string(linkedInName) + " is linked to " + std::string(cardName) + ".";
}

std::string unlinkedToast(std::string_view name) {
    return std::string(name) + " is unlinked. Link them again from Actions.";
}

std::string archivedToast(std::string_view name) {
    return std::string(name) + " is archived. Bring them back from Setup \u203a LinkedIn.";
}

std::string archivedMany(std::int64_t count, const std::string& locale) {
    return MacCopy::threadMembers(count, locale) + " archived. Bring them back from Setup \u203a LinkedIn.";
}

std::string typePickerTitle(std::string_view name) {
    return "Add a Type for " + std::string(name);
}

std::string cardLikely(const LinkedInRow& row) {
    std::string joined;
    // Pointers avoid copying the three strings, and row outlives the loop. Empty parts are left
    // out with their separator, so a row without a company shows name and title with one separator
    // between.
    for (const std::string* part : {&row.name, &row.company, &row.title}) {
        if (part->empty()) continue;
        if (!joined.empty()) joined += separator;
        joined += DrawnName::of(*part);
    }
    return "Likely: " + joined;
}

std::string selected(std::int64_t count, const std::string& locale) {
    return formatWholeNumber(count, locale) + " selected";
}

std::string confirmTickedN(std::int64_t count, const std::string& locale) {
    // The words of confirmTickedGo plus an ellipsis, the usual sign that a further step comes
    // before anything happens.
    return "Confirm " + formatWholeNumber(count, locale) + "\u2026";
}

}  // namespace plimsy::LinkedInMacCopy
