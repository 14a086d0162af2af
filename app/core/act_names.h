// The name of every act the door lets in ("<area>.<what>", app/core/act_door.h), the one list of
// them. The door lets in no act by another name, in every build, so a sweep that walks every act
// can tell the ones it never made from this list, and a new act is on it before it can run at
// all. app/tests/act_names_test.cpp reads every act name the application's sources spell out and
// fails on one not on the list, so a misspelt act fails the tests rather than doing nothing.
#pragma once

#include <span>
#include <string_view>

namespace plimsy::act_names {

std::span<const std::string_view> all();

bool known(std::string_view act);

// The act that hands a link of this scheme to another application: "handoff.message" for "sms",
// "handoff.call" for "tel", "handoff.mail" for "mailto", "handoff.facetime" for "facetime";
// empty for a scheme no hand-off takes.
std::string_view handoffOf(std::string_view scheme);

}  // namespace plimsy::act_names
