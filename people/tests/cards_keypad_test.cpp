/*
 * Runs the new-person keypad through tables of typed, displayed and pasted text. Typing reduces to
 * ASCII digits with an optional leading plus, display groups those digits for reading, and pasting
 * picks one number out of a sentence in the same plain form.
 */
#include "people/cards/new_person_keypad.h"

#include <gtest/gtest.h>

namespace plimsy {
namespace cards_keypad_test {

TEST(NewPersonKeypadDigits, TypedDigits) {
    // A plus counts just at the front, so "415+555" loses it.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"  +1 (415) 555-0100 \n", "+14155550100"},
        {"415+555", "415555"},
        {"call me", ""},
        {"\xD9\xA4\xD9\xA1\xD9\xA5 \xEF\xBC\x95", "4155"},  // Arabic-Indic and full-width digits
        {"\xC2\xBD 2", "2"},                                // one half is no digit
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(NewPersonKeypad::digits(input), expected) << input;
}

TEST(NewPersonKeypadDisplay, Shapes) {
    // Ten digits group as 3-3-4, and a leading 1 is dropped from eleven. "+442079460000" splits
    // off 44, then groups the other ten digits; "+35312345" splits off 353 and leaves "123 45".
    // Sixteen digits stay as typed.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"4155550100", "(415) 555-0100"},
        {"415", "415"},
        {"4155", "(415) 5"},
        {"415555", "(415) 555"},
        {"4155550", "(415) 555-0"},
        {"+1 415 555 0100", "(415) 555-0100"},
        {"14155550100", "(415) 555-0100"},
        {"1415", "1 415"},
        {"+1415", "+1 415"},
        {"+1", "+1"},
        {"1", "1"},
        {"+442079460000", "+44 207 946 0000"},
        {"+74155550100", "+7 415 555 0100"},
        {"+35312345", "+353 123 45"},
        {"+33", "+33"},
        {"0123", "0123"},
        {"441234567890", "441234567890"},
        {"+1234567890123456", "+1234567890123456"},
        {"", ""},
        {"10123456789", "10123456789"},  // eleven digits with no local form
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(NewPersonKeypad::display(input), expected) << input;
    // Guards the table size, since the length of the country code decides where grouping starts.
    EXPECT_EQ(NewPersonKeypad::twoDigitCountryCodes().size(), 44u);
}

TEST(NewPersonKeypadPasted, PicksTheNumber) {
    // Extension digits are not joined to the number, and two digits alone do not make one.
    const std::vector<std::pair<const char*, std::optional<std::string>>> cases{
        {"call me on 415 555 0100 ext 89", "4155550100"},
        {"415 555 0100 x12", "4155550100"},
        {"room 12", std::nullopt},
        {"no number here", std::nullopt},
        {"tel: +44 20 7946 0000", "+442079460000"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(NewPersonKeypad::pasted(input), expected) << input;
}

}  // namespace cards_keypad_test
}  // namespace plimsy
