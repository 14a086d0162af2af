/*
 * Builds the navigation sentences that need a shared word, a title or a number and so can't be
 * plain constants. The two fixed sentences are built once and kept; the others are put together on
 * each call from their arguments alone.
 */
#include "signals/shell/mac_nav_words.h"

#include "people/base/number_format.h"
#include "people/navigation/nav_words.h"

namespace plimsy::MacNavWords {

const std::string& cardsOnIPhone() {
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const std::string text =
        std::string("Your cards and ") + NavWords::shareMyCard + " are on your iPhone: More \u203a Me.";
    return text;
}

const std::string& openSyncSetup() {
    static const std::string text = title(NavSetupRow::sync, NavDevice::mac) + " \u203a";
    return text;
}

// The door is a variant, and only TurnOn's content is used, for its feature. Kinds not tested here
// fall through to the general last sentence, so a new kind compiles without a case of its own.
std::string onYourIPhone(const NavDoor& door) {
    if (const auto* turnOn = std::get_if<doors::TurnOn>(&door))
        return NavWords::onYourIPhone(turnOn->feature);
    if (std::holds_alternative<doors::AddPerson>(door)) return "+ Person is on your iPhone.";
    if (std::holds_alternative<doors::Introduce>(door))
        return "Introduce is on your iPhone: open someone, then Introduce.";
    if (std::holds_alternative<doors::PlanATrip>(door)) return NavWords::plansOnIPhone;
    return "This runs on your iPhone.";
}

// The first unmet condition wins: toConfirm counts only once LinkedIn is on and a file is there.
// With both, 0 or less gives "All confirmed" and 3 gives "3 to confirm".
std::string matchUpdateLine(bool linkedInOn, bool hasFile, int toConfirm, const std::string& locale) {
    if (!linkedInOn) return NavWords::turnOnLinkedIn;
    if (!hasFile) return "Bring in your LinkedIn archive";
    if (toConfirm < 1) return "All confirmed";
    return formatWholeNumber(toConfirm, locale) + " to confirm";
}

std::string homeHeader(Date date, std::optional<int> people, const std::string& timeZone,
                       const std::string& locale) {
    // The fixed locale keeps the weekday English; `locale` shapes only the count.
    std::string weekday = formatDate(date, "EEEE", "en_US_POSIX", timeZone);
    if (!people || *people <= 0) return weekday;
    return weekday + " \u00b7 " + formatWholeNumber(*people, locale) + " in your orbit";
}

std::string peopleCount(int total, int unplaced, const std::string& locale) {
    return formatWholeNumber(total, locale) + " in your phone \u00b7 " + formatWholeNumber(unplaced, locale) +
           " not placed";
}

std::string placePeople(int unplaced, int selected, const std::string& locale) {
    // A selection outranks the unplaced count: 12 unplaced with 3 selected gives "Place 3".
    if (selected > 0) return "Place " + formatWholeNumber(selected, locale);
    if (unplaced > 0) return "Place people \u00b7 " + formatWholeNumber(unplaced, locale);
    return "Place people";
}

}  // namespace plimsy::MacNavWords
