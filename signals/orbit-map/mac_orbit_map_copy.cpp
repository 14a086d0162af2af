/*
 * Builds the map's and card's wording from small shared pieces: counts go through one formatter,
 * and a cell is named by one helper, so hover lines, lists and titles name it alike. Functions
 * returning a string_view hand out fixed words, while those that join pieces return a string of
 * their own.
 */
#include "signals/orbit-map/mac_orbit_map_copy.h"

#include <cmath>

#include "people/base/number_format.h"

namespace plimsy::MacOrbitMapCopy {

namespace {

constexpr std::string_view dot = " \u00b7 ";

// An empty locale is passed on as it is; the formatter settles what it means.
std::string count(std::int64_t value, const std::string& locale) {
    return formatWholeNumber(value, locale);
}

// The pieces are wrapped in std::string because + does not join a string with a string_view before
// C++26.
std::string cellWords(Layer layer, Ring band) {
    return std::string(type(layer)) + std::string(dot) + std::string(ring(band));
}

}  // namespace

std::string_view ring(Ring ring) {
    return filterName(ring);
}

std::string_view type(Layer layer) {
    return name(layer);
}

std::string_view pull(Pull pull) {
    return name(pull);
}

// Takes the Pull from the same mapping that apply() uses for an edge click, so the words match
// what the click sets.
std::string_view edge(MacMapEdge edge) {
    return pull(MacMapEdges::pull(edge));
}

std::string_view tab(MacOrbitView view) {
    return view == MacOrbitView::grid ? grid : map;
}

std::string_view handoff(MacHandoff handoff) {
    switch (handoff) {
        case MacHandoff::call:
            return "Call";
        case MacHandoff::message:
            return "Message";
        case MacHandoff::email:
            return "Email";
        case MacHandoff::faceTime:
            return "FaceTime";
    }
    // Reached only by a value outside the four enumerators; the switch has no default, so a
    // compiler can warn when a new one is left out.
    return "Call";
}

// The total is added whenever the two numbers differ; 12 of 12 gives just the count.
std::string unplaced(std::int64_t shown, std::int64_t total, const std::string& locale) {
    std::string text = "UNPLACED" + std::string(dot) + count(shown, locale);
    if (shown != total) text += " (of " + count(total, locale) + ")";
    return text;
}

// Without a Pull the text ends after the Ring, with no trailing dot.
std::string hoverDetail(Layer layer, Ring band, std::optional<Pull> chosen) {
    std::string text = cellWords(layer, band);
    if (chosen) text += std::string(dot) + std::string(pull(*chosen));
    return text;
}

std::string overflow(std::int64_t n, const std::string& locale) {
    return "+" + count(n, locale);
}

std::string overflowHover(std::int64_t n, Layer layer, Ring band, const std::string& locale) {
    return count(n, locale) + " more in " + cellWords(layer, band) + " \u2014 click to see them in the Grid";
}

std::string overflowList(std::int64_t n, Layer layer, Ring band, const std::string& locale) {
    return count(n, locale) + " more in " + cellWords(layer, band) + " \u2014 click to list everyone here";
}

// n covers all the cells together: placeMarkers() adds up the hidden counts when markers join, so
// 5 and 7 become 12. The closing words name the first cell alone, as that is the one the click
// lists.
std::string overflowJoinedList(std::int64_t n, const MacMapCell& first, const std::vector<MacMapCell>& also,
                               const std::string& locale) {
    std::string cells = cellWords(first.layer, first.ring);
    for (const MacMapCell& cell : also) cells += ", " + cellWords(cell.layer, cell.ring);
    return count(n, locale) + " more in " + cells + " \u2014 click to list " +
           cellWords(first.layer, first.ring);
}

// Only exactly 1 takes the singular, so an empty cell reads "0 people".
std::string cellTitle(const MacMapCell& cell, std::int64_t people, const std::string& locale) {
    return cellWords(cell.layer, cell.ring) + std::string(dot) +
           (people == 1 ? std::string("1 person") : count(people, locale) + " people");
}

// Providers get their own ending because edge() finds no zone on their dots and apply() refuses
// them a Pull.
std::string focusHint(std::string_view name, bool providers) {
    if (providers) return std::string(name) + " is placed" + std::string(dot) + "Providers have no pull";
    return std::string(name) + " is placed" + std::string(dot) +
           "click their dot's inner edge to Lean Into, the middle to Hold, the outer edge to Let Drift (or L "
           "\u00b7 H "
           "\u00b7 D)";
}

std::string zoomed(double scale) {
    return std::to_string(std::llround(scale * 100)) + "%";
}

std::string counts(std::int64_t msgs90d, std::int64_t total, const std::string& locale) {
    return count(msgs90d, locale) + " in 90 days" + std::string(dot) + count(total, locale) + " in total";
}

std::string moreGroups(std::int64_t n, const std::string& locale) {
    return "+" + count(n, locale) + " more";
}

// The off case is settled first and depends only on whether an email or a number is lacking, so
// call, message and FaceTime share one line.
std::string handoffHelp(MacHandoff handoff, bool on) {
    if (!on)
        return handoff == MacHandoff::email ? "No email on this Mac's card" : "No number on this Mac's card";
    switch (handoff) {
        case MacHandoff::email:
            return std::string(emailHelp);
        case MacHandoff::call:
            return "Opens your Mac's Phone app";
        case MacHandoff::message:
            return "Opens your Mac's Messages app";
        case MacHandoff::faceTime:
            return "Opens your Mac's FaceTime app";
    }
    return {};
}

// Schemes are compared exactly, without the colon and in lower case; "TEL" or "tel:" would get the
// general line. The results are literals, so the view outlives the scheme passed in.
std::string_view handoffNotOpened(std::string_view scheme) {
    if (scheme == "tel") return "Nothing on this computer could open the call.";
    if (scheme == "sms") return "Nothing on this computer could open the message.";
    if (scheme == "mailto") return "Nothing on this computer could open the email.";
    if (scheme == "facetime" || scheme == "facetime-audio")
        return "Nothing on this computer could open FaceTime.";
    return "Nothing on this computer could open the link.";
}

std::string cellAll(std::int64_t n, const std::string& locale) {
    return "All " + count(n, locale);
}

std::string cellChecked(std::int64_t n, const std::string& locale) {
    return count(n, locale) + " checked";
}

// Both counts are always spoken, zero included, so the label keeps the same shape on an empty map.
std::string accessibility(std::int64_t placed, std::int64_t unplaced, const std::string& locale) {
    return "Orbit map" + std::string(dot) + count(placed, locale) + " placed" + std::string(dot) +
           count(unplaced, locale) + " unplaced";
}

}  // namespace plimsy::MacOrbitMapCopy
