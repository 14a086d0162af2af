#include "people/sync/sync_messages.h"

#include <array>

#include "people/sync/sync_coding.h"
#include "people/sync/sync_errors.h"
#include "people/sync/sync_wire.h"

namespace plimsy {

using namespace synccoding;

namespace {

HeadStartBundle asBundle(const Json& value) {
    return HeadStartBundle::fromJson(value);
}

}  // namespace

SyncHello::SyncHello(std::int64_t v, std::optional<std::string> macMark, std::optional<std::string> epoch,
                     std::optional<std::int64_t> seq, std::optional<std::string> contactKeysDigest,
                     SyncWants wants, Date sentAt)
    : v(v),
      macMark(std::move(macMark)),
      epoch(std::move(epoch)),
      seq(seq),
      contactKeysDigest(std::move(contactKeysDigest)),
      wants(wants),
      sentAt(sentAt) {}

SyncDelta::SyncDelta(std::string macMark, bool full, std::optional<HeadStartBundle> bundle,
                     std::vector<SyncStar> stars, std::optional<std::vector<std::string>> contactKeys,
                     std::optional<std::string> contactKeysDigest, std::string epoch,
                     std::optional<std::int64_t> seq, SyncCounts mirrorCounts,
                     std::optional<SyncItems> restore, Date generatedAt)
    : macMark(std::move(macMark)),
      full(full),
      bundle(std::move(bundle)),
      stars(std::move(stars)),
      contactKeys(std::move(contactKeys)),
      contactKeysDigest(std::move(contactKeysDigest)),
      epoch(std::move(epoch)),
      seq(seq),
      mirrorCounts(mirrorCounts),
      restore(std::move(restore)),
      generatedAt(generatedAt) {}

SyncPush::SyncPush(std::string epoch, std::int64_t seq, SyncItems items, std::vector<SyncTombstone> removed,
                   SyncCounts counts, std::optional<std::vector<std::string>> labelsRemoved)
    : epoch(std::move(epoch)),
      seq(seq),
      items(std::move(items)),
      removed(std::move(removed)),
      counts(counts) {
    if (labelsRemoved && !labelsRemoved->empty()) this->labelsRemoved = std::move(labelsRemoved);
}

// --- JSON of the records ----------------------------------------------------------------------

void to_json(Json& json, const SyncWants& wants) {
    json = Json{{"rows", wants.rows},
                {"threads", wants.threads},
                {"stars", wants.stars},
                {"restore", wants.restore},
                {"push", wants.push}};
}

void from_json(const Json& json, SyncWants& wants) {
    wants.rows = requiredField(json, "rows", asBool);
    wants.threads = requiredField(json, "threads", asBool);
    wants.stars = requiredField(json, "stars", asBool);
    wants.restore = requiredField(json, "restore", asBool);
    wants.push = requiredField(json, "push", asBool);
}

void to_json(Json& json, const SyncHello& hello) {
    json = Json{{"v", hello.v}, {"wants", hello.wants}, {"sentAt", json::wireDate(hello.sentAt)}};
    putOptional(json, "macMark", hello.macMark);
    putOptional(json, "epoch", hello.epoch);
    putOptional(json, "seq", hello.seq);
    putOptional(json, "contactKeysDigest", hello.contactKeysDigest);
    putOptional(json, "linkedIn", hello.linkedIn);
    putOptional(json, "unplaced", hello.unplaced);
    putOptional(json, "reasons", hello.reasons);
    putOptional(json, "context", hello.context);
    putOptional(json, "linkedInSwitch", hello.linkedInSwitch);
    putOptional(json, "reconnect", hello.reconnect);
}

void from_json(const Json& json, SyncHello& hello) {
    SyncHello out;
    out.v = requiredField(json, "v", asInt64);
    out.macMark = optionalField(json, "macMark", asText);
    out.epoch = optionalField(json, "epoch", asText);
    out.seq = optionalField(json, "seq", asInt64);
    out.contactKeysDigest = optionalField(json, "contactKeysDigest", asText);
    out.wants = requiredField(json, "wants", as<SyncWants>);
    out.sentAt = requiredField(json, "sentAt", asWireDate);
    out.linkedIn = optionalField(json, "linkedIn", as<SyncLinkedInHello>);
    out.unplaced = optionalField(json, "unplaced", asBool);
    out.reasons = optionalField(json, "reasons", asBool);
    out.context = optionalField(json, "context", asBool);
    out.linkedInSwitch = optionalField(json, "linkedInSwitch", as<LinkedInSwitchStamp>);
    out.reconnect = optionalField(json, "reconnect", asBool);
    hello = std::move(out);
}

void to_json(Json& json, const SyncDelta& delta) {
    json = Json{{"macMark", delta.macMark},           {"full", delta.full},
                {"stars", array(delta.stars)},        {"epoch", delta.epoch},
                {"mirrorCounts", delta.mirrorCounts}, {"generatedAt", json::wireDate(delta.generatedAt)},
                {"threadsOnly", delta.threadsOnly}};
    if (delta.bundle) json["bundle"] = delta.bundle->json();
    putList(json, "contactKeys", delta.contactKeys);
    putOptional(json, "contactKeysDigest", delta.contactKeysDigest);
    putOptional(json, "seq", delta.seq);
    putOptional(json, "restore", delta.restore);
    putOptional(json, "macChanges", delta.macChanges);
    putOptional(json, "linkedIn", delta.linkedIn);
    putOptional(json, "linkedInSwitch", delta.linkedInSwitch);
    putOptional(json, "bookCounts", delta.bookCounts);
    putOptional(json, "reconnect", delta.reconnect);
}

void from_json(const Json& json, SyncDelta& delta) {
    SyncDelta out;
    out.macMark = requiredField(json, "macMark", asText);
    out.full = requiredField(json, "full", asBool);
    out.bundle = optionalField(json, "bundle", asBundle);
    out.stars = requiredField(json, "stars", asList<SyncStar>);
    out.contactKeys = optionalField(json, "contactKeys", asTexts);
    out.contactKeysDigest = optionalField(json, "contactKeysDigest", asText);
    out.epoch = requiredField(json, "epoch", asText);
    out.seq = optionalField(json, "seq", asInt64);
    out.mirrorCounts = requiredField(json, "mirrorCounts", as<SyncCounts>);
    out.restore = optionalField(json, "restore", as<SyncItems>);
    out.generatedAt = requiredField(json, "generatedAt", asWireDate);
    out.threadsOnly = requiredField(json, "threadsOnly", asBool);
    out.macChanges = optionalField(json, "macChanges", as<SyncMacChanges>);
    out.linkedIn = optionalField(json, "linkedIn", as<SyncLinkedInDelta>);
    out.linkedInSwitch = optionalField(json, "linkedInSwitch", as<LinkedInSwitchStamp>);
    out.bookCounts = optionalField(json, "bookCounts", as<BookCounts>);
    out.reconnect = optionalField(json, "reconnect", as<SyncReconnectFromMac>);
    delta = std::move(out);
}

void to_json(Json& json, const SyncPush& push) {
    json = Json{{"epoch", push.epoch},
                {"seq", push.seq},
                {"items", push.items},
                {"removed", array(push.removed)},
                {"counts", push.counts}};
    putList(json, "labelsRemoved", push.labelsRemoved);
    putList(json, "held", push.held);
    putOptional(json, "sends", push.sends);
    putOptional(json, "reconnect", push.reconnect);
}

void from_json(const Json& json, SyncPush& push) {
    SyncPush out;
    out.epoch = requiredField(json, "epoch", asText);
    out.seq = requiredField(json, "seq", asInt64);
    out.items = requiredField(json, "items", as<SyncItems>);
    out.removed = requiredField(json, "removed", asList<SyncTombstone>);
    out.counts = requiredField(json, "counts", as<SyncCounts>);
    out.labelsRemoved = optionalField(json, "labelsRemoved", asTexts);
    out.held = optionalField(json, "held", asTexts);
    out.sends = optionalField(json, "sends", as<SyncSends>);
    out.reconnect = optionalField(json, "reconnect", as<SyncReconnectFromPhone>);
    push = std::move(out);
}

void to_json(Json& json, const SyncAck& ack) {
    json = Json::object();
    putOptional(json, "macMark", ack.macMark);
    putOptional(json, "seq", ack.seq);
    putOptional(json, "counts", ack.counts);
    putOptional(json, "macChanges", ack.macChanges);
}

void from_json(const Json& json, SyncAck& ack) {
    SyncAck out;
    out.macMark = optionalField(json, "macMark", asText);
    out.seq = optionalField(json, "seq", asInt64);
    out.counts = optionalField(json, "counts", as<SyncCounts>);
    out.macChanges = optionalField(json, "macChanges", as<SyncMacChangesAck>);
    ack = std::move(out);
}

// --- The envelope -----------------------------------------------------------------------------

namespace {

constexpr std::array<SyncMessage::Kind, 4> kMessageKinds{SyncMessage::Kind::hello, SyncMessage::Kind::delta,
                                                         SyncMessage::Kind::push, SyncMessage::Kind::ack};

}  // namespace

std::string_view caseName(SyncMessage::Kind kind) {
    switch (kind) {
        case SyncMessage::Kind::hello:
            return "hello";
        case SyncMessage::Kind::delta:
            return "delta";
        case SyncMessage::Kind::push:
            return "push";
        case SyncMessage::Kind::ack:
            return "ack";
    }
    return "ack";
}

void to_json(Json& json, const SyncMessage& message) {
    Json payload;
    if (const SyncHello* hello = message.hello()) payload = *hello;
    if (const SyncDelta* delta = message.delta()) payload = *delta;
    if (const SyncPush* push = message.push()) payload = *push;
    if (const SyncAck* ack = message.ack()) payload = *ack;
    json = Json::object();
    json[std::string(caseName(message.kind()))] = Json{{"_0", std::move(payload)}};
}

SyncMessage syncMessageFromJson(const Json& json) {
    requireObject(json);
    const Json* body = nullptr;
    SyncMessage::Kind kind = SyncMessage::Kind::ack;
    int found = 0;
    for (SyncMessage::Kind candidate : kMessageKinds) {
        if (const Json* value = member(json, std::string(caseName(candidate)).c_str())) {
            body = value;
            kind = candidate;
            ++found;
        }
    }
    if (found != 1) throw JsonError("Invalid number of keys found, expected one.");
    const Json& payload = requiredMember(requireObject(*body), "_0");
    switch (kind) {
        case SyncMessage::Kind::hello:
            return as<SyncHello>(payload);
        case SyncMessage::Kind::delta:
            return as<SyncDelta>(payload);
        case SyncMessage::Kind::push:
            return as<SyncPush>(payload);
        case SyncMessage::Kind::ack:
            return as<SyncAck>(payload);
    }
    throw JsonError("json: unknown message");
}

Bytes SyncMessage::encoded() const {
    return bytesOf(SyncWire::encode(Json(*this)));
}

SyncMessage SyncMessage::decode(ByteView bytes) {
    try {
        return syncMessageFromJson(
            parseBody(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    } catch (...) {
        // The cause stays here: the session ends on any unreadable message.
        throw SyncProtocolError::malformed("message");
    }
}

}  // namespace plimsy
