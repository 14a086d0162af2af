/*
 * Turns a head-start bundle into JSON text and back, and refuses one whose parts contradict each
 * other. Reading runs from bytes to a JSON value, then a probe of the format number, the field
 * tables that fill the struct, and last validate(); encoded() validates before it writes, while
 * json() does not. Instants and days stay as text in the struct and are parsed again whenever a
 * Date is asked for. Failed checks and unreadable input surface as a Refusal, with JSON and
 * pairing errors translated into one. The state shared between calls is the process-wide cache of
 * time zones; the tables are constants. Keys can be tested against their numbers once verify() has
 * produced the salt.
 */
#include "people/headstart/head_start_bundle.h"

#include <unicode/timezone.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "people/base/unicode.h"
#include "people/handles/handle_key.h"
#include "people/headstart/head_start_json.h"
#include "people/model/signal_totals.h"
#include "people/sync/record_form.h"

namespace plimsy {

using headstart::Json;

namespace {

// One ICU zone per zone id, made on first use and kept for the life of the process. The map
// is touched only under the lock; the zones are never changed once stored, and reading an
// offset from a const zone is safe from several threads.
class TimestampFormatters {
public:
    static TimestampFormatters& shared() {
        // A function-local static is built once even when several threads arrive together, so no
        // separate initialisation step is needed.
        static TimestampFormatters formatters;
        return formatters;
    }

    std::shared_ptr<const icu::TimeZone> zone(const std::string& zoneId) {
        // The lock covers both the lookup and the insert, so two threads asking for the same new
        // id end up sharing one zone.
        std::lock_guard<std::mutex> guard(lock_);
        auto found = byZone_.find(zoneId);
        if (found != byZone_.end()) return found->second;
        // createTimeZone hands ownership to the caller, and the shared_ptr takes it. For an id ICU
        // does not know it returns its unknown zone, which behaves as GMT, so a mistyped id leads
        // to a "Z" timestamp and not to a failure.
        std::shared_ptr<const icu::TimeZone> zone(
            icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId)));
        byZone_.emplace(zoneId, zone);
        return zone;
    }

private:
    std::mutex lock_;
    std::map<std::string, std::shared_ptr<const icu::TimeZone>> byZone_;
};

// Division rounded towards minus infinity, where C++ rounds towards zero. Times before 1970 need
// this: for -1 and 86400, C++ gives 0 with remainder -1, and the correction makes it -1, the day
// before the epoch.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// "yyyy-MM-ddTHH:mm:ss" at the start of the text, with a real date and time of day.
std::optional<CivilDateTime> civilPrefix(std::string_view text) {
    int year, month, day, hour, minute, second;
    // The length test comes first because the fixed positions after it are indexed directly. Text
    // after the 19th character is ignored here, so callers must check the rest themselves.
    if (text.size() < 19 || !headstart::fixedDigits(text, 0, 4, year) || text[4] != '-' ||
        !headstart::fixedDigits(text, 5, 2, month) || text[7] != '-' ||
        !headstart::fixedDigits(text, 8, 2, day) || text[10] != 'T' ||
        !headstart::fixedDigits(text, 11, 2, hour) || text[13] != ':' ||
        !headstart::fixedDigits(text, 14, 2, minute) || text[16] != ':' ||
        !headstart::fixedDigits(text, 17, 2, second))
        return std::nullopt;
    // The month range is tested before daysInMonth is called with it. Hour 24 and a leap second
    // written as 60 are both refused.
    if (month < 1 || month > 12 || day < 1 || day > headstart::daysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    return CivilDateTime{CivilDate{year, month, day}, hour, minute, second};
}

// ISO 8601 internet date-time: the civil part, optional fractional seconds, then "Z" or
// "+hh:mm" / "-hh:mm".
std::optional<Date> internetDateTime(std::string_view text) {
    std::optional<CivilDateTime> civil = civilPrefix(text);
    if (!civil) return std::nullopt;
    // The civil part is exactly 19 characters long, so parsing goes on at that index.
    std::size_t at = 19;
    double fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        std::size_t start = at;
        double scale = 0.1;
        // Each digit adds a tenth of the weight of the one before it: ".25" gives 2 * 0.1 + 5 *
        // 0.01 = 0.25. The number of digits is not limited.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            fraction += (text[at] - '0') * scale;
            scale /= 10;
            ++at;
        }
        // A dot must be followed by at least one digit, so "08:00:00.Z" is refused.
        if (at == start) return std::nullopt;
    }
    std::int64_t offsetSeconds = 0;
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int hours, minutes;
        // The index at + 3 is checked against the size before it is read, since the text may end
        // in the middle of the offset.
        if (!headstart::fixedDigits(text, at + 1, 2, hours) || at + 3 >= text.size() || text[at + 3] != ':' ||
            !headstart::fixedDigits(text, at + 4, 2, minutes) || hours > 23 || minutes > 59)
            return std::nullopt;
        offsetSeconds = (text[at] == '-' ? -1 : 1) * (hours * 3600 + minutes * 60);
        at += 6;
    } else {
        // Without a zone this is no instant; date() gives such a text a second chance as local
        // time.
        return std::nullopt;
    }
    // Anything left after the zone refuses the whole text.
    if (at != text.size()) return std::nullopt;
    // The offset says how far local time is ahead of UTC, so it is subtracted:
    // 2024-03-01T01:30:00+02:00 becomes 2024-02-29T23:30:00 UTC.
    std::int64_t seconds = daysFromCivil(civil->date) * 86400 + civil->hour * 3600 + civil->minute * 60 +
                           civil->second - offsetSeconds;
    return Date::since1970(static_cast<double>(seconds) + fraction);
}

