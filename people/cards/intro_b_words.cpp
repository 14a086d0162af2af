/*
 * Turns domains, account titles, types and layers into short English phrases and sentences for
 * display. The functions share no state and can be called in any order; those that insert a value
 * return a new string, while kindShort() and layerWord() return views. reasonMostOfType() builds
 * its sentence from the words of layerWord() and phrase().
 */
#include "people/cards/intro_b_words.h"

#include <algorithm>
#include <cmath>

#include "people/base/unicode.h"
#include "people/model/placement.h"

namespace plimsy::IntroBWords {

std::string domainAccount(std::string_view domain) {
    return "@" + std::string(domain) + " account";
}

std::string capitalized(std::string_view text) {
    return unicode::capitalizedFirst(text);
}

std::string named(std::string_view name) {
    return "named \u201C" + std::string(name) + "\u201D";
}

std::string mostly(std::string_view domain) {
    return "mostly @" + std::string(domain);
}

std::string onShare(std::string_view domain, double share) {
    // A share that is not finite counts as 1 percent. Otherwise 0.125 gives 12.5 and rounds to 13,
    // while 0.001 gives 0.1, rounds to 0 and is raised to 1 by the clamp.
    const double percent =
        std::isfinite(share) ? std::round(share * 100) : 1;  // std::round: halves away from 0
    // The upper bound keeps the value inside the range of long long; converting a double beyond
    // that range would be undefined.
    const auto whole = static_cast<long long>(std::clamp(percent, 1.0, 1e15));
    return "@" + std::string(domain) + " on " + std::to_string(whole) + "% of its cards";
}

std::string_view kindShort(SourceAccountType type) {
    switch (type) {
        case SourceAccountType::icloud:
            return "iCloud";
        case SourceAccountType::carddavGoogle:
            return "Google";
        case SourceAccountType::carddav:
            return "Google or other";
        case SourceAccountType::exchange:
            return "Exchange";
        case SourceAccountType::local:
            return "this iPhone";
        case SourceAccountType::unknown:
            return "other";
    }
    return "other";
}

// "@example.com account" from domainAccount() becomes "your @example.com account"; a title such as
// "iCloud" stays as it is.
std::string phrase(std::string_view text) {
    return text.starts_with("@") ? "your " + std::string(text) : std::string(text);
}

std::string_view layerWord(Layer layer) {
    return name(layer);  // the layers' own names are the words of these screens
}

std::string reasonMostOfType(Layer layer, std::string_view accountTitle) {
    return "Most of your " + std::string(layerWord(layer)) + " people live in " + phrase(accountTitle) + ".";
}

std::string reasonEmailDomain(std::string_view domain) {
    return "The email is at " + std::string(domain) + ", like this account.";
}

std::string reasonCardsDomain(std::string_view domain) {
    return "Most cards in this account are @" + std::string(domain) + ", like the email.";
}

}  // namespace plimsy::IntroBWords
