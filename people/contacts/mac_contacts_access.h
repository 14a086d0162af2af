// The application's own view of its address-book access, in three states.
#pragma once

namespace plimsy {

enum class MacContactsAccess { notAsked, allowed, denied };

}  // namespace plimsy