// The optional must hold a value, as it is dereferenced unchecked; callers test for absence first.
bool isDay(const std::optional<std::string>& text) {
    return DayNumber::fromIso(*text).has_value();
}

bool isFingerprint(std::string_view text) {
    return headstart::isLowerHex(text, 8);
}

// Throws at the first broken rule. The seen set is shared by all rows of one bundle, which is how
// a key repeated in a later row is found.
void checkRow(const HeadStartBundle::Row& row, std::unordered_set<std::string>& seen) {
    using Refusal = HeadStartBundle::Refusal;
    if (!HandleKey::isKey(row.h)) throw Refusal::malformed("row key");
    if (!seen.insert(row.h).second) throw Refusal::malformed("duplicate row key");
    // Besides being non-negative, each part must fit in its total: calls 3 with calls_out 4 is
    // refused. The messages sent and the 90-day messages are each compared with msgs, not with one
    // another.
    if (row.calls < 0 || row.calls_out < 0 || row.msgs < 0 || row.msgs_me < 0 || row.msgs_90d < 0 ||
        row.group_chats < 0 || row.calls_out > row.calls || row.msgs_me > row.msgs || row.msgs_90d > row.msgs)
        throw Refusal::malformed("row counts");
    if (row.last_at && !isDay(row.last_at)) throw Refusal::malformed("last_at");
    if (row.created_at && !isDay(row.created_at)) throw Refusal::malformed("created_at");
    if (row.last_msg_at) {
        std::optional<DayNumber> lastMsg = DayNumber::fromIso(*row.last_msg_at);
        // A last message day makes no sense without messages, so it needs msgs above zero.
        if (!lastMsg || row.msgs == 0) throw Refusal::malformed("last_msg_at");
        // The last contact of any kind cannot be earlier than the last message. last_at is known
        // to be a day by now, so the inner dereference holds. With last_at absent, last_msg_at is
        // accepted alone.
        if (row.last_at && *DayNumber::fromIso(*row.last_at) < *lastMsg)
            throw Refusal::malformed("last_msg_at");
    }
}

// Here last_at is an instant read by date(), unlike the plain days in rows and unsaved entries.
void checkThread(const HeadStartBundle::Thread& thread, std::unordered_set<std::string>& seen) {
    using Refusal = HeadStartBundle::Refusal;
    if (!HandleKey::isKey(thread.id)) throw Refusal::malformed("thread id");
    if (!seen.insert(thread.id).second) throw Refusal::malformed("duplicate thread id");
    // An absent name is fine, but a present one must contain more than whitespace. The limit
    // counts Unicode scalars of the untrimmed name, so surrounding spaces count and bytes do not.
    if (thread.name && (unicode::trimWhitespace(*thread.name).empty() ||
                        unicode::toScalars(*thread.name).size() > HeadStartBundle::Thread::maxNameLength))
        throw Refusal::malformed("thread name");
    // Uniqueness is per thread: one member key may appear in many threads but not twice in the
    // same one.
    std::unordered_set<std::string> members;
    if (thread.members.empty()) throw Refusal::malformed("thread members");
    for (const std::string& member : thread.members) {
        if (!HandleKey::isKey(member) || !members.insert(member).second)
            throw Refusal::malformed("thread members");
    }
    if (thread.last_at && !HeadStartBundle::date(*thread.last_at)) throw Refusal::malformed("thread last_at");
    if (thread.msgs_90d < 0) throw Refusal::malformed("thread counts");
}

