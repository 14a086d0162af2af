// The older head-start file ("plimsy-signals/0"): plain JSON whose handle keys were made with
// the 20-character head-start code itself as the salt. Nothing writes it any more; the phone
// still reads it. Also the one row form into which legacy and bundle rows are turned before
// they are joined to people.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/base/date.h"
#include "people/handles/normalized_handle.h"
#include "people/headstart/head_start_bundle.h"

namespace plimsy {

struct HeadStartFile {
    static constexpr std::string_view schemaTag = "plimsy-signals/0";

    struct Row {
        std::string h;
        std::int64_t calls = 0;  // missing or null reads as 0
        std::optional<std::int64_t> calls_out;
        std::int64_t msgs = 0;  // missing or null reads as 0
        std::optional<std::int64_t> msgs_me;
        std::int64_t group_chats = 0;  // missing or null reads as 0
        std::optional<std::string> last_at;
        std::optional<std::string> created_at;
        std::optional<std::int64_t> msgs_90d;

        bool operator==(const Row&) const = default;
    };

    std::string schema;
    std::string salt_fingerprint;
    std::vector<Row> rows;
    std::optional<std::string> generated_at;

    bool operator==(const HeadStartFile&) const = default;

    // Throws json::JsonError when the bytes are not such a file, OrbitError::badHeadStartFile with
    // "schema " and the schema found when the schema is not schemaTag. No other rule: keys of any form,
    // negative counts and repeats pass.
    static HeadStartFile decode(std::string_view data);

    // True when at least one row carries msgs_90d.
    bool isWindowed() const;
    // The first 19 characters of generated_at read as "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-ddTHH:mm" or
    // "yyyy-MM-dd" in the current zone; a zone or fraction after them is never read.
    std::optional<Date> generatedAt() const;
};

// The legacy key scheme: the HandleKey functions with the head-start code as the salt.
namespace HeadStartScheme {

std::optional<std::string> normalize(std::string_view raw);
// The key of a handle text as given (not normalised).
std::string salted(std::string_view code, std::string_view handle);
// The key of a handle's normalised value; nothing when it has no keying form.
std::optional<std::string> key(std::string_view code, const NormalizedHandle& handle);
std::string fingerprint(std::string_view code);

}  // namespace HeadStartScheme

// One head-start row as the join uses it.
struct HeadStartJoinRow {
    std::string h;
    std::int64_t calls = 0;
    std::int64_t callsOut = 0;
    std::int64_t msgs = 0;
    std::int64_t msgsFromMe = 0;
    std::optional<std::int64_t> msgs90d;
    std::int64_t groupChats = 0;
    std::optional<std::string> lastAt;
    std::optional<std::string> createdAt;
    std::optional<std::string> lastMsgAt;

    HeadStartJoinRow() = default;
    HeadStartJoinRow(std::string h, std::int64_t calls, std::int64_t callsOut, std::int64_t msgs,
                     std::int64_t msgsFromMe, std::optional<std::int64_t> msgs90d, std::int64_t groupChats,
                     std::optional<std::string> lastAt, std::optional<std::string> createdAt,
                     std::optional<std::string> lastMsgAt);
    // Absent calls_out and msgs_me become 0; msgs_90d is carried over; no last-message day.
    explicit HeadStartJoinRow(const HeadStartFile::Row& row);
    // msgs90d is always present.
    explicit HeadStartJoinRow(const HeadStartBundle::Row& row);

    bool operator==(const HeadStartJoinRow&) const = default;
};

}  // namespace plimsy

template <>
struct std::hash<plimsy::HeadStartJoinRow> {
    std::size_t operator()(const plimsy::HeadStartJoinRow& row) const noexcept;
};
