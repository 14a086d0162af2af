// The user's locale as the environment names it, in ICU's spelling.
#pragma once

#include <string>

namespace plimsy {

// The locale of dates and times: the first of LC_ALL, LC_TIME and LANG that is set and not
// empty, as the C library and Qt's system locale read them, with its encoding and modifier
// dropped ("de_DE.UTF-8@euro" gives "de_DE"). Nothing set, "C" or "POSIX" give ICU's default
// locale. Read at each call, so a changed environment is seen.
std::string userLocaleName();

// `locale`, or the user's locale when it is empty.
std::string localeOrUsers(const std::string& locale);

}  // namespace plimsy