// Expects bundle.unsaved to be present and the thread list to have been checked already. It does
// not compare a key with its number, because that takes the salt; keyMatches() does it.
void checkUnsaved(const HeadStartBundle& bundle) {
    using Refusal = HeadStartBundle::Refusal;
    if (bundle.format != HeadStartBundle::currentFormat) throw Refusal::malformed("unsaved");
    if (bundle.unsaved->size() > HeadStartBundle::Unsaved::maxCount)
        throw Refusal::malformed("unsaved count");
    // The ids are gathered first so that every thread an unsaved entry names can be looked up
    // among the bundle's own threads.
    std::unordered_set<std::string> threadIds;
    if (bundle.threads) {
        for (const HeadStartBundle::Thread& thread : *bundle.threads) threadIds.insert(thread.id);
    }
    // Numbers are compared as written, so "+1234567" and "1234567" count as different here; the
    // keys have their own duplicate check.
    std::unordered_set<std::string> numbers;
    std::unordered_set<std::string> keys;
    for (const HeadStartBundle::Unsaved& entry : *bundle.unsaved) {
        if (!HeadStartBundle::Unsaved::isNumber(entry.number) || !numbers.insert(entry.number).second)
            throw Refusal::malformed("unsaved number");
        if (!HandleKey::isKey(entry.h) || !keys.insert(entry.h).second)
            throw Refusal::malformed("unsaved key");
        if (entry.msgs < 0 || entry.msgs_90d < 0 || entry.msgs_90d > entry.msgs)
            throw Refusal::malformed("unsaved counts");
        std::unordered_set<std::string> named;
        // An empty list passes. A thread named twice, or one the bundle does not carry, is
        // refused.
        for (const std::string& thread : entry.threads) {
            if (!named.insert(thread).second || !threadIds.contains(thread))
                throw Refusal::malformed("unsaved threads");
        }
        if (entry.last_at && !isDay(entry.last_at)) throw Refusal::malformed("unsaved last_at");
    }
}

using namespace recordform;

// Head-start JSON keeps its dates as the texts it was given and writes some absent optionals
// as null.
const recordform::Form<HeadStartBundle::Sources> sourcesForm{
    {"messages", &HeadStartBundle::Sources::messages, flag},
    {"calls", &HeadStartBundle::Sources::calls, flag},
    {"contacts", &HeadStartBundle::Sources::contacts, flag},
};

// The quoted names are the JSON keys, so changing one changes the file format for reader and
// writer alike. An absent last_at is written as null, while created_at and last_msg_at carry no
// such mark and are left out.
const recordform::Form<HeadStartBundle::Row> rowForm{
    {"h", &HeadStartBundle::Row::h, text},
    {"calls", &HeadStartBundle::Row::calls, integer},
    {"calls_out", &HeadStartBundle::Row::calls_out, integer},
    {"msgs", &HeadStartBundle::Row::msgs, integer},
    {"msgs_me", &HeadStartBundle::Row::msgs_me, integer},
    {"msgs_90d", &HeadStartBundle::Row::msgs_90d, integer},
    {"group_chats", &HeadStartBundle::Row::group_chats, integer},
    {"last_at", &HeadStartBundle::Row::last_at, text, WhenAbsent::null},
    {"created_at", &HeadStartBundle::Row::created_at, text},
    {"last_msg_at", &HeadStartBundle::Row::last_msg_at, text},
};

const recordform::Form<HeadStartBundle::Thread> threadForm{
    {"id", &HeadStartBundle::Thread::id, text},
    {"name", &HeadStartBundle::Thread::name, text, WhenAbsent::null},
    {"members", &HeadStartBundle::Thread::members, list<text>},
    {"last_at", &HeadStartBundle::Thread::last_at, text, WhenAbsent::null},
    {"msgs_90d", &HeadStartBundle::Thread::msgs_90d, integer},
    {"pinned", &HeadStartBundle::Thread::pinned, flag},
};

