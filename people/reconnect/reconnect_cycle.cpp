/*
 * Builds reconnect cycles and their release rows, decides which rows and placements count for a
 * cycle, and maps both types to JSON. New values pass through the two make functions, which clamp
 * the minute and the count and fill in a missing name or row; the JSON forms at the end bypass
 * them and keep what was stored. Code that uses a cycle therefore cannot assume clamped values,
 * and reads its release times through onRows, which filters by switch and period.
 */
#include "people/reconnect/reconnect_cycle.h"

#include <algorithm>

#include "people/base/crypto.h"
#include "people/reconnect/reconnect_settings.h"
#include "people/repository/set_coding.h"
#include "people/sync/placement_codings.h"

namespace plimsy {

namespace {

// The last minute of a day is 23 * 60 + 59 = 1439, so 1500 becomes 1439 and -5 becomes 0.
std::int64_t clampMinute(std::int64_t minute) {
    return std::clamp<std::int64_t>(minute, 0, 1439);
}

}  // namespace

std::string_view rawValue(ReconnectPeriod period) {
    switch (period) {
        case ReconnectPeriod::day:
            return "day";
        case ReconnectPeriod::week:
            return "week";
        case ReconnectPeriod::month:
            return "month";
    }
    return "day";
}

std::string_view rawValue(ReconnectWhen::Kind kind) {
    switch (kind) {
        case ReconnectWhen::Kind::time:
            return "time";
        case ReconnectWhen::Kind::dayTime:
            return "day_time";
        case ReconnectWhen::Kind::dateTime:
            return "date_time";
    }
    return "time";
}

ReconnectWhen ReconnectWhen::make(std::string id, Kind kind, std::int64_t minute,
                                  std::optional<std::int64_t> weekday, std::optional<std::int64_t> monthDay,
                                  std::optional<std::int64_t> firstWeekday, bool on) {
    // The values are matched to the struct's fields by position, so this list must keep the order
    // in which ReconnectWhen declares them.
    return {std::move(id), kind, clampMinute(minute), weekday, monthDay, firstWeekday, on};
}

ReconnectWhen ReconnectWhen::time(std::int64_t minute, std::string id) {
    return make(std::move(id), Kind::time, minute, std::nullopt, std::nullopt, std::nullopt, true);
}

ReconnectWhen ReconnectWhen::day(std::int64_t weekday, std::int64_t minute, std::string id) {
    return make(std::move(id), Kind::dayTime, minute, weekday, std::nullopt, std::nullopt, true);
}

// Shares its kind with firstWeekdayOfMonth; the two are told apart by which of monthDay and
// firstWeekday is set.
ReconnectWhen ReconnectWhen::date(std::int64_t monthDay, std::int64_t minute, std::string id) {
    return make(std::move(id), Kind::dateTime, minute, std::nullopt, monthDay, std::nullopt, true);
}

ReconnectWhen ReconnectWhen::firstWeekdayOfMonth(std::int64_t weekday, std::int64_t minute, std::string id) {
    return make(std::move(id), Kind::dateTime, minute, std::nullopt, std::nullopt, weekday, true);
}

ReconnectWhen::Kind ReconnectWhen::kindFor(ReconnectPeriod period) {
    switch (period) {
        case ReconnectPeriod::day:
            return Kind::time;
        case ReconnectPeriod::week:
            return Kind::dayTime;
        case ReconnectPeriod::month:
            return Kind::dateTime;
    }
    return Kind::time;
}

ReconnectCycle ReconnectCycle::make(std::string id, std::optional<std::string> name, std::set<Layer> layers,
                                    std::set<Ring> rings, std::set<Pull> pulls, std::int64_t count,
                                    ReconnectPeriod period, std::optional<std::vector<ReconnectWhen>> when,
                                    std::int64_t lostTouchWeeks, bool enabled) {
    ReconnectCycle cycle;
    cycle.id = std::move(id);
    cycle.nameIsAuto = !name;
    // The automatic name has to be taken before the next line moves `layers` away, or it would be
    // built from a moved-from set.
    cycle.name = name ? std::move(*name) : ReconnectBuild2::autoName(layers);
    cycle.layers = std::move(layers);
    cycle.rings = std::move(rings);
    cycle.pulls = std::move(pulls);
    cycle.count = ReconnectBuild2::clampCount(count);
    cycle.period = period;
    // Only an absent list gets the default row. A list that is given but empty stays empty, and
    // such a cycle fails canSave.
    cycle.when = when ? std::move(*when) : std::vector<ReconnectWhen>{ReconnectBuild2::defaultWhen(period)};
    cycle.lostTouchWeeks = lostTouchWeeks;
    cycle.enabled = enabled;
    return cycle;
}

// The ids are fixed, not fresh UUIDs, so migrating the same settings twice gives equal cycles. The
// count and the minute are clamped on the way; the weeks are copied as they are.
ReconnectCycle ReconnectCycle::migrated(const ReconnectSettings& settings) {
    ReconnectCycle cycle;
    cycle.id = migratedID;
    cycle.name = ReconnectBuild2::autoName(settings.layers);
    cycle.nameIsAuto = true;
    cycle.layers = settings.layers;
    cycle.rings = settings.rings;
    cycle.pulls = settings.pulls;
    cycle.count = ReconnectBuild2::clampCount(settings.perDay);
    cycle.period = ReconnectPeriod::day;
    cycle.when = {ReconnectWhen::time(settings.minuteOfDay, migratedID + "-time")};
    cycle.lostTouchWeeks = settings.lostTouchWeeks;
    cycle.enabled = true;
    return cycle;
}

// Rows of another kind may stay in `when` but release nothing. A cycle changed from week to day
// still holds its dayTime rows, yet returns none of them until its period is week again, so it
// cannot be saved without a time row that is on.
std::vector<ReconnectWhen> ReconnectCycle::onRows() const {
    std::vector<ReconnectWhen> rows;
    ReconnectWhen::Kind kind = ReconnectWhen::kindFor(period);
    for (const ReconnectWhen& row : when)
        if (row.on && row.kind == kind) rows.push_back(row);
    return rows;
}

void ReconnectCycle::renameIfAuto() {
    if (nameIsAuto) name = ReconnectBuild2::autoName(layers);
}

// The three filters are tested in turn and all must pass. With layers {business} and pulls
// {leanIn}, a business placement without a Pull is admitted, and one whose Pull is hold is not.
bool ReconnectCycle::admits(const Placement& placement) const {
    if (!layers.empty() && !layers.contains(placement.layer())) return false;
    if (!rings.empty() && !rings.contains(placement.ring())) return false;
    if (pulls.empty()) return true;
    if (placement.pull()) return pulls.contains(*placement.pull());
    // Reached only without a Pull while Pulls are filtered. Named layers have already matched
    // above, so this is true for them, and false when `layers` is empty.
    return layers.contains(placement.layer());
}

namespace ReconnectBuild2 {

const std::set<Ring>& defaultRings() {
    static const std::set<Ring> rings{Ring::second, Ring::third};
    return rings;
}

const std::set<Pull>& defaultPulls() {
    static const std::set<Pull> pulls{Pull::leanIn, Pull::hold};
    return pulls;
}

// The ids are constant, so a choice can be recognised by its id between calls. Weekday 2 is
// Monday.
const std::vector<ReconnectWhen>& monthChoices() {
    static const std::vector<ReconnectWhen> choices{
        ReconnectWhen::date(1, defaultMonthMinute, "m1"),
        ReconnectWhen::date(15, defaultMonthMinute, "m15"),
        ReconnectWhen::firstWeekdayOfMonth(2, defaultMonthMinute, "mfirstmon"),
    };
    return choices;
}

std::string_view typeName(Layer layer) {
    return layer == Layer::friend_ ? "Friends" : name(layer);
}

// Names follow the order of allLayers, whatever order the set holds them in. An empty set means no
// filter on layers, hence "Everyone".
std::string autoName(const std::set<Layer>& layers) {
    std::vector<std::string_view> names;
    for (Layer layer : allLayers)
        if (layers.contains(layer)) names.push_back(typeName(layer));
    if (names.empty()) return std::string(everyone);
    std::string out(names.front());
    for (std::size_t i = 1; i < names.size(); ++i) {
        // The last name is joined by " & " and earlier ones by a comma: with three names, i = 1
        // adds ", " and i = 2 adds " & ".
        out += i + 1 == names.size() ? " & " : ", ";
        out += names[i];
    }
    return out;
}

// A count of 0 becomes 1 and 25 becomes 10.
std::int64_t clampCount(std::int64_t count) {
    return std::clamp(count, minCount, maxCount);
}

// Each call draws a new id, so two default rows for the same period do not compare equal.
ReconnectWhen defaultWhen(ReconnectPeriod period) {
    switch (period) {
        case ReconnectPeriod::day:
            return ReconnectWhen::time(defaultDayMinute, newUuidString());
        case ReconnectPeriod::week:
            return ReconnectWhen::day(defaultWeekday, defaultWeekMinute, newUuidString());
        case ReconnectPeriod::month:
            return ReconnectWhen::date(defaultMonthDay, defaultMonthMinute, newUuidString());
    }
    return ReconnectWhen::time(defaultDayMinute, newUuidString());
}

// The starters have constant ids and no given name, so their names follow their layers. Their rows
// fall at 18:00 daily (1080), Monday 08:00 (480) and Sunday 10:00 (600). The family cycle's empty
// ring set admits every ring.
std::vector<ReconnectCycle> starters() {
    return {
        ReconnectCycle::make("starter-friends-social", std::nullopt, {Layer::friend_, Layer::social},
                             {Ring::second, Ring::third}, {Pull::leanIn, Pull::hold}, 3, ReconnectPeriod::day,
                             std::vector{ReconnectWhen::time(1080, "starter-fs-1800")}, 6, true),
        ReconnectCycle::make("starter-business", std::nullopt, {Layer::business},
                             {Ring::second, Ring::third, Ring::fourth}, {Pull::leanIn}, 2,
                             ReconnectPeriod::week, std::vector{ReconnectWhen::day(2, 480, "starter-b-mon")},
                             12, true),
        ReconnectCycle::make("starter-family", std::nullopt, {Layer::family}, {}, {Pull::leanIn, Pull::hold},
                             1, ReconnectPeriod::week,
                             std::vector{ReconnectWhen::day(1, 600, "starter-f-sun")}, 4, false),
    };
}

}  // namespace ReconnectBuild2

}  // namespace plimsy

