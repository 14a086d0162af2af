#include "people/base/user_locale.h"

#include <unicode/locid.h>

#include <cstdlib>

namespace plimsy {

std::string userLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string name(value);
        name = name.substr(0, name.find_first_of(".@"));
        // The C locale names no language: ICU's own default stands in for it.
        if (name.empty() || name == "C" || name == "POSIX") break;
        return name;
    }
    return icu::Locale::getDefault().getName();
}

std::string localeOrUsers(const std::string& locale) {
    return locale.empty() ? userLocaleName() : locale;
}

}  // namespace plimsy
