/*
 * Decides which placements a view filter lets through, builds the key of an orbit entry, and turns
 * the list types to and from JSON. Each JSON type has one Form that ties a key to a member and a
 * coding; its to_json and from_json both go through that Form, so writing and reading can't drift
 * apart. A new stored field therefore needs a line in the Form as well as a member in the struct.
 */
#include "people/repository/orbit_entries.h"

#include "people/repository/set_coding.h"
#include "people/sync/placement_codings.h"
#include "people/sync/record_form.h"

namespace plimsy {

// An empty layers set admits nothing, whatever the pulls.
bool OrbitFilter::admits(const Placement& placement) const {
    if (!layers.contains(placement.layer())) return false;
    if (placement.pull()) return pulls.contains(*placement.pull());
    // Taking a single pull out of the filter already hides the placements that have none. Only the
    // sizes are compared, which is enough because a std::set holds no duplicates.
    return pulls.size() == allPulls.size();
}

// The pull, display name and photo flag play no part, so changing them keeps the id, while one
// person on two Types gives two entries with different ids.
std::string OrbitEntry::id() const {
    return placement.personID() + "|" + std::string(rawValue(placement.layer()));
}

namespace {

using namespace recordform;
using setcoding::setOf;

// Kept by hand beside the enum: a new ExclusionReason has to be added here and the size raised
// with it, since this is the list the "reason" coding below is given.
inline constexpr std::array<ExclusionReason, 5> allExclusionReasons{
    ExclusionReason::notAPerson, ExclusionReason::carrier, ExclusionReason::shortcode,
    ExclusionReason::selfHandle, ExclusionReason::bot};

const Form<OrbitFilter> orbitFilterForm{
    {"layers", &OrbitFilter::layers, setOf<enumeration<allLayers>>},
    {"pulls", &OrbitFilter::pulls, setOf<pullCoding>},
};

// id() has no key of its own, as it can be rebuilt from the placement.
const Form<OrbitEntry> entryForm{
    {"placement", &OrbitEntry::placement, coded<Placement>},
    {"displayName", &OrbitEntry::displayName, text},
    {"hasPhoto", &OrbitEntry::hasPhoto, flag},
};

const Form<ExcludedEntry> excludedForm{
    {"personID", &ExcludedEntry::personID, text},
    {"displayName", &ExcludedEntry::displayName, text},
    {"reason", &ExcludedEntry::reason, enumeration<allExclusionReasons>},
    {"ruleID", &ExcludedEntry::ruleID, text},
    {"reviewedAt", &ExcludedEntry::reviewedAt, wireDate},
};

const Form<DeferredEntry> deferredForm{
    {"personID", &DeferredEntry::personID, text},
    {"displayName", &DeferredEntry::displayName, text},
    {"deferredAt", &DeferredEntry::deferredAt, wireDate},
};

}  // namespace

void to_json(Json& json, const OrbitFilter& filter) {
    orbitFilterForm.write(json, filter);
}

// The assignment comes after read() has finished, so if read() throws, the caller's filter keeps
// its old value. The other from_json functions work the same way.
void from_json(const Json& json, OrbitFilter& filter) {
    filter = orbitFilterForm.read(json);
}

void to_json(Json& json, const OrbitEntry& entry) {
    entryForm.write(json, entry);
}

void from_json(const Json& json, OrbitEntry& entry) {
    entry = entryForm.read(json);
}

void to_json(Json& json, const ExcludedEntry& entry) {
    excludedForm.write(json, entry);
}

void from_json(const Json& json, ExcludedEntry& entry) {
    entry = excludedForm.read(json);
}

void to_json(Json& json, const DeferredEntry& entry) {
    deferredForm.write(json, entry);
}

void from_json(const Json& json, DeferredEntry& entry) {
    entry = deferredForm.read(json);
}

}  // namespace plimsy
