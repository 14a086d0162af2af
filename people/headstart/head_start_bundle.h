// The head-start bundle: what the Mac read from the local Messages, call-history and address-book
// databases, one row of contact signals per salted handle key, the group threads with salted
// member keys and the most active unsaved numbers. No name, message text or saved number or
// address is ever in it.
//
// Its JSON uses snake_case keys (the field names below) and keeps times as texts, also inside a
// sync delta: instants as ISO 8601 internet date-time without fractions in the writer's zone,
// days as "yyyy-MM-dd". Some absent optionals are written as null, others left out (see fields).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "people/base/date.h"
#include "people/base/errors.h"
#include "people/base/json.h"
#include "people/headstart/pairing.h"

namespace plimsy {

struct HeadStartBundle {
    // The field `format` takes one of these; formats 1 and 2 are read.
    static constexpr std::int64_t currentFormat = 2;  // threads required, unsaved numbers allowed
    static constexpr std::int64_t plainFormat = 1;    // no threads, no unsaved numbers
    static constexpr std::int64_t minFormat = 1;
    static constexpr std::int64_t maxFormat = 2;

    static constexpr std::string_view typeIdentifier = "app.plimsy.orbit-signals";
    static constexpr std::string_view fileExtension = "plimsysignals";
    static constexpr std::string_view mimeType = "application/vnd.plimsy.orbit-signals";
    static constexpr std::string_view airDropTitle = "Tap Plimsy below to update your message data";

    // Every check on a bundle or its sealed wrapper fails with this. It carries no words for the
    // user; the phone words it.
    class Refusal : public Error {
    public:
        enum class Kind { unsupportedFormat, malformed, unreadable, wrongPairing, sealBroken };

        static Refusal unsupportedFormat(std::int64_t format);
        static Refusal malformed(std::string detail);
        static Refusal unreadable();
        static Refusal wrongPairing();
        static Refusal sealBroken();

        Kind kind() const { return kind_; }
        std::int64_t format() const { return format_; }        // unsupportedFormat only
        const std::string& detail() const { return detail_; }  // malformed only

        bool operator==(const Refusal& other) const {
            return kind_ == other.kind_ && format_ == other.format_ && detail_ == other.detail_;
        }

    private:
        Refusal(Kind kind, std::int64_t format, std::string detail);
        Kind kind_;
        std::int64_t format_;
        std::string detail_;
    };

    struct Sources {
        bool messages = false;
        bool calls = false;
        bool contacts = false;
        bool operator==(const Sources&) const = default;
    };

    // One handle's signals. Counts are totals, never increments.
    struct Row {
        std::string h;
        std::int64_t calls = 0;
        std::int64_t calls_out = 0;
        std::int64_t msgs = 0;
        std::int64_t msgs_me = 0;
        std::int64_t msgs_90d = 0;
        std::int64_t group_chats = 0;
        std::optional<std::string> last_at;      // day; written as null when absent
        std::optional<std::string> created_at;   // day; left out when absent
        std::optional<std::string> last_msg_at;  // day; left out when absent

        bool operator==(const Row&) const = default;

        json::Json json() const;
        // Throws Refusal unreadable when a required field is missing or of the wrong type.
        static Row fromJson(const json::Json& value);
    };

    struct Thread {
        static constexpr std::size_t maxNameLength = 256;  // Unicode scalars

        std::string id;
        std::optional<std::string> name;  // written as null when absent
        std::vector<std::string> members;
        std::optional<std::string> last_at;  // instant; written as null when absent
        std::int64_t msgs_90d = 0;
        bool pinned = false;

        bool operator==(const Thread&) const = default;
        std::optional<Date> lastAt() const;
    };

    struct Unsaved {
        static constexpr std::size_t maxCount = 50;

        std::string number;  // in the clear: optional "+", then 7 to 15 ASCII digits
        std::string h;
        std::int64_t msgs = 0;
        std::int64_t msgs_90d = 0;
        std::vector<std::string> threads;
        std::optional<std::string> last_at;  // day; written as null when absent

        bool operator==(const Unsaved&) const = default;
        // 00:00 UTC of the last_at day; nothing when absent or not a day.
        std::optional<Date> lastAt() const;
        static bool isNumber(std::string_view text);
        bool keyMatches(std::string_view salt) const;
    };

    std::int64_t format = plainFormat;
    std::string pairing_nonce;
    std::string salt_fingerprint;
    std::string generated_at;
    std::optional<std::string> since;  // written as null when absent (a full bundle)
    Sources sources;
    std::vector<Row> rows;
    std::optional<std::vector<std::vector<std::string>>> rank_check_top150;  // left out when absent
    std::optional<std::vector<Thread>> threads;                              // left out when absent
    std::optional<std::vector<Unsaved>> unsaved;                             // left out when absent

    HeadStartBundle() = default;
    // Renders the instants in the zone (empty: the current zone) and sets `format` to 2 when
    // threads are given, else 1. Does not validate.
    HeadStartBundle(std::string pairingNonce, std::string saltFingerprint, Date generatedAt,
                    std::optional<Date> since, Sources sources, std::vector<Row> rows,
                    std::optional<std::vector<std::vector<std::string>>> rankCheckTop150,
                    std::optional<std::vector<Thread>> threads, std::optional<std::vector<Unsaved>> unsaved,
                    const std::string& timeZone = {});

    bool operator==(const HeadStartBundle&) const = default;

    // An instant as ISO 8601 internet date-time in the zone (empty: the current zone).
    static std::string timestamp(Date date, const std::string& timeZone = {});
    // Reads an instant with a zone (fractions allowed), or a 19-character one without a zone in
    // the current zone; nothing otherwise.
    static std::optional<Date> date(std::string_view text);

    // Throws the Refusal of the first rule broken.
    void validate() const;
    // Compact JSON with sorted keys; validates first.
    std::string encoded() const;
    // The JSON value without validating (for carrying the bundle inside another document).
    json::Json json() const;
    // A validated bundle, or the Refusal.
    static HeadStartBundle decode(std::string_view data);
    static HeadStartBundle fromJson(const json::Json& value);
    // The integer "format" of a JSON object; nothing otherwise.
    static std::optional<std::int64_t> probeFormat(std::string_view data);

    // The pairing salt from a head-start code and this bundle's nonce; throws wrongPairing when it
    // cannot be derived or does not match the fingerprint. Slow (see pairing.h).
    std::string verify(std::string_view code, std::uint32_t iterations = Pairing::kdfIterations) const;

    // Always the AirDrop title, a dot and the extension; the arguments do not enter the name.
    static std::string fileName(Date generatedAt = {}, const std::string& timeZone = {});

    bool isDelta() const { return since.has_value(); }
    std::optional<Date> generatedAt() const { return date(generated_at); }
    std::optional<Date> sinceDate() const;

    // The bytes of a head-start file: a format-1 bundle plain, any other sealed under the salt
    // with a fresh random nonce.
    std::string fileBytes(std::string_view salt) const;
    // Reads a sealed or plain head-start file with a pairing code; the bundle and its salt.
    // Slow (see pairing.h).
    static std::pair<HeadStartBundle, std::string> read(std::string_view data, std::string_view code,
                                                        std::uint32_t iterations = Pairing::kdfIterations);
};

}  // namespace plimsy
