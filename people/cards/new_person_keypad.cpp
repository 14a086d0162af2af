/*
 * Reduces loose phone text to ASCII digits and groups them for showing. Both the display and the
 * paste path first run their text through the same reduction, so later steps only meet an optional
 * leading plus and the digits 0 to 9. Where no grouping fits, the reduced digits come back
 * ungrouped.
 */
#include "people/cards/new_person_keypad.h"

#include "people/base/unicode.h"
#include "people/handles/dial_string.h"

namespace plimsy::NewPersonKeypad {

namespace {

// ASCII is settled first without a Unicode lookup. Any other character needs a whole numeric value
// from 0 to 9, so a one-half sign (0.5) is refused by the whole-number test.
std::optional<char> keypadDigit(char32_t c) {
    if (c < 0x80) {
        if (c >= U'0' && c <= U'9') return static_cast<char>(c);
        return std::nullopt;
    }
    if (!unicode::hasNumericType(c)) return std::nullopt;
    const auto value = unicode::numericValue(c);
    if (!value || *value < 0 || *value > 9 || *value != static_cast<double>(static_cast<int>(*value))) {
        return std::nullopt;
    }
    return static_cast<char>('0' + static_cast<int>(*value));
}

// Gives nothing when the first digit is not 2 to 9, which lets callers fall back. "2125" becomes
// "(212) 5". There is no upper length check here; display passes at most 10 digits.
std::optional<std::string> keypadLocalForm(std::string_view run) {
    if (run.empty() || run.front() < '2' || run.front() > '9') return std::nullopt;
    if (run.size() <= 3) return std::string(run);
    if (run.size() <= 6) return "(" + std::string(run.substr(0, 3)) + ") " + std::string(run.substr(3));
    return "(" + std::string(run.substr(0, 3)) + ") " + std::string(run.substr(3, 3)) + "-" +
           std::string(run.substr(6));
}

std::string keypadInternationalForm(std::string_view bare) {
    std::size_t codeLength = 3;
    if (bare.starts_with('1') || bare.starts_with('7')) {
        codeLength = 1;
    } else if (bare.size() >= 2 && twoDigitCountryCodes().contains(std::string(bare.substr(0, 2)))) {
        codeLength = 2;
    }
    if (bare.size() <= codeLength) return "+" + std::string(bare);
    std::string out = "+" + std::string(bare.substr(0, codeLength));
    auto rest = bare.substr(codeLength);
    // Threes are split off while more than four digits remain, so a longer number never ends in a
    // lone digit: "442079460123" gives "+44 207 946 0123".
    while (rest.size() > 4) {
        out += " " + std::string(rest.substr(0, 3));
        rest.remove_prefix(3);
    }
    out += " " + std::string(rest);
    return out;
}

}  // namespace

const std::set<std::string>& twoDigitCountryCodes() {
    static const std::set<std::string> codes{
        "20", "27", "30", "31", "32", "33", "34", "36", "39", "40", "41", "43", "44", "45", "46",
        "47", "48", "49", "51", "52", "53", "54", "55", "56", "57", "58", "60", "61", "62", "63",
        "64", "65", "66", "81", "82", "84", "86", "90", "91", "92", "93", "94", "95", "98"};
    return codes;
}

std::string digits(std::string_view text) {
    const auto scalars = unicode::toScalars(unicode::trimWhitespace(text));
    std::string out;
    for (std::size_t i = 0; i < scalars.size(); ++i) {
        // A plus counts only as the first character after trimming; in "(+44" it is dropped.
        if (i == 0 && scalars[i] == U'+') {
            out.push_back('+');
        } else if (const auto digit = keypadDigit(scalars[i])) {
            out.push_back(*digit);
        }
    }
    return out;
}

std::string display(std::string_view text) {
    const auto typed = digits(text);
    const bool plus = typed.starts_with('+');
    const std::string_view bare = std::string_view(typed).substr(plus ? 1 : 0);
    // The leading 1 and any plus disappear here: "12125550123" shows as "(212) 555-0123".
    if (bare.size() == 11 && bare.starts_with('1')) return keypadLocalForm(bare.substr(1)).value_or(typed);
    if (bare.starts_with('1') && bare.size() >= 2 && bare.size() <= 10) {
        const auto rest = bare.substr(1);
        return std::string(plus ? "+1 " : "1 ") + keypadLocalForm(rest).value_or(std::string(rest));
    }
    if (plus) return !bare.empty() && bare.size() <= 15 ? keypadInternationalForm(bare) : typed;
    if (bare.size() > 10) return typed;
    return keypadLocalForm(bare).value_or(typed);
}

std::optional<std::string> pasted(std::string_view text) {
    if (const auto end = DialString::dialableEnd(text)) text = text.substr(0, *end);
    const auto scalars = unicode::toScalars(text);
    // Leading words are skipped so that a plus comes first, the only place where digits keeps it.
    std::size_t start = 0;
    while (start < scalars.size() && scalars[start] != U'+' && !unicode::hasNumericType(scalars[start]))
        ++start;
    if (start == scalars.size()) return std::nullopt;
    auto typed = digits(unicode::fromScalars(std::u32string_view(scalars).substr(start)));
    // The plus is not counted: "+123456" holds six digits and gives nothing.
    const auto count = typed.size() - (typed.starts_with('+') ? 1 : 0);
    if (count > 6) return typed;
    return std::nullopt;
}

}  // namespace plimsy::NewPersonKeypad
