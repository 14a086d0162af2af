/*
 * Makes names comparable: "JOSÉ" and "jose" fold to the same text, while full-width letters stay
 * distinct from ordinary ones.
 */
#include "people/placing/person_name_fold.h"

#include "people/base/unicode.h"

namespace plimsy::PersonNameFold {

std::string folded(std::string_view name) {
    return unicode::fold(name, {.caseInsensitive = true, .diacriticInsensitive = true, .widthInsensitive = false},
                         "en_US_POSIX");
}

std::string key(std::string_view name) { return unicode::trimWhitespace(folded(name)); }

}  // namespace plimsy::PersonNameFold
