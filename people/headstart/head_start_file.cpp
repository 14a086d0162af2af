/*
 * Turns the bytes of a legacy file into typed rows, and reduces legacy and bundle rows alike to
 * HeadStartJoinRow for the join. Decoding runs the JSON parser, then the two forms below, and
 * compares the schema tag last. Dates stay as text in the decoded struct and are interpreted on
 * demand by generatedAt. The HeadStartScheme functions forward to HandleKey, so the legacy scheme
 * differs only in what is passed as the salt.
 */
#include "people/headstart/head_start_file.h"

#include "people/base/unicode.h"
#include "people/handles/handle_key.h"
#include "people/headstart/head_start_json.h"
#include "people/repository/orbit_error.h"
#include "people/sync/record_form.h"

namespace plimsy {

namespace {

using namespace recordform;

// Read only: the legacy file is never written any more.
const recordform::Form<HeadStartFile::Row> legacyRowForm{
    {"h", &HeadStartFile::Row::h, text},
    {"calls", &HeadStartFile::Row::calls, integer, WhenMissing::readsAsDefault},
    {"calls_out", &HeadStartFile::Row::calls_out, integer},
    {"msgs", &HeadStartFile::Row::msgs, integer, WhenMissing::readsAsDefault},
    {"msgs_me", &HeadStartFile::Row::msgs_me, integer},
    {"group_chats", &HeadStartFile::Row::group_chats, integer, WhenMissing::readsAsDefault},
    {"last_at", &HeadStartFile::Row::last_at, text},
    {"created_at", &HeadStartFile::Row::created_at, text},
    {"msgs_90d", &HeadStartFile::Row::msgs_90d, integer},
};

// Any text passes as the schema here; decode compares it with schemaTag afterwards, which lets its
// error quote the schema that was found.
const recordform::Form<HeadStartFile> legacyFileForm{
    {"schema", &HeadStartFile::schema, text},
    {"salt_fingerprint", &HeadStartFile::salt_fingerprint, text},
    {"rows", &HeadStartFile::rows, list<nested<legacyRowForm>>},
    {"generated_at", &HeadStartFile::generated_at, text},
};

// The month test must stay ahead of daysInMonth, which indexes a twelve-entry table without
// checking. 2023-02-29 fails because that month has 28 days; 2024-02-29 passes.
bool realDay(int year, int month, int day) {
    return month >= 1 && month <= 12 && day >= 1 && day <= headstart::daysInMonth(year, month);
}

// One of the three fixed patterns, matching the whole text.
std::optional<CivilDateTime> legacyCivil(std::string_view text) {
    // The time parts start at 0, so a bare date means midnight. The date parts have no value until
    // fixedDigits succeeds; the || chain below stops at the first failure, so realDay never reads
    // an unset one.
    int year, month, day, hour = 0, minute = 0, second = 0;
    // The order guards the indexing: the size test for 10 comes before text[4] and text[7] are
    // read.
    if (!headstart::fixedDigits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' ||
        !headstart::fixedDigits(text, 5, 2, month) || text[7] != '-' ||
        !headstart::fixedDigits(text, 8, 2, day) || !realDay(year, month, day))
        return std::nullopt;
    if (text.size() != 10) {
        // 16 bytes end at the minutes ("2024-03-05T07:30"), 19 at the seconds. No other length
        // beyond 10 matches, so the reads up to text[15] below stay in range.
        if (text.size() != 16 && text.size() != 19) return std::nullopt;
        if (text[10] != 'T' || !headstart::fixedDigits(text, 11, 2, hour) || text[13] != ':' ||
            !headstart::fixedDigits(text, 14, 2, minute) || hour > 23 || minute > 59)
            return std::nullopt;
        // Seconds stop at 59, so a leap second such as 23:59:60 yields nothing.
        if (text.size() == 19 &&
            (text[16] != ':' || !headstart::fixedDigits(text, 17, 2, second) || second > 59))
            return std::nullopt;
    }
    return CivilDateTime{CivilDate{year, month, day}, hour, minute, second};
}

}  // namespace

HeadStartFile HeadStartFile::decode(std::string_view data) {
    HeadStartFile file = legacyFileForm.read(json::decode(data));
    // Checked after the form has read the file, so bytes of another shape fail with a JSON error
    // before their schema is compared.
    if (file.schema != schemaTag) throw OrbitError::badHeadStartFile("schema " + file.schema);
    return file;
}

bool HeadStartFile::isWindowed() const {
    for (const Row& row : rows) {
        // Tests presence, not value: a msgs_90d of 0 still makes the file windowed.
        if (row.msgs_90d) return true;
    }
    return false;
}

std::optional<Date> HeadStartFile::generatedAt() const {
    if (!generated_at) return std::nullopt;
    std::string prefix;
    std::size_t count = 0;
    for (const std::string& character : unicode::graphemes(*generated_at)) {
        // Stops at the twentieth character, so "2024-03-05T07:30:15.250Z" is cut to
        // "2024-03-05T07:30:15". A shorter text is kept whole: "2024-03-05T07:30Z" has 17
        // characters, which legacyCivil turns down.
        if (count++ == 19) break;
        prefix += character;
    }
    std::optional<CivilDateTime> civil = legacyCivil(prefix);
    if (!civil) return std::nullopt;
    return dateFromCivil(*civil, "");
}

namespace HeadStartScheme {

std::optional<std::string> normalize(std::string_view raw) {
    return HandleKey::normalize(raw);
}

std::string salted(std::string_view code, std::string_view handle) {
    return HandleKey::key(code, handle);
}

std::optional<std::string> key(std::string_view code, const NormalizedHandle& handle) {
    return HandleKey::key(code, handle);
}

std::string fingerprint(std::string_view code) {
    return HandleKey::fingerprint(code);
}

}  // namespace HeadStartScheme

// Both converting constructors end up here. Several neighbouring parameters share the type
// std::int64_t or std::optional<std::string>, so the compiler won't notice two swapped arguments;
// keep the order in step with the callers.
HeadStartJoinRow::HeadStartJoinRow(std::string h, std::int64_t calls, std::int64_t callsOut,
                                   std::int64_t msgs, std::int64_t msgsFromMe,
                                   std::optional<std::int64_t> msgs90d, std::int64_t groupChats,
                                   std::optional<std::string> lastAt, std::optional<std::string> createdAt,
                                   std::optional<std::string> lastMsgAt)
    : h(std::move(h)),
      calls(calls),
      callsOut(callsOut),
      msgs(msgs),
      msgsFromMe(msgsFromMe),
      msgs90d(msgs90d),
      groupChats(groupChats),
      lastAt(std::move(lastAt)),
      createdAt(std::move(createdAt)),
      lastMsgAt(std::move(lastMsgAt)) {}

// With no last-message day to offer, a legacy row with msgs of 1 or more makes the join clear
// macLastMsgAt for its person.
HeadStartJoinRow::HeadStartJoinRow(const HeadStartFile::Row& row)
    : HeadStartJoinRow(row.h, row.calls, row.calls_out.value_or(0), row.msgs, row.msgs_me.value_or(0),
                       row.msgs_90d, row.group_chats, row.last_at, row.created_at, std::nullopt) {}

HeadStartJoinRow::HeadStartJoinRow(const HeadStartBundle::Row& row)
    : HeadStartJoinRow(row.h, row.calls, row.calls_out, row.msgs, row.msgs_me, row.msgs_90d, row.group_chats,
                       row.last_at, row.created_at, row.last_msg_at) {}

}  // namespace plimsy

