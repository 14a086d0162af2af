// Why the phone's sync client, or a connection's readiness wait, gave up. The cases carry no
// words for the user; the caller words them.
#pragma once

#include <optional>
#include <string>

#include "people/base/errors.h"
#include "people/sync/sync_errors.h"

namespace plimsy {

class SyncClientFailure : public Error {
public:
    enum class Kind { notOnWiFi, noMacFound, cantReach, localNetworkDenied, refused, protocolError };

    static SyncClientFailure notOnWiFi() { return SyncClientFailure(Kind::notOnWiFi); }
    static SyncClientFailure noMacFound() { return SyncClientFailure(Kind::noMacFound); }
    static SyncClientFailure cantReach() { return SyncClientFailure(Kind::cantReach); }
    static SyncClientFailure localNetworkDenied() { return SyncClientFailure(Kind::localNetworkDenied); }
    static SyncClientFailure refused(SyncRefusal refusal);
    static SyncClientFailure protocolError(std::string text);

    Kind kind() const { return kind_; }
    const std::optional<SyncRefusal>& refusal() const { return refusal_; }
    // The text of protocolError; empty for the other cases.
    const std::string& detail() const { return detail_; }

    // The case with its payload: `cantReach`, `refused(busy)`, `protocolError("timedOut")`.
    std::string text() const;

    bool operator==(const SyncClientFailure& other) const {
        return kind_ == other.kind_ && refusal_ == other.refusal_ && detail_ == other.detail_;
    }

private:
    explicit SyncClientFailure(Kind kind, std::optional<SyncRefusal> refusal = std::nullopt,
                               std::string detail = {});

    Kind kind_;
    std::optional<SyncRefusal> refusal_;
    std::string detail_;
};

}  // namespace plimsy
