/*
 * Gives the sync's failures their JSON and their message text. A refusal is written as an object
 * with one key, the case name, whose value is an object holding that case's payload, and is read
 * back by searching for the known names; a read problem travels inside it as a word. The two
 * exception classes build the message handed to Error from the same values and keep the value
 * itself, so callers can branch on it and not on the text. Decoders assign their target only after
 * every check has passed.
 */
#include "people/sync/sync_errors.h"

#include <array>

#include "people/sync/sync_coding.h"

namespace plimsy {

using namespace synccoding;

// Any problem but fullDiskAccess is written as "other", so a new enumerator needs a branch here
// and in the parser below.
std::string_view rawValue(SyncReadProblem problem) {
    return problem == SyncReadProblem::fullDiskAccess ? "fullDiskAccess" : "other";
}

std::optional<SyncReadProblem> syncReadProblemFromRawValue(std::string_view raw) {
    if (raw == "fullDiskAccess") return SyncReadProblem::fullDiskAccess;
    if (raw == "other") return SyncReadProblem::other;
    return std::nullopt;
}

void to_json(Json& json, SyncReadProblem problem) {
    json = std::string(rawValue(problem));
}

void from_json(const Json& json, SyncReadProblem& problem) {
    auto value = syncReadProblemFromRawValue(asString(json));
    if (!value) throw JsonError("json: unknown read problem");
    problem = *value;
}

namespace {

// The kinds whose names the decoder looks for. A kind left out here would still be written but
// could not be read back: no key would match and the count would stay 0.
constexpr std::array<SyncRefusal::Kind, 7> kRefusalKinds{
    SyncRefusal::Kind::noCode,         SyncRefusal::Kind::locked,  SyncRefusal::Kind::wrongCode,
    SyncRefusal::Kind::unknownPairing, SyncRefusal::Kind::version, SyncRefusal::Kind::busy,
    SyncRefusal::Kind::macCantRead};

}  // namespace

std::string_view caseName(SyncRefusal::Kind kind) {
    switch (kind) {
        case SyncRefusal::Kind::noCode:
            return "noCode";
        case SyncRefusal::Kind::locked:
            return "locked";
        case SyncRefusal::Kind::wrongCode:
            return "wrongCode";
        case SyncRefusal::Kind::unknownPairing:
            return "unknownPairing";
        case SyncRefusal::Kind::version:
            return "version";
        case SyncRefusal::Kind::busy:
            return "busy";
        case SyncRefusal::Kind::macCantRead:
            return "macCantRead";
    }
    return "noCode";
}

// number_ serves two cases, so the kind decides its label: the same 3 reads "triesLeft: 3" or
// "minimum: 3".
std::string SyncRefusal::text() const {
    std::string out(caseName(kind_));
    switch (kind_) {
        case Kind::wrongCode:
            return out + "(triesLeft: " + std::to_string(number_) + ")";
        case Kind::version:
            return out + "(minimum: " + std::to_string(number_) + ")";
        case Kind::macCantRead:
            return out + "(" + std::string(rawValue(problem_)) + ")";
        default:
            return out;
    }
}

// A refusal keeps its own coder: its cases carry payloads of different shapes (none, "triesLeft",
// "minimum", "_0"), which one field list does not describe.
void to_json(Json& json, const SyncRefusal& refusal) {
    // Cases without a payload still get an empty object, since the reader insists that the value
    // is an object: busy becomes {"busy":{}}.
    Json payload = Json::object();
    switch (refusal.kind()) {
        case SyncRefusal::Kind::wrongCode:
            payload["triesLeft"] = refusal.triesLeft();
            break;
        case SyncRefusal::Kind::version:
            payload["minimum"] = refusal.minimum();
            break;
        case SyncRefusal::Kind::macCantRead:
            payload["_0"] = refusal.problem();
            break;
        default:
            break;
    }
    json = Json::object();
    json[std::string(caseName(refusal.kind()))] = std::move(payload);
}

void from_json(const Json& json, SyncRefusal& refusal) {
    requireObject(json);
    const Json* payload = nullptr;
    SyncRefusal::Kind kind = SyncRefusal::Kind::noCode;
    int found = 0;
    // The loop goes through all the kinds and does not stop at the first hit, so an object naming
    // two cases, such as {"busy":{},"locked":{}}, counts 2 and is rejected; {} counts 0.
    for (SyncRefusal::Kind candidate : kRefusalKinds) {
        if (const Json* value = member(json, std::string(caseName(candidate)).c_str())) {
            payload = value;
            kind = candidate;
            ++found;
        }
    }
    if (found != 1) throw JsonError("Invalid number of keys found, expected one.");
    // Exactly one hit means payload was set, so it can be dereferenced from here on.
    requireObject(*payload);
    switch (kind) {
        case SyncRefusal::Kind::noCode:
            refusal = SyncRefusal::noCode();
            break;
        case SyncRefusal::Kind::locked:
            refusal = SyncRefusal::locked();
            break;
        case SyncRefusal::Kind::wrongCode:
            refusal = SyncRefusal::wrongCode(requiredField(*payload, "triesLeft", asInt64));
            break;
        case SyncRefusal::Kind::unknownPairing:
            refusal = SyncRefusal::unknownPairing();
            break;
        case SyncRefusal::Kind::version:
            refusal = SyncRefusal::version(requiredField(*payload, "minimum", asInt64));
            break;
        case SyncRefusal::Kind::busy:
            refusal = SyncRefusal::busy();
            break;
        case SyncRefusal::Kind::macCantRead:
            refusal = SyncRefusal::macCantRead(as<SyncReadProblem>(requiredMember(*payload, "_0")));
            break;
    }
}

SyncHostCantRead::SyncHostCantRead(SyncReadProblem problem)
    : Error(problem == SyncReadProblem::fullDiskAccess ? "mac cannot read: full disk access"
                                                       : "mac cannot read: other"),
      problem_(problem) {}

namespace {

std::string describe(SyncProtocolError::Kind kind, const std::string& detail) {
    switch (kind) {
        case SyncProtocolError::Kind::malformed:
            return "malformed " + detail;
        case SyncProtocolError::Kind::unexpected:
            return "unexpected " + detail;
        case SyncProtocolError::Kind::refused:
            return "refused";
        case SyncProtocolError::Kind::replayed:
            return "replayed";
        case SyncProtocolError::Kind::timedOut:
            return "timed out";
        case SyncProtocolError::Kind::closed:
            return "closed";
    }
    return "sync protocol error";
}

}  // namespace

// Error is built before the members, so describe reads detail while it still holds its text; the
// move into detail_ comes after. malformed("frame length") gives the message "malformed frame
// length".
SyncProtocolError::SyncProtocolError(Kind kind, std::string detail)
    : Error(describe(kind, detail)), kind_(kind), detail_(std::move(detail)) {}

// detail_ stays empty here; the reason is in refusal_ and in the message, as in "refused:
// wrongCode(triesLeft: 3)".
SyncProtocolError::SyncProtocolError(SyncRefusal refusal)
    : Error("refused: " + refusal.text()), kind_(Kind::refused), refusal_(refusal) {}

}  // namespace plimsy
