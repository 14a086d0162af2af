/*
 * Turns the four sync messages into JSON bytes and back. Each record has a form, a table that
 * pairs a JSON key with a member and the coding for its value, and that one table serves both
 * directions. A message going out passes from its variant case through to_json, which wraps the
 * record under its case name, to SyncWire::encode. A message coming in is parsed, its case name
 * picks the form, and the form builds the record. A new field needs a member and a form row, or it
 * never reaches the wire.
 */
#include "people/sync/sync_messages.h"

#include "people/sync/record_form.h"
#include "people/sync/sync_coding.h"
#include "people/sync/sync_errors.h"
#include "people/sync/sync_wire.h"

namespace plimsy {

using namespace synccoding;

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

// macMark comes first, contactKeysDigest sixth and epoch seventh; a std::string fits each of them,
// so a call with two of them swapped still compiles.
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
    // The parameter hides the member of the same name, hence `this->`. An empty list leaves the
    // member absent, which matters to equality: a present empty list and an absent one compare
    // unequal.
    if (labelsRemoved && !labelsRemoved->empty()) this->labelsRemoved = std::move(labelsRemoved);
}

// --- JSON of the records ----------------------------------------------------------------------

namespace {

using namespace recordform;

// A Coding holds two plain function pointers, so these two functions stand between it and the
// bundle's own json() and fromJson.
void writeBundle(Json& out, const HeadStartBundle& bundle) {
    out = bundle.json();
}

HeadStartBundle readBundle(const Json& value) {
    return HeadStartBundle::fromJson(value);
}

// The head start keeps its own reader: it checks the bundle as a whole, not field by field.
constexpr recordform::Coding<HeadStartBundle> bundleCoding{&writeBundle, &readBundle};

// All five members are plain bools, so a hello whose wants lack even one key fails to decode.
const Form<SyncWants> wantsForm{
    {"rows", &SyncWants::rows, flag},   {"threads", &SyncWants::threads, flag},
    {"stars", &SyncWants::stars, flag}, {"restore", &SyncWants::restore, flag},
    {"push", &SyncWants::push, flag},
};

// The member's type, not the row, makes a key optional: `text` codes macMark here as an optional
// string and in the delta as a required one. Rows follow the struct's order, while the wire sorts
// its keys. The rows from linkedIn down are fields the constructor does not take, so a sender sets
// them afterwards.
const Form<SyncHello> helloForm{
    {"v", &SyncHello::v, integer},
    {"macMark", &SyncHello::macMark, text},
    {"epoch", &SyncHello::epoch, text},
    {"seq", &SyncHello::seq, integer},
    {"contactKeysDigest", &SyncHello::contactKeysDigest, text},
    {"wants", &SyncHello::wants, coded<SyncWants>},
    {"sentAt", &SyncHello::sentAt, wireDate},
    {"linkedIn", &SyncHello::linkedIn, coded<SyncLinkedInHello>},
    {"unplaced", &SyncHello::unplaced, flag},
    {"reasons", &SyncHello::reasons, flag},
    {"context", &SyncHello::context, flag},
    {"linkedInSwitch", &SyncHello::linkedInSwitch, coded<LinkedInSwitchStamp>},
    {"reconnect", &SyncHello::reconnect, flag},
};

// stars is a plain vector, so having none is still written as an empty list. contactKeys is an
// optional vector, so absent and empty are two different values and both survive the trip.
const Form<SyncDelta> deltaForm{
    {"macMark", &SyncDelta::macMark, text},
    {"full", &SyncDelta::full, flag},
    {"bundle", &SyncDelta::bundle, bundleCoding},
    {"stars", &SyncDelta::stars, list<coded<SyncStar>>},
    {"contactKeys", &SyncDelta::contactKeys, list<text>},
    {"contactKeysDigest", &SyncDelta::contactKeysDigest, text},
    {"epoch", &SyncDelta::epoch, text},
    {"seq", &SyncDelta::seq, integer},
    {"mirrorCounts", &SyncDelta::mirrorCounts, coded<SyncCounts>},
    {"restore", &SyncDelta::restore, coded<SyncItems>},
    {"generatedAt", &SyncDelta::generatedAt, wireDate},
    {"threadsOnly", &SyncDelta::threadsOnly, flag},
    {"macChanges", &SyncDelta::macChanges, coded<SyncMacChanges>},
    {"linkedIn", &SyncDelta::linkedIn, coded<SyncLinkedInDelta>},
    {"linkedInSwitch", &SyncDelta::linkedInSwitch, coded<LinkedInSwitchStamp>},
    {"bookCounts", &SyncDelta::bookCounts, coded<BookCounts>},
    {"reconnect", &SyncDelta::reconnect, coded<SyncReconnectFromMac>},
};

// Reading fills the members through these pointers and not through the seven-field constructor's
// rule, so code that receives a push should treat an empty labelsRemoved like an absent one.
const Form<SyncPush> pushForm{
    {"epoch", &SyncPush::epoch, text},
    {"seq", &SyncPush::seq, integer},
    {"items", &SyncPush::items, coded<SyncItems>},
    {"removed", &SyncPush::removed, list<coded<SyncTombstone>>},
    {"counts", &SyncPush::counts, coded<SyncCounts>},
    {"labelsRemoved", &SyncPush::labelsRemoved, list<text>},
    {"held", &SyncPush::held, list<text>},
    {"sends", &SyncPush::sends, coded<SyncSends>},
    {"reconnect", &SyncPush::reconnect, coded<SyncReconnectFromPhone>},
};

// With every member optional, an ack with an empty payload is still a valid ack.
const Form<SyncAck> ackForm{
    {"macMark", &SyncAck::macMark, text},
    {"seq", &SyncAck::seq, integer},
    {"counts", &SyncAck::counts, coded<SyncCounts>},
    {"macChanges", &SyncAck::macChanges, coded<SyncMacChangesAck>},
};

}  // namespace