const recordform::Form<HeadStartBundle::Unsaved> unsavedForm{
    {"number", &HeadStartBundle::Unsaved::number, text},
    {"h", &HeadStartBundle::Unsaved::h, text},
    {"msgs", &HeadStartBundle::Unsaved::msgs, integer},
    {"msgs_90d", &HeadStartBundle::Unsaved::msgs_90d, integer},
    {"threads", &HeadStartBundle::Unsaved::threads, list<text>},
    {"last_at", &HeadStartBundle::Unsaved::last_at, text, WhenAbsent::null},
};

// Comes after the tables for sources, rows, threads and unsaved entries because it names them as
// template arguments.
const recordform::Form<HeadStartBundle> bundleForm{
    {"format", &HeadStartBundle::format, integer},
    {"pairing_nonce", &HeadStartBundle::pairing_nonce, text},
    {"salt_fingerprint", &HeadStartBundle::salt_fingerprint, text},
    {"generated_at", &HeadStartBundle::generated_at, text},
    {"since", &HeadStartBundle::since, text, WhenAbsent::null},
    {"sources", &HeadStartBundle::sources, nested<sourcesForm>},
    {"rows", &HeadStartBundle::rows, list<nested<rowForm>>},
    {"rank_check_top150", &HeadStartBundle::rank_check_top150, list<list<text>>},
    {"threads", &HeadStartBundle::threads, list<nested<threadForm>>},
    {"unsaved", &HeadStartBundle::unsaved, list<nested<unsavedForm>>},
};

}  // namespace

// MARK: Refusal

HeadStartBundle::Refusal::Refusal(Kind kind, std::int64_t format, std::string detail)
    : Error([&] {
          // The base class is initialised before the members, so detail is still intact here and
          // is moved into detail_ afterwards. Every branch returns a std::string because the
          // lambda's deduced return type must be the same throughout.
          switch (kind) {
              case Kind::unsupportedFormat:
                  return "unsupported format " + std::to_string(format);
              case Kind::malformed:
                  return "malformed " + detail;
              case Kind::unreadable:
                  return std::string("unreadable");
              case Kind::wrongPairing:
                  return std::string("wrong pairing");
              case Kind::sealBroken:
                  return std::string("seal broken");
          }
          // Reached when kind holds a value outside the enumerators.
          return std::string("refused");
      }()),
      kind_(kind),
      format_(format),
      detail_(std::move(detail)) {}

HeadStartBundle::Refusal HeadStartBundle::Refusal::unsupportedFormat(std::int64_t format) {
    return Refusal(Kind::unsupportedFormat, format, {});
}
// Kinds without a format number store 0, and kinds without a detail store an empty string.
// Equality compares all three fields, so two refusals of the same kind compare equal unless their
// format or detail differs.
HeadStartBundle::Refusal HeadStartBundle::Refusal::malformed(std::string detail) {
    return Refusal(Kind::malformed, 0, std::move(detail));
}
HeadStartBundle::Refusal HeadStartBundle::Refusal::unreadable() {
    return Refusal(Kind::unreadable, 0, {});
}
HeadStartBundle::Refusal HeadStartBundle::Refusal::wrongPairing() {
    return Refusal(Kind::wrongPairing, 0, {});
}
HeadStartBundle::Refusal HeadStartBundle::Refusal::sealBroken() {
    return Refusal(Kind::sealBroken, 0, {});
}

// MARK: Records

Json HeadStartBundle::Row::json() const {
    Json out;
    rowForm.write(out, *this);
    return out;
}

// Checks presence and types but not the rules between counts and days; those are applied when a
// whole bundle is validated.
HeadStartBundle::Row HeadStartBundle::Row::fromJson(const Json& value) {
    try {
        return rowForm.read(value);
    } catch (const json::JsonError&) {
        throw Refusal::unreadable();
    }
}

// Nothing can mean an absent time or an unreadable text. After validate() has passed, it means
// absent.
std::optional<Date> HeadStartBundle::Thread::lastAt() const {
    if (!last_at) return std::nullopt;
    return HeadStartBundle::date(*last_at);
}

