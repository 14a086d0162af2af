#pragma once

#include <cstdio>
#include <string>

namespace plimsy {

// "c" and 7 give "c07": the numbered ids and numbers of the generated sample books.
inline std::string twoDigits(const char* prefix, int n) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%02d", prefix, n);
    return text;
}

}  // namespace plimsy
