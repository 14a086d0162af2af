// The message that asks someone on no card for their contact card, with its sign-off line.
#pragma once

#include <string>
#include <string_view>

namespace plimsy::AskWords {

// "Sent with " and the product's web address (a build setting).
const std::string& plimsyLineText();

// Greeting by the user's name ("Hi." without one), where the two of you talk, the request
// (mentioning the attached card when withCard), and the sign-off after a blank line when
// plimsyLine.
std::string body(std::string_view given, std::string_view family, bool oneToOne, bool plimsyLine,
                 bool withCard);

}  // namespace plimsy::AskWords
