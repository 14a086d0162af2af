// What can go wrong in a Wi-Fi sync: the refusal the Mac sends in a `refused` frame, the
// protocol error every decoder, channel and session throws, and the Mac's read problem.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "people/base/errors.h"

namespace plimsy {

// Why the Mac could not read its local data.
enum class SyncReadProblem { fullDiskAccess, other };

std::string_view rawValue(SyncReadProblem problem);
std::optional<SyncReadProblem> syncReadProblemFromRawValue(std::string_view raw);

void to_json(nlohmann::json& json, SyncReadProblem problem);
void from_json(const nlohmann::json& json, SyncReadProblem& problem);

// The reason in a `refused` frame. The only one of these types that travels on the wire:
// {"noCode":{}}, {"wrongCode":{"triesLeft":3}}, {"version":{"minimum":1}},
// {"macCantRead":{"_0":"fullDiskAccess"}}.
class SyncRefusal {
public:
    enum class Kind { noCode, locked, wrongCode, unknownPairing, version, busy, macCantRead };

    // noCode, so that decoders can fill a value in place.
    SyncRefusal() : SyncRefusal(Kind::noCode) {}

    static SyncRefusal noCode() { return SyncRefusal(Kind::noCode); }
    static SyncRefusal locked() { return SyncRefusal(Kind::locked); }
    static SyncRefusal wrongCode(std::int64_t triesLeft) { return SyncRefusal(Kind::wrongCode, triesLeft); }
    static SyncRefusal unknownPairing() { return SyncRefusal(Kind::unknownPairing); }
    static SyncRefusal version(std::int64_t minimum) { return SyncRefusal(Kind::version, minimum); }
    static SyncRefusal busy() { return SyncRefusal(Kind::busy); }
    static SyncRefusal macCantRead(SyncReadProblem problem) {
        return SyncRefusal(Kind::macCantRead, 0, problem);
    }

    Kind kind() const { return kind_; }
    // The payload of wrongCode; 0 for every other case.
    std::int64_t triesLeft() const { return kind_ == Kind::wrongCode ? number_ : 0; }
    // The payload of version; 0 for every other case.
    std::int64_t minimum() const { return kind_ == Kind::version ? number_ : 0; }
    // The payload of macCantRead; `other` for every other case.
    SyncReadProblem problem() const { return problem_; }

    // The case name, with a labelled payload in parentheses: "busy", "wrongCode(triesLeft: 3)",
    // "version(minimum: 1)", "macCantRead(fullDiskAccess)".
    std::string text() const;

    bool operator==(const SyncRefusal&) const = default;

private:
    explicit SyncRefusal(Kind kind, std::int64_t number = 0, SyncReadProblem problem = SyncReadProblem::other)
        : kind_(kind), number_(number), problem_(problem) {}

    Kind kind_;
    std::int64_t number_;
    SyncReadProblem problem_;
};

std::string_view caseName(SyncRefusal::Kind kind);

// Decoding counts only the seven case names among the keys and needs exactly one; its value
// must be an object. Throws json::JsonError otherwise.
void to_json(nlohmann::json& json, const SyncRefusal& refusal);
void from_json(const nlohmann::json& json, SyncRefusal& refusal);

// Thrown by the Mac's host store when it cannot answer a hello from its local data.
class SyncHostCantRead : public Error {
public:
    explicit SyncHostCantRead(SyncReadProblem problem);
    SyncReadProblem problem() const { return problem_; }
    bool operator==(const SyncHostCantRead& other) const { return problem_ == other.problem_; }

private:
    SyncReadProblem problem_;
};

// The error that ends a sync session. `malformed` and `unexpected` name what was bad or what
// was expected ("frame", "frame length", "first frame", "push or ack").
class SyncProtocolError : public Error {
public:
    enum class Kind { malformed, unexpected, refused, replayed, timedOut, closed };

    static SyncProtocolError malformed(std::string what) {
        return SyncProtocolError(Kind::malformed, std::move(what));
    }
    static SyncProtocolError unexpected(std::string what) {
        return SyncProtocolError(Kind::unexpected, std::move(what));
    }
    static SyncProtocolError refused(SyncRefusal refusal) { return SyncProtocolError(refusal); }
    static SyncProtocolError replayed() { return SyncProtocolError(Kind::replayed, {}); }
    static SyncProtocolError timedOut() { return SyncProtocolError(Kind::timedOut, {}); }
    static SyncProtocolError closed() { return SyncProtocolError(Kind::closed, {}); }

    Kind kind() const { return kind_; }
    // The text of malformed and unexpected; empty for the other cases.
    const std::string& detail() const { return detail_; }
    // The refusal of `refused`; absent for the other cases.
    const std::optional<SyncRefusal>& refusal() const { return refusal_; }

    bool operator==(const SyncProtocolError& other) const {
        return kind_ == other.kind_ && detail_ == other.detail_ && refusal_ == other.refusal_;
    }

private:
    SyncProtocolError(Kind kind, std::string detail);
    explicit SyncProtocolError(SyncRefusal refusal);

    Kind kind_;
    std::string detail_;
    std::optional<SyncRefusal> refusal_;
};

}  // namespace plimsy
