#include "people/headstart/head_start_file.h"

#include "people/base/unicode.h"
#include "people/handles/handle_key.h"
#include "people/headstart/head_start_json.h"
#include "people/repository/orbit_error.h"

namespace plimsy {

using headstart::Json;

namespace {

std::int64_t countOrZero(const Json& object, const char* key) {
    return headstart::optionalInt(object, key).value_or(0);
}

HeadStartFile::Row legacyRowFrom(const Json& value) {
    HeadStartFile::Row row;
    row.h = headstart::requiredString(value, "h");
    row.calls = countOrZero(value, "calls");
    row.calls_out = headstart::optionalInt(value, "calls_out");
    row.msgs = countOrZero(value, "msgs");
    row.msgs_me = headstart::optionalInt(value, "msgs_me");
    row.group_chats = countOrZero(value, "group_chats");
    row.last_at = headstart::optionalString(value, "last_at");
    row.created_at = headstart::optionalString(value, "created_at");
    row.msgs_90d = headstart::optionalInt(value, "msgs_90d");
    return row;
}

bool realDay(int year, int month, int day) {
    return month >= 1 && month <= 12 && day >= 1 && day <= headstart::daysInMonth(year, month);
}

// One of the three fixed patterns, matching the whole text.
std::optional<CivilDateTime> legacyCivil(std::string_view text) {
    int year, month, day, hour = 0, minute = 0, second = 0;
    if (!headstart::fixedDigits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' ||
        !headstart::fixedDigits(text, 5, 2, month) || text[7] != '-' ||
        !headstart::fixedDigits(text, 8, 2, day) || !realDay(year, month, day))
        return std::nullopt;
    if (text.size() != 10) {
        if (text.size() != 16 && text.size() != 19) return std::nullopt;
        if (text[10] != 'T' || !headstart::fixedDigits(text, 11, 2, hour) || text[13] != ':' ||
            !headstart::fixedDigits(text, 14, 2, minute) || hour > 23 || minute > 59)
            return std::nullopt;
        if (text.size() == 19 &&
            (text[16] != ':' || !headstart::fixedDigits(text, 17, 2, second) || second > 59))
            return std::nullopt;
    }
    return CivilDateTime{CivilDate{year, month, day}, hour, minute, second};
}

}  // namespace

HeadStartFile HeadStartFile::decode(std::string_view data) {
    Json value = json::decode(data);
    HeadStartFile file;
    file.schema = headstart::requiredString(value, "schema");
    file.salt_fingerprint = headstart::requiredString(value, "salt_fingerprint");
    const Json& rows = headstart::requiredMember(value, "rows");
    if (!rows.is_array()) throw json::JsonError("json: bad value for rows");
    for (const Json& row : rows) file.rows.push_back(legacyRowFrom(row));
    file.generated_at = headstart::optionalString(value, "generated_at");
    if (file.schema != schemaTag) throw OrbitError::badHeadStartFile("schema " + file.schema);
    return file;
}

bool HeadStartFile::isWindowed() const {
    for (const Row& row : rows) {
        if (row.msgs_90d) return true;
    }
    return false;
}

std::optional<Date> HeadStartFile::generatedAt() const {
    if (!generated_at) return std::nullopt;
    std::string prefix;
    std::size_t count = 0;
    for (const std::string& character : unicode::graphemes(*generated_at)) {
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

HeadStartJoinRow::HeadStartJoinRow(const HeadStartFile::Row& row)
    : HeadStartJoinRow(row.h, row.calls, row.calls_out.value_or(0), row.msgs, row.msgs_me.value_or(0),
                       row.msgs_90d, row.group_chats, row.last_at, row.created_at, std::nullopt) {}

HeadStartJoinRow::HeadStartJoinRow(const HeadStartBundle::Row& row)
    : HeadStartJoinRow(row.h, row.calls, row.calls_out, row.msgs, row.msgs_me, row.msgs_90d, row.group_chats,
                       row.last_at, row.created_at, row.last_msg_at) {}

}  // namespace plimsy

std::size_t std::hash<plimsy::HeadStartJoinRow>::operator()(
    const plimsy::HeadStartJoinRow& row) const noexcept {
    std::size_t seed = 0;
    auto mix = [&seed](std::size_t value) {
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    auto mixOptionalText = [&](const std::optional<std::string>& text) {
        mix(text ? 1 : 0);
        if (text) mix(std::hash<std::string>{}(*text));
    };
    mix(std::hash<std::string>{}(row.h));
    for (std::int64_t count : {row.calls, row.callsOut, row.msgs, row.msgsFromMe})
        mix(std::hash<std::int64_t>{}(count));
    mix(row.msgs90d ? 1 : 0);
    if (row.msgs90d) mix(std::hash<std::int64_t>{}(*row.msgs90d));
    mix(std::hash<std::int64_t>{}(row.groupChats));
    mixOptionalText(row.lastAt);
    mixOptionalText(row.createdAt);
    mixOptionalText(row.lastMsgAt);
    return seed;
}
