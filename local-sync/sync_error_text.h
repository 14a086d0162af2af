// The text an error of a sync connection shows in events and failures: the case name of the
// sync's own error values with any payload in parentheses (a text payload in quotes), for
// example `malformed("frame")`, `timedOut`, `refused(busy)`, `badShare`; other errors give
// their message.
#pragma once

#include <exception>
#include <string>

namespace plimsy {

std::string syncErrorText(const std::exception_ptr& error);

}  // namespace plimsy
