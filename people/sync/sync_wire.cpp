#include "people/sync/sync_wire.h"

#include <algorithm>
#include <array>
#include <limits>

#include "people/sync/record_form.h"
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

namespace {

// Byte fields of any length are taken; the sessions check their lengths.
const recordform::Form<SyncFrame> frameForm{
    {"t", &SyncFrame::t, recordform::enumeration<kFrameKinds>},
    {"v", &SyncFrame::v, recordform::integer},
    {"sid", &SyncFrame::sid, recordform::base64},
    {"share", &SyncFrame::share, recordform::base64},
    {"tag", &SyncFrame::tag, recordform::base64},
    {"box", &SyncFrame::box, recordform::base64},
    {"pairingID", &SyncFrame::pairingID, recordform::text},
    {"nonce", &SyncFrame::nonce, recordform::base64},
    {"refusal", &SyncFrame::refusal, recordform::coded<SyncRefusal>},
    {"build", &SyncFrame::build, recordform::integer},
};

// Every frame is a handful of keys, the refusal a few values deep: a body of more values than
// this is no frame, and is refused before the parser builds any of them.
constexpr std::size_t kMostFrameValues = 256;

// The values of a JSON text, counted by the commas and openings outside its strings; stops
// counting past `most`.
std::size_t valuesIn(std::string_view text, std::size_t most) {
    std::size_t values = 1;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && values <= most; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[' || c == ',') {
            ++values;
        }
    }
    return values;
}

}  // namespace

PLIMSY_RECORD_JSON(SyncFrame, frameForm)

Bytes SyncFrame::encoded() const {
    return bytesOf(SyncWire::encode(Json(*this)));
}

SyncFrame SyncFrame::decode(ByteView body) {
    const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
    if (valuesIn(text, kMostFrameValues) > kMostFrameValues) throw SyncProtocolError::malformed("frame");
    try {
        return frameForm.decode(text);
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
