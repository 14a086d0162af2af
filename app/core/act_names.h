// The name of every act the door lets in ("<area>.<what>", app/core/act_door.h), the one list of
// them. The door lets in no act by another name, so a sweep that walks every act can tell the
// ones it never made from this list, and a new act is on it before it can run at all.
#pragma once

#include <span>
#include <string_view>

namespace plimsy::act_names {

std::span<const std::string_view> all();

bool known(std::string_view act);

}  // namespace plimsy::act_names
