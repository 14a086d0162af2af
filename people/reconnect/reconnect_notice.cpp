/*
 * Words how long ago a contact was, joins that evidence into a notice's text, and builds the
 * notice's identifier. The age phrases all go through age, so its rounding shows in each of them.
 */
#include "people/reconnect/reconnect_notice.h"

#include <algorithm>
#include <cmath>

namespace plimsy {

namespace ReconnectWords {

namespace {

std::string agoOrToday(double seconds) {
    std::string text = age(seconds);
    return text == "today" ? text : text + " ago";
}

}  // namespace

std::string age(double seconds) {
    // Unknown and future times read as "today"; NaN must be gone before the cast to an integer.
    if (std::isnan(seconds) || seconds < 0) seconds = 0;
    // Far beyond any real age; bounded so the day count stays an integer.
    auto days = static_cast<std::int64_t>(std::min(seconds / 86400.0, 1e15));
    if (days == 0) return "today";
    if (days == 1) return "1 day";
    if (days < 14) return std::to_string(days) + " days";
    // Whole weeks, rounded down: 13 days stay "13 days", 14 and 20 both give "2 weeks".
    return std::to_string(days / 7) + " weeks";
}

std::string lastTexted(double seconds) {
    return "last texted " + agoOrToday(seconds);
}

std::string sincePlimsySend(double seconds) {
    return age(seconds) + " since your last Plimsy send";
}

std::string reached(double seconds) {
    return "you reached them " + agoOrToday(seconds);
}

std::string notice(std::string_view first, Layer layer, Ring ring, std::string_view evidence) {
    std::string text(first);
    text += " \u2014 ";
    text += name(layer);
    text += " \u00b7 ";
    text += filterName(ring);
    text += " ring \u00b7 ";
    text += evidence;
    return text;
}

std::string noticeByHand(std::string_view first, std::string_view evidence) {
    std::string text(first);
    text += " \u2014 ";
    text += addedByHand;
    text += " \u00b7 ";
    text += evidence;
    return text;
}

}  // namespace ReconnectWords

std::string ReconnectNotice::identifier() const {
    // Fractions of a second are dropped, so notices with the same day, cycle and second share an
    // identifier. The bounds keep huge values within the integer's range.
    auto seconds = static_cast<long long>(std::clamp(std::trunc(fireAt.secondsSince1970), -1e17, 1e17));
    return "reconnect." + day + "." + cycleID.value_or("-") + "." + std::to_string(seconds);
}

}  // namespace plimsy
