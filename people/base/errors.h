// The root of the system's small exception types. Messages are short lower-case texts.
#pragma once

#include <stdexcept>
#include <string>

namespace plimsy {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace plimsy