// These tie each form to the to_json and from_json declared in the header, which is also what
// coded<...> relies on for nested records.
PLIMSY_RECORD_JSON(SyncWants, wantsForm)
PLIMSY_RECORD_JSON(SyncHello, helloForm)
PLIMSY_RECORD_JSON(SyncDelta, deltaForm)
PLIMSY_RECORD_JSON(SyncPush, pushForm)
PLIMSY_RECORD_JSON(SyncAck, ackForm)

// --- The envelope -----------------------------------------------------------------------------

std::string_view caseName(SyncMessage::Kind kind) {
    // These names are the envelope's keys and must match the list in syncMessageFromJson, or a
    // message written here could not be read back.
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
    // Reached only by a value outside the enum.
    return "ack";
}

// The variant holds one case, so one of the four pointers is set and one writeCase runs. An ack
// comes out as {"ack":{"_0":{...}}}.
void to_json(Json& json, const SyncMessage& message) {
    std::string_view name = caseName(message.kind());
    if (const SyncHello* hello = message.hello()) recordform::writeCase(json, name, *hello, coded<SyncHello>);
    if (const SyncDelta* delta = message.delta()) recordform::writeCase(json, name, *delta, coded<SyncDelta>);
    if (const SyncPush* push = message.push()) recordform::writeCase(json, name, *push, coded<SyncPush>);
    if (const SyncAck* ack = message.ack()) recordform::writeCase(json, name, *ack, coded<SyncAck>);
}

SyncMessage syncMessageFromJson(const Json& json) {
    // In the order of SyncMessage::Kind.
    recordform::Case found = recordform::readCase(json, {"hello", "delta", "push", "ack"});
    // The index is the position in the list above: "push" is at 2, which is Kind::push, so
    // pushForm reads the payload. Reordering the enum, the variant or the list alone would send a
    // payload to the wrong form.
    switch (static_cast<SyncMessage::Kind>(found.index)) {
        case SyncMessage::Kind::hello:
            return helloForm.read(*found.payload);
        case SyncMessage::Kind::delta:
            return deltaForm.read(*found.payload);
        case SyncMessage::Kind::push:
            return pushForm.read(*found.payload);
        case SyncMessage::Kind::ack:
            return ackForm.read(*found.payload);
    }
    throw JsonError("json: unknown message");
}

// Json(*this) goes through the to_json above, so the envelope is already in place when the text is
// made.
Bytes SyncMessage::encoded() const {
    return bytesOf(SyncWire::encode(Json(*this)));
}

// The bytes are viewed as text without a copy, for the length of this call only. A syntax error,
// an unknown case and a bad nested field all leave here as the same error.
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
