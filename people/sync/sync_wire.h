// The wire of the Wi-Fi sync: protocol versions, the service type, the frame prefix and its
// size limit, the JSON settings of every body, and the outer frame record.
//
// On the stream a frame is a 4-byte big-endian body length followed by the body, the UTF-8
// JSON of one SyncFrame. Wire JSON is compact, keys sorted at every level, slashes unescaped,
// dates in milliseconds since 1970, bytes as standard Base64, absent optionals left out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "people/base/bytes.h"
#include "people/sync/sync_errors.h"

namespace plimsy {

namespace SyncWire {

// The protocol version this build speaks.
inline constexpr std::int64_t version = 7;
// The lowest version the Mac serves; a lower `v` in a first frame is refused.
inline constexpr std::int64_t minVersion = 1;
// From this phone version on, a failed local read is answered with macCantRead.
inline constexpr std::int64_t macCantReadVersion = 2;
// From this hello version on, the delta carries the Mac's queued edits.
inline constexpr std::int64_t macPlacingVersion = 3;
// From this Mac version on, the phone pushes crews and labels.
inline constexpr std::int64_t macLabelsVersion = 3;
// From this version on, the hello carries the edit requests (unplaced, reasons, context).
inline constexpr std::int64_t macEditsVersion = 4;
// From this Mac version on, the phone pushes full names.
inline constexpr std::int64_t macFullNamesVersion = 5;
// From this version on, open and accept frames carry the sender's build.
inline constexpr std::int64_t senderBuildVersion = 6;
// From this version on, the hello and the delta carry their LinkedIn parts.
inline constexpr std::int64_t linkedInVersion = 7;

inline constexpr std::string_view serviceType = "_plimsy-hs._tcp";
// The largest frame body a receiver accepts (64 MiB).
inline constexpr std::uint32_t maxFrameBytes = 67'108'864;
// The largest body a receiver accepts before the sealed channel is open (64 KiB): pairing
// frames, open, accept and refusals are a few hundred bytes; only sealed frames grow large.
inline constexpr std::uint32_t maxClearFrameBytes = 65'536;

// The compact wire text of a JSON value (sorted keys, "/" as it is).
std::string encode(const nlohmann::json& value);
// Parses a wire body, in time linear in its length. Nesting deeper than 64 levels, a body
// above 64 MiB, bad UTF-8 and bad JSON throw json::JsonError.
nlohmann::json parse(std::string_view body);

// The 4-byte big-endian length of `body`, then `body`. The size limit is the caller's to keep;
// a body that does not fit the 32-bit prefix throws SyncProtocolError malformed "frame length".
Bytes framed(ByteView body);
// The body length a 4-byte prefix announces; nothing for a header of another size or a
// length above `limit` (maxFrameBytes, or maxClearFrameBytes before the channel is sealed).
std::optional<std::uint32_t> lengthOf(ByteView header, std::uint32_t limit = maxFrameBytes);

}  // namespace SyncWire

// The outer record of every frame. `t` is always there; every other field is optional.
struct SyncFrame {
    enum class Kind { pairStart, pairReply, pairConfirm, pairDone, open, accept, refused, sealed };

    Kind t = Kind::pairStart;
    std::optional<std::int64_t> v;
    std::optional<Bytes> sid;
    std::optional<Bytes> share;
    std::optional<Bytes> tag;
    std::optional<Bytes> box;
    std::optional<std::string> pairingID;
    std::optional<Bytes> nonce;
    std::optional<SyncRefusal> refusal;
    std::optional<std::int64_t> build;

    // The frame's JSON body.
    Bytes encoded() const;
    // Reads a body; any failure throws SyncProtocolError malformed "frame", as does a body of
    // more than 256 values (counted before parsing). Unknown keys are ignored; byte fields of any
    // length are taken (the sessions check their lengths).
    static SyncFrame decode(ByteView body);
    // A `refused` frame with v = SyncWire::version and the refusal.
    static SyncFrame refused(SyncRefusal refusal);

    bool operator==(const SyncFrame&) const = default;
};

std::string_view rawValue(SyncFrame::Kind kind);

void to_json(nlohmann::json& json, const SyncFrame& frame);
void from_json(const nlohmann::json& json, SyncFrame& frame);

}  // namespace plimsy
