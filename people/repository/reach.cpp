/*
 * Puts a person's account kinds into one fixed order and maps the record to and from JSON through
 * a single field table, so reading and writing share the same keys.
 */
#include "people/repository/reach.h"

#include <set>

#include "people/sync/record_form.h"

namespace plimsy {

std::vector<SourceAccountType> PersonReach::ordered(const std::vector<SourceAccountType>& kinds) {
    std::set<SourceAccountType> present(kinds.begin(), kinds.end());
    std::vector<SourceAccountType> out;
    // Walking the fixed list instead of the input gives the order and drops repeats: local,
    // icloud, local comes out as icloud, local.
    for (SourceAccountType kind : allSourceAccountTypes)
        if (present.contains(kind)) out.push_back(kind);
    return out;
}

namespace {

using namespace recordform;

inline constexpr auto handleCoding = coded<ReachHandle>;
inline constexpr auto sourceCoding = enumeration<allSourceAccountTypes>;

const Form<PersonReach> reachForm{
    {"phones", &PersonReach::phones, list<handleCoding>},
    {"emails", &PersonReach::emails, list<handleCoding>},
    {"sources", &PersonReach::sources, list<sourceCoding>},
};

}  // namespace

void to_json(Json& json, const PersonReach& reach) {
    reachForm.write(json, reach);
}

void from_json(const Json& json, PersonReach& reach) {
    reach = reachForm.read(json);
}

}  // namespace plimsy