std::optional<Date> HeadStartBundle::Unsaved::lastAt() const {
    if (!last_at) return std::nullopt;
    std::optional<DayNumber> day = DayNumber::fromIso(*last_at);
    if (!day) return std::nullopt;
    return day->date();
}

// The sign does not count towards the length: "+1234567" passes with 7 digits and "+123456" fails.
// One leading sign is removed, so a second one fails the digit test.
bool HeadStartBundle::Unsaved::isNumber(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.size() < 7 || text.size() > 15) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Hashes the normalised number under the salt and compares the result with the stored key. A
// number that cannot be normalised gives false, just like a wrong key.
bool HeadStartBundle::Unsaved::keyMatches(std::string_view salt) const {
    std::optional<std::string> normalized = HandleKey::normalize(number);
    if (!normalized) return false;
    return HandleKey::key(salt, *normalized) == h;
}

// MARK: Bundle

HeadStartBundle::HeadStartBundle(std::string pairingNonce, std::string saltFingerprint, Date generatedAt,
                                 std::optional<Date> since, Sources sources, std::vector<Row> rows,
                                 std::optional<std::vector<std::vector<std::string>>> rankCheckTop150,
                                 std::optional<std::vector<Thread>> threads,
                                 std::optional<std::vector<Unsaved>> unsaved, const std::string& timeZone)
    : format(threads ? currentFormat : plainFormat),
      pairing_nonce(std::move(pairingNonce)),
      salt_fingerprint(std::move(saltFingerprint)),
      generated_at(timestamp(generatedAt, timeZone)),
      since(since ? std::optional<std::string>(timestamp(*since, timeZone)) : std::nullopt),
      sources(sources),
      rows(std::move(rows)),
      rank_check_top150(std::move(rankCheckTop150)),
      threads(std::move(threads)),
      unsaved(std::move(unsaved)) {}

std::string HeadStartBundle::timestamp(Date date, const std::string& timeZone) {
    std::shared_ptr<const icu::TimeZone> zone =
        TimestampFormatters::shared().zone(timeZone.empty() ? currentTimeZoneId() : timeZone);
    // Floor drops the fraction towards the past on both sides of 1970: -0.5 becomes second -1,
    // where a plain cast would give 0.
    std::int64_t seconds = static_cast<std::int64_t>(std::floor(date.secondsSince1970));
    std::int32_t raw = 0;
    std::int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // ICU takes milliseconds since 1970 and returns the standard offset and the daylight-saving
    // part separately, also in milliseconds. The false says the time given is UTC, not local.
    zone->getOffset(static_cast<UDate>(seconds) * 1000.0, false, raw, dst, status);
    // Whole minutes only, so that the text names exactly the instant it was made from.
    std::int64_t offsetMinutes = U_SUCCESS(status) ? (static_cast<std::int64_t>(raw) + dst) / 60000 : 0;
    std::int64_t local = seconds + offsetMinutes * 60;
    // The local second is split into a day and a non-negative second of that day. Instant 0 at
    // -05:00 gives local -18000, so day -1 and second 68400, which is 1969-12-31T19:00:00.
    std::int64_t days = floorDiv(local, 86400);
    std::int64_t secondOfDay = local - days * 86400;
    CivilDate civil = civilFromDays(days);
    char text[64];
    int length = std::snprintf(
        text, sizeof text, "%04lld-%02d-%02dT%02lld:%02lld:%02lld", static_cast<long long>(civil.year),
        civil.month, civil.day, static_cast<long long>(secondOfDay / 3600),
        static_cast<long long>(secondOfDay / 60 % 60), static_cast<long long>(secondOfDay % 60));
    std::string out(text, static_cast<std::size_t>(length));
    if (offsetMinutes == 0) return out + "Z";
    // The sign is split off before dividing, since -30 / 60 is 0 and would lose it. An offset of
    // -570 minutes becomes 570 and prints as "-09:30".
    std::int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    std::snprintf(text, sizeof text, "%c%02lld:%02lld", offsetMinutes < 0 ? '-' : '+',
                  static_cast<long long>(magnitude / 60), static_cast<long long>(magnitude % 60));
    return out + text;
}

std::optional<Date> HeadStartBundle::date(std::string_view text) {
    if (std::optional<Date> instant = internetDateTime(text)) return instant;
    // civilPrefix() looks at just the first 19 characters, so the exact length test is what keeps
    // trailing text out. The result depends on the current zone of the device that reads it.
    if (text.size() == 19) {
        if (std::optional<CivilDateTime> civil = civilPrefix(text)) return dateFromCivil(*civil, "");
    }
    return std::nullopt;
}

