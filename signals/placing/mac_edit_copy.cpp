/*
 * Builds the editors' titles, notes and toast sentences by joining the given names and values with
 * fixed words. Names go in exactly as passed; only the city toast shortens its value. Sentences
 * with a count pass the locale on to shared formatting helpers, and the read-only note is picked
 * by availability.
 */
#include "signals/placing/mac_edit_copy.h"

#include "people/base/number_format.h"
#include "signals/linkedin-page/linkedin_import_words.h"
#include "signals/synchost/mac_sync_status.h"

namespace plimsy {

namespace {
// The titles share this separator; the toasts spell out their own because the verb follows the dot
// directly.
constexpr std::string_view kEditDot = " \u00b7 ";

std::string joined(std::string_view a, std::string_view middle, std::string_view b) {
    std::string text(a);
    text += middle;
    text += b;
    return text;
}
}  // namespace

std::string MacEditCopy::tagsTitle(std::string_view name) {
    return joined("Tags", kEditDot, name);
}
std::string MacEditCopy::cityTitle(std::string_view name) {
    return joined("City", kEditDot, name);
}
std::string MacEditCopy::crewsTitle(std::string_view name) {
    return joined("Crews", kEditDot, name);
}

// 1200 people in Lisbon read "Lisbon (1,200)" in a locale that groups with commas.
std::string MacEditCopy::railCity(std::string_view city, std::int64_t people, const std::string& locale) {
    return std::string(city) + " (" + formatWholeNumber(people, locale) + ")";
}

std::string MacEditCopy::tagged(std::string_view name, std::string_view tag) {
    return joined(name, " \u00b7 tagged ", tag);
}
std::string MacEditCopy::untagged(std::string_view name, std::string_view tag) {
    return joined(name, " \u00b7 untagged ", tag);
}

std::string MacEditCopy::city(std::string_view name, std::string_view city) {
    std::string_view shown = city;
    if (auto comma = city.find(','); comma != std::string_view::npos) {
        // For "Porto , Portugal" the head is "Porto " and the loop below cuts its trailing space,
        // so the toast says "Porto".
        std::string_view head = city.substr(0, comma);
        while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
        // A head of nothing but spaces is empty by now, so ", Portugal" is shown whole instead of
        // as a blank.
        if (head.find_first_not_of(' ') != std::string_view::npos) shown = head;
    }
    return joined(name, " \u00b7 city \u2192 ", shown);
}

std::string MacEditCopy::cityCleared(std::string_view name) {
    return std::string(name) + " \u00b7 city cleared";
}
std::string MacEditCopy::addedTo(std::string_view name, std::string_view crew) {
    return joined(name, " \u00b7 added to ", crew);
}
std::string MacEditCopy::removedFrom(std::string_view name, std::string_view crew) {
    return joined(name, " \u00b7 removed from ", crew);
}

std::optional<std::string> MacEditCopy::readOnly(MacPlacingAvailability availability,
                                                 const MacKeyringSaid& keyring) {
    switch (availability) {
        case MacPlacingAvailability::live:
            return std::nullopt;
        // Waiting for the phone gets the same note as not being paired.
        case MacPlacingAvailability::notPaired:
        case MacPlacingAvailability::waitingForPhone:
            return std::string(notPairedYet);
        case MacPlacingAvailability::phoneNeedsUpdate:
            return std::string(phoneNeedsUpdate);
        case MacPlacingAvailability::keyringLocked:
            // The one note that depends on more than the availability: its words come from what
            // the keyring said.
            return MacSyncCopy::keyringWaitLine(keyring);
    }
    // Reached only by a value outside the cases above, which gives no note, as live does.
    return std::nullopt;
}

std::string MacEditCopy::reasonsSet(std::int64_t count, const std::optional<std::string>& reason,
                                    const std::string& locale) {
    // The helper's text already words the count as people, so both sentences insert it without
    // adding a noun.
    std::string people = MacCopy::threadMembers(count, locale);
    if (reason) return "Reconnect about " + *reason + " \u00b7 " + people + ".";
    return "Cleared the reason for " + people + ".";
}

std::string MacContextCopy::saved(std::string_view name) {
    return "Saved how you know " + std::string(name);
}

}  // namespace plimsy
