/*
 * Builds the navigation texts that depend on a count, a device, a feature or a level. The counted
 * goals come from Guide::placeAims and Guide::aim, so the words follow the guide's numbers.
 * Functions that have nothing to say for an input return none, and levelSubtitle replaces that
 * with a fixed text.
 */
#include "people/navigation/nav_words.h"

#include <algorithm>

#include "people/navigation/guide.h"

namespace plimsy::NavWords {
namespace {

const std::string dot = " \u00b7 ";
// Taken from the guide's first aim so that the title, the progress line and the switch between its
// two wordings agree.
const int firstAim = Guide::placeAims[0];

}  // namespace

const std::string& placeFirstTitle() {
    static const std::string text = "Start here: place " + std::to_string(firstAim) + " people.";
    return text;
}

std::string syncRow(NavDevice device) {
    return title(NavSetupRow::sync, device);
}

std::string onYourIPhone(NavFeature feature) {
    switch (feature) {
        case NavFeature::crews:
            return "Crews turn on from your iPhone: More \u203a Setup \u203a Features.";
        case NavFeature::tags:
            return "Tags turn on from your iPhone: More \u203a Setup \u203a Features.";
        case NavFeature::reconnect:
            return "Reconnect runs on your iPhone.";
    }
    return {};
}

// With 12 unplaced and 3 selected it gives "Place 3"; with none selected, "Place people · 12".
// Zero or negative counts fall through to the plain label.
std::string placePeople(int unplaced, int selected) {
    if (selected >= 1) return "Place " + std::to_string(selected);
    if (unplaced >= 1) return "Place people" + dot + std::to_string(unplaced);
    return "Place people";
}

// A negative count shows as 0. At 30 the wording changes, and 45 still reads "30 of 30".
std::string placeFirstProgress(int placed) {
    if (placed < firstAim)
        return std::to_string(std::max(placed, 0)) + " of " + std::to_string(firstAim) + dot +
               "then Plimsy opens on Home.";
    return std::to_string(firstAim) + " of " + std::to_string(firstAim) + dot +
           "next time Plimsy opens on Home.";
}

std::string whatMoved(NavDevice device) {
    if (device == NavDevice::mac)
        return "Plans has its own tab \u00b7 Orbit's grid is now People \u00b7 LinkedIn is on \u00b7 Sync is "
               "in Setup.";
    return "Home is a tab again \u00b7 Place people is on People \u00b7 Plans, Orbit, Crews, LinkedIn, "
           "Guide, Setup "
           "and Me are under More.";
}

std::optional<std::string> importZipNote(NavDevice device) {
    if (device == NavDevice::mac) return std::nullopt;
    return "Drop the .zip on the LinkedIn tab in Plimsy for Mac.";
}

std::string debugIsOn(NavDevice device) {
    return device == NavDevice::mac ? "Debug is on: Setup \u203a Debug"
                                    : "Debug is on: More \u203a Setup \u203a Debug";
}

// Only the basic goal carries the word "placed".
std::optional<std::string> levelAim(GuideLevel level) {
    auto aim = Guide::aim(level);
    if (!aim) return std::nullopt;
    return "goal " + std::to_string(*aim) + (level == GuideLevel::basic ? " placed" : "");
}

std::string levelSubtitle(GuideLevel level) {
    return levelAim(level).value_or(connectorSubtitle);
}

// Uses the Mac form of the tab title, since no device is passed in.
std::string nextLevel(GuideLevel level) {
    return "Next: " + tabTitle(level, NavDevice::mac);
}

std::string levelReady(GuideLevel level) {
    return tabTitle(level, NavDevice::mac) + " is ready \u00b7 See it";
}

std::string levelProgress(int done, int of) {
    return std::to_string(done) + " of " + std::to_string(of) + " \u2713";
}

// Below the first aim it counts up, as in "12 of 30". Between aims it names the one reached and
// the next: 130 gives "Done: 100 · next goal 300". From the last aim on, it gives "Done · 300
// placed", whatever the count.
std::string placeRung(int placed) {
    const auto& aims = Guide::placeAims;
    if (placed < aims[0]) return std::to_string(std::max(placed, 0)) + " of " + std::to_string(aims[0]);
    if (placed >= aims[2]) return "Done" + dot + std::to_string(aims[2]) + " placed";
    const int reached = placed >= aims[1] ? aims[1] : aims[0];
    const int next = placed >= aims[1] ? aims[2] : aims[1];
    return "Done: " + std::to_string(reached) + dot + "next goal " + std::to_string(next);
}

// Needs an aim above the count: 45 and 100 give "Place 55 more to reach 100", while an aim already
// passed would print a negative number.
std::string placeMore(int placed, int aim) {
    return "Place " + std::to_string(aim - placed) + " more to reach " + std::to_string(aim);
}

}  // namespace plimsy::NavWords