std::optional<Date> HeadStartBundle::sinceDate() const {
    if (!since) return std::nullopt;
    return date(*since);
}

// The order matters: an unknown format is reported as unsupported before any other rule can call
// the bundle malformed, and later checks build on earlier ones.
void HeadStartBundle::validate() const {
    if (format < minFormat || format > maxFormat) throw Refusal::unsupportedFormat(format);
    // Threads and format 2 go together both ways: format 1 with a thread list is refused, and so
    // is format 2 without one. An empty list counts as present.
    if (threads.has_value() != (format == currentFormat)) throw Refusal::malformed("threads");
    if (!HandleKey::isKey(pairing_nonce)) throw Refusal::malformed("pairing_nonce");
    if (!isFingerprint(salt_fingerprint)) throw Refusal::malformed("salt_fingerprint");
    if (!date(generated_at)) throw Refusal::malformed("generated_at");
    if (since && !date(*since)) throw Refusal::malformed("since");
    std::unordered_set<std::string> rowKeys;
    rowKeys.reserve(rows.size());
    for (const Row& row : rows) checkRow(row, rowKeys);
    if (rank_check_top150) {
        // Only the form of the keys is checked. Empty cards, repeated keys and keys without a row
        // all pass.
        for (const std::vector<std::string>& card : *rank_check_top150) {
            for (const std::string& key : card) {
                if (!HandleKey::isKey(key)) throw Refusal::malformed("rank_check_top150");
            }
        }
    }
    if (threads) {
        std::unordered_set<std::string> threadIds;
        for (const Thread& thread : *threads) checkThread(thread, threadIds);
    }
    // Runs last because it looks up thread ids, which have been checked by then.
    if (unsaved) checkUnsaved(*this);
}

Json HeadStartBundle::json() const {
    Json out;
    bundleForm.write(out, *this);
    return out;
}

std::string HeadStartBundle::encoded() const {
    // A bundle that breaks a rule throws here, so no text is produced from it.
    validate();
    return json::encode(json());
}

HeadStartBundle HeadStartBundle::fromJson(const Json& value) {
    // The format is read on its own before the full table, so a later format with different fields
    // is reported as unsupported and not as unreadable.
    std::optional<std::int64_t> probed = headstart::probeFormat(value);
    if (!probed) throw Refusal::unreadable();
    if (*probed < minFormat || *probed > maxFormat) throw Refusal::unsupportedFormat(*probed);
    HeadStartBundle bundle;
    try {
        bundle = bundleForm.read(value);
    } catch (const json::JsonError&) {
        throw Refusal::unreadable();
    }
    // The table has matched names and types by now; this adds the rules between fields.
    bundle.validate();
    return bundle;
}

HeadStartBundle HeadStartBundle::decode(std::string_view data) {
    std::optional<Json> value = headstart::parse(data);
    if (!value) throw Refusal::unreadable();
    return fromJson(*value);
}

// Applies no range check, so a caller also learns the number of a format that decode() would
// refuse.
std::optional<std::int64_t> HeadStartBundle::probeFormat(std::string_view data) {
    std::optional<Json> value = headstart::parse(data);
    if (!value) return std::nullopt;
    return headstart::probeFormat(*value);
}

// Derives a salt from the code and this bundle's nonce, then compares fingerprints. A mistyped
// code usually derives without error and is caught by that comparison. The iteration count must
// match the one used when the bundle's salt was made, or the salt differs.
std::string HeadStartBundle::verify(std::string_view code, std::uint32_t iterations) const {
    std::string salt;
    try {
        salt = Pairing::deriveSalt(code, pairing_nonce, iterations);
    } catch (const Pairing::PairingError&) {
        throw Refusal::wrongPairing();
    }
    if (HandleKey::fingerprint(salt) != salt_fingerprint) throw Refusal::wrongPairing();
    return salt;
}

// Bundles made at different times share one name, so the name cannot tell them apart; generated_at
// can.
std::string HeadStartBundle::fileName(Date, const std::string&) {
    return std::string(airDropTitle) + "." + std::string(fileExtension);
}

}  // namespace plimsy
