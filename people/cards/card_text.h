// Small text helpers of the card features.
#pragma once

#include <string>
#include <string_view>

namespace plimsy::CardText {

// Trims white space that is not a line break (spaces, tabs and the like) from both ends.
std::string trimSpaces(std::string_view text);
// Every occurrence of `found` replaced by `written`, left to right, never rescanning what was
// written.
std::string replacingAll(std::string_view text, std::string_view found, std::string_view written);

}  // namespace plimsy::CardText