// Feeds in the same ten fields that the defaulted operator== compares. Equal rows must hash
// equally, so a field left out of the comparison has to leave here too, and a new field should be
// added to both.
std::size_t std::hash<plimsy::HeadStartJoinRow>::operator()(
    const plimsy::HeadStartJoinRow& row) const noexcept {
    std::size_t seed = 0;
    auto mix = [&seed](std::size_t value) {
        // The shifted seed makes the result depend on order, so swapping the values of calls and
        // msgs normally gives another hash.
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    auto mixOptionalText = [&](const std::optional<std::string>& text) {
        // The presence mark goes in first, so an absent text and a present one feed different
        // sequences.
        mix(text ? 1 : 0);
        if (text) mix(std::hash<std::string>{}(*text));
    };
    mix(std::hash<std::string>{}(row.h));
    for (std::int64_t count : {row.calls, row.callsOut, row.msgs, row.msgsFromMe})
        mix(std::hash<std::int64_t>{}(count));
    // The same mark separates an absent msgs90d from a present 0, which operator== also treats as
    // different.
    mix(row.msgs90d ? 1 : 0);
    if (row.msgs90d) mix(std::hash<std::int64_t>{}(*row.msgs90d));
    mix(std::hash<std::int64_t>{}(row.groupChats));
    mixOptionalText(row.lastAt);
    mixOptionalText(row.createdAt);
    mixOptionalText(row.lastMsgAt);
    return seed;
}
