#include "people/sync/sync_wire.h"

#include <algorithm>
#include <array>
#include <limits>

#include "people/sync/sync_coding.h"

namespace plimsy {

using namespace synccoding;

namespace SyncWire {

std::string encode(const Json& value) {
    return json::encode(value);
}

Json parse(std::string_view body) {
    return parseBody(body);
}

Bytes framed(ByteView body) {
    if (body.size() > std::numeric_limits<std::uint32_t>::max())
        throw SyncProtocolError::malformed("frame length");
    auto n = static_cast<std::uint32_t>(body.size());
    Bytes out;
    out.reserve(4 + body.size());
    out.push_back(static_cast<std::uint8_t>(n >> 24));
    out.push_back(static_cast<std::uint8_t>(n >> 16));
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::optional<std::uint32_t> lengthOf(ByteView header, std::uint32_t limit) {
    if (header.size() != 4) return std::nullopt;
    std::uint32_t value = 0;
    for (std::uint8_t byte : header) value = value << 8 | byte;
    if (value > std::min(limit, maxFrameBytes)) return std::nullopt;
    return value;
}

}  // namespace SyncWire

namespace {

constexpr std::array<SyncFrame::Kind, 8> kFrameKinds{SyncFrame::Kind::pairStart,   SyncFrame::Kind::pairReply,
                                                     SyncFrame::Kind::pairConfirm, SyncFrame::Kind::pairDone,
                                                     SyncFrame::Kind::open,        SyncFrame::Kind::accept,
                                                     SyncFrame::Kind::refused,     SyncFrame::Kind::sealed};

void putBytes(Json& object, const char* key, const std::optional<Bytes>& bytes) {
    if (bytes) object[key] = base64(*bytes);
}

}  // namespace

std::string_view rawValue(SyncFrame::Kind kind) {
    switch (kind) {
        case SyncFrame::Kind::pairStart:
            return "pairStart";
        case SyncFrame::Kind::pairReply:
            return "pairReply";
        case SyncFrame::Kind::pairConfirm:
            return "pairConfirm";
        case SyncFrame::Kind::pairDone:
            return "pairDone";
        case SyncFrame::Kind::open:
            return "open";
        case SyncFrame::Kind::accept:
            return "accept";
        case SyncFrame::Kind::refused:
            return "refused";
        case SyncFrame::Kind::sealed:
            return "sealed";
    }
    return "sealed";
}

std::optional<SyncFrame::Kind> syncFrameKindFromRawValue(std::string_view raw) {
    for (SyncFrame::Kind kind : kFrameKinds)
        if (rawValue(kind) == raw) return kind;
    return std::nullopt;
}

void to_json(Json& json, const SyncFrame& frame) {
    json = Json::object();
    json["t"] = std::string(rawValue(frame.t));
    putOptional(json, "v", frame.v);
    putBytes(json, "sid", frame.sid);
    putBytes(json, "share", frame.share);
    putBytes(json, "tag", frame.tag);
    putBytes(json, "box", frame.box);
    putOptional(json, "pairingID", frame.pairingID);
    putBytes(json, "nonce", frame.nonce);
    putOptional(json, "refusal", frame.refusal);
    putOptional(json, "build", frame.build);
}

void from_json(const Json& json, SyncFrame& frame) {
    auto kind = syncFrameKindFromRawValue(requiredField(json, "t", asString));
    if (!kind) throw JsonError("json: unknown frame kind");
    SyncFrame out;
    out.t = *kind;
    out.v = optionalField(json, "v", asInt64);
    out.sid = optionalField(json, "sid", asBase64);
    out.share = optionalField(json, "share", asBase64);
    out.tag = optionalField(json, "tag", asBase64);
    out.box = optionalField(json, "box", asBase64);
    out.pairingID = optionalField(json, "pairingID", asString);
    out.nonce = optionalField(json, "nonce", asBase64);
    out.refusal = optionalField(json, "refusal", as<SyncRefusal>);
    out.build = optionalField(json, "build", asInt64);
    frame = std::move(out);
}

Bytes SyncFrame::encoded() const {
    return bytesOf(SyncWire::encode(Json(*this)));
}

SyncFrame SyncFrame::decode(ByteView body) {
    try {
        return as<SyncFrame>(
            parseBody(std::string_view(reinterpret_cast<const char*>(body.data()), body.size())));
    } catch (...) {
        // What exactly was wrong stays here: a peer learns nothing from it and the session ends.
        throw SyncProtocolError::malformed("frame");
    }
}

SyncFrame SyncFrame::refused(SyncRefusal refusal) {
    SyncFrame frame;
    frame.t = Kind::refused;
    frame.v = SyncWire::version;
    frame.refusal = refusal;
    return frame;
}

}  // namespace plimsy