// --- JSON -----------------------------------------------------------------------------------

namespace plimsy {

namespace {

using namespace recordform;
using setcoding::setOf;

// The enumeration coding for a row's kind works from this list, so a new kind has to be added here
// as well as to rawValue.
inline constexpr std::array<ReconnectWhen::Kind, 3> allWhenKinds{
    ReconnectWhen::Kind::time, ReconnectWhen::Kind::dayTime, ReconnectWhen::Kind::dateTime};
inline constexpr auto whenCoding = coded<ReconnectWhen>;

// Values are read as stored: no minute clamping, no default row, no automatic name.
const Form<ReconnectWhen> whenForm{
    {"id", &ReconnectWhen::id, text},
    {"kind", &ReconnectWhen::kind, enumeration<allWhenKinds>},
    {"minute", &ReconnectWhen::minute, integer},
    {"weekday", &ReconnectWhen::weekday, integer},
    {"monthDay", &ReconnectWhen::monthDay, integer},
    {"firstWeekday", &ReconnectWhen::firstWeekday, integer},
    {"on", &ReconnectWhen::on, flag},
};

// These keys are the stored format: renaming one would leave existing records without a key that
// reading requires. Because make is not involved, a stored count of 25 is read as 25, and
// nameIsAuto comes from the record and not from whether a name is there.
const Form<ReconnectCycle> cycleForm{
    {"id", &ReconnectCycle::id, text},
    {"name", &ReconnectCycle::name, text},
    {"nameIsAuto", &ReconnectCycle::nameIsAuto, flag},
    {"layers", &ReconnectCycle::layers, setOf<layerCoding>},
    {"rings", &ReconnectCycle::rings, setOf<ringCoding>},
    {"pulls", &ReconnectCycle::pulls, setOf<pullCoding>},
    {"count", &ReconnectCycle::count, integer},
    {"period", &ReconnectCycle::period, enumeration<allReconnectPeriods>},
    {"when", &ReconnectCycle::when, list<whenCoding>},
    {"lostTouchWeeks", &ReconnectCycle::lostTouchWeeks, integer},
    {"enabled", &ReconnectCycle::enabled, flag},
};

}  // namespace

void to_json(Json& json, ReconnectPeriod period) {
    enumeration<allReconnectPeriods>.write(json, period);
}

void from_json(const Json& json, ReconnectPeriod& period) {
    period = enumeration<allReconnectPeriods>.read(json);
}

void to_json(Json& json, ReconnectWhen::Kind kind) {
    enumeration<allWhenKinds>.write(json, kind);
}

void from_json(const Json& json, ReconnectWhen::Kind& kind) {
    kind = enumeration<allWhenKinds>.read(json);
}

void to_json(Json& json, const ReconnectWhen& when) {
    whenForm.write(json, when);
}

void from_json(const Json& json, ReconnectWhen& when) {
    when = whenForm.read(json);
}

void to_json(Json& json, const ReconnectCycle& cycle) {
    cycleForm.write(json, cycle);
}

// The cycle is assigned only after the whole record has been read, so if reading throws, the
// target keeps its former value.
void from_json(const Json& json, ReconnectCycle& cycle) {
    cycle = cycleForm.read(json);
}

}  // namespace plimsy
