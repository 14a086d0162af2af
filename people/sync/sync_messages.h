// The messages of a sync, each sealed into the box of a `sealed` frame: the phone's hello, the
// Mac's delta, the phone's push and the ack that serves both directions, in one envelope.
//
// JSON keys equal the field names, sorted; dates in milliseconds since 1970; absent optional
// fields are left out. A reader fails on a missing required field or a field of the wrong type
// at any depth; an optional field reads as absent when its key is missing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/bytes.h"
#include "people/base/date.h"
#include "people/headstart/head_start_bundle.h"
#include "people/linkedin/linkedin_switch.h"
#include "people/sync/book_counts.h"
#include "people/sync/records/sync_mac_changes.h"
#include "people/sync/records/sync_phone_records.h"
#include "people/sync/sync_linkedin_messages.h"
#include "people/sync/sync_reconnect.h"

namespace plimsy {

// What the phone asks of the Mac; all five are required.
struct SyncWants {
    bool rows = false;
    bool threads = false;
    bool stars = false;
    bool restore = false;
    bool push = false;

    // The app's request: everything but a restore, and it will push.
    static SyncWants app() { return {true, true, true, false, true}; }
    // A share sheet's request: threads and stars only.
    static SyncWants shareSheet() { return {false, true, true, false, false}; }

    bool operator==(const SyncWants&) const = default;
};

// Phone to Mac, the first sealed message. `v`, `wants` and `sentAt` are required.
struct SyncHello {
    std::int64_t v = 0;
    std::optional<std::string> macMark;
    std::optional<std::string> epoch;
    std::optional<std::int64_t> seq;
    std::optional<std::string> contactKeysDigest;
    SyncWants wants;
    Date sentAt;
    std::optional<SyncLinkedInHello> linkedIn;
    std::optional<bool> unplaced;
    std::optional<bool> reasons;
    std::optional<bool> context;
    std::optional<LinkedInSwitchStamp> linkedInSwitch;
    std::optional<bool> reconnect;

    SyncHello() = default;
    // The capability flags, the LinkedIn part and the switch start absent.
    SyncHello(std::int64_t v, std::optional<std::string> macMark, std::optional<std::string> epoch,
              std::optional<std::int64_t> seq, std::optional<std::string> contactKeysDigest, SyncWants wants,
              Date sentAt);

    bool operator==(const SyncHello&) const = default;
};

// Mac to phone, the answer to a hello. Required: macMark, full, stars, epoch, mirrorCounts,
// generatedAt and threadsOnly.
struct SyncDelta {
    std::string macMark;
    bool full = false;
    std::optional<HeadStartBundle> bundle;
    std::vector<SyncStar> stars;
    std::optional<std::vector<std::string>> contactKeys;
    std::optional<std::string> contactKeysDigest;
    std::string epoch;
    std::optional<std::int64_t> seq;
    SyncCounts mirrorCounts;
    std::optional<SyncItems> restore;
    Date generatedAt;
    bool threadsOnly = false;
    std::optional<SyncMacChanges> macChanges;
    std::optional<SyncLinkedInDelta> linkedIn;
    std::optional<LinkedInSwitchStamp> linkedInSwitch;
    std::optional<BookCounts> bookCounts;
    std::optional<SyncReconnectFromMac> reconnect;

    SyncDelta() = default;
    // threadsOnly starts false; the Mac's edits, the LinkedIn parts, the book counts and the
    // reconnect part start absent.
    SyncDelta(std::string macMark, bool full, std::optional<HeadStartBundle> bundle,
              std::vector<SyncStar> stars, std::optional<std::vector<std::string>> contactKeys,
              std::optional<std::string> contactKeysDigest, std::string epoch,
              std::optional<std::int64_t> seq, SyncCounts mirrorCounts, std::optional<SyncItems> restore,
              Date generatedAt);

    bool operator==(const SyncDelta&) const = default;
};

// Phone to Mac, its records after a delta. Required: epoch, seq, items, removed, counts.
struct SyncPush {
    std::string epoch;
    std::int64_t seq = 0;
    SyncItems items;
    std::vector<SyncTombstone> removed;
    SyncCounts counts;
    std::optional<std::vector<std::string>> labelsRemoved;  // never an empty list from the constructor
    std::optional<std::vector<std::string>> held;
    std::optional<SyncSends> sends;
    std::optional<SyncReconnectFromPhone> reconnect;

    SyncPush() = default;
    // An empty labelsRemoved is stored as absent; held, sends and reconnect start absent.
    SyncPush(std::string epoch, std::int64_t seq, SyncItems items, std::vector<SyncTombstone> removed,
             SyncCounts counts, std::optional<std::vector<std::string>> labelsRemoved = std::nullopt);

    bool operator==(const SyncPush&) const = default;
};

// Both directions: the phone's ack names the delta's mark and its answer to the Mac's edits;
// the Mac's ack names the merged push's seq and the mirror's counts. Every field is optional.
struct SyncAck {
    std::optional<std::string> macMark;
    std::optional<std::int64_t> seq;
    std::optional<SyncCounts> counts;
    std::optional<SyncMacChangesAck> macChanges;

    bool operator==(const SyncAck&) const = default;
};

// The envelope: {"hello":{"_0":{...}}}, and likewise "delta", "push", "ack".
class SyncMessage {
public:
    enum class Kind { hello, delta, push, ack };

    SyncMessage(SyncHello hello) : payload_(std::move(hello)) {}
    SyncMessage(SyncDelta delta) : payload_(std::move(delta)) {}
    SyncMessage(SyncPush push) : payload_(std::move(push)) {}
    SyncMessage(SyncAck ack) : payload_(std::move(ack)) {}

    Kind kind() const { return static_cast<Kind>(payload_.index()); }
    // The payload of that case, or nullptr for another case.
    const SyncHello* hello() const { return std::get_if<SyncHello>(&payload_); }
    const SyncDelta* delta() const { return std::get_if<SyncDelta>(&payload_); }
    const SyncPush* push() const { return std::get_if<SyncPush>(&payload_); }
    const SyncAck* ack() const { return std::get_if<SyncAck>(&payload_); }

    // The wire JSON that the sealed channel seals.
    Bytes encoded() const;
    // Reads opened bytes; any failure at any depth throws SyncProtocolError malformed "message".
    static SyncMessage decode(ByteView bytes);

    bool operator==(const SyncMessage&) const = default;

private:
    std::variant<SyncHello, SyncDelta, SyncPush, SyncAck> payload_;
};

std::string_view caseName(SyncMessage::Kind kind);

void to_json(nlohmann::json& json, const SyncWants& wants);
void from_json(const nlohmann::json& json, SyncWants& wants);
void to_json(nlohmann::json& json, const SyncHello& hello);
void from_json(const nlohmann::json& json, SyncHello& hello);
void to_json(nlohmann::json& json, const SyncDelta& delta);
void from_json(const nlohmann::json& json, SyncDelta& delta);
void to_json(nlohmann::json& json, const SyncPush& push);
void from_json(const nlohmann::json& json, SyncPush& push);
void to_json(nlohmann::json& json, const SyncAck& ack);
void from_json(const nlohmann::json& json, SyncAck& ack);
// Decoding counts only the four case names among the keys and needs exactly one.
void to_json(nlohmann::json& json, const SyncMessage& message);
SyncMessage syncMessageFromJson(const nlohmann::json& json);

}  // namespace plimsy
