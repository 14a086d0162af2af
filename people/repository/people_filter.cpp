/*
 * Tests placements against a filter and maps the filter to and from JSON through one form table.
 * Values within a set are alternatives, an empty set sets no limit, and a placement has to satisfy
 * all three sets.
 */
#include "people/repository/people_filter.h"

#include <algorithm>

#include "people/repository/set_coding.h"
#include "people/sync/placement_codings.h"
#include "people/sync/record_form.h"

namespace plimsy {

bool PeopleFilter::admits(const Placement& placement) const {
    if (!layers.empty() && !layers.contains(placement.layer())) return false;
    if (!rings.empty() && !rings.contains(placement.ring())) return false;
    // A placement without a pull fails as soon as the filter names one.
    return pulls.empty() || (placement.pull() && pulls.contains(*placement.pull()));
}

bool PeopleFilter::admits(const std::vector<Placement>& placements) const {
    // Without this, a person with no placements would be refused, since any_of over an empty list
    // is false.
    if (!isActive()) return true;
    return std::any_of(placements.begin(), placements.end(),
                       [this](const Placement& p) { return admits(p); });
}

namespace {

using namespace recordform;
using setcoding::setOf;

const Form<PeopleFilter> peopleFilterForm{
    {"layers", &PeopleFilter::layers, setOf<enumeration<allLayers>>},
    {"rings", &PeopleFilter::rings, setOf<ringCoding>},
    {"pulls", &PeopleFilter::pulls, setOf<pullCoding>},
};

}  // namespace

void to_json(Json& json, const PeopleFilter& filter) {
    peopleFilterForm.write(json, filter);
}

void from_json(const Json& json, PeopleFilter& filter) {
    filter = peopleFilterForm.read(json);
}

}  // namespace plimsy
