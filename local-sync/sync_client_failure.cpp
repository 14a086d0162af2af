/*
 * Builds the sync client's failures and their text. The case name from caseText is used twice: as
 * the message of the Error base, and as the start of text(), which adds a payload for refused and
 * protocolError.
 */
#include "local-sync/sync_client_failure.h"

namespace plimsy {

namespace {

std::string caseText(SyncClientFailure::Kind kind) {
    switch (kind) {
        case SyncClientFailure::Kind::notOnWiFi:
            return "notOnWiFi";
        case SyncClientFailure::Kind::noMacFound:
            return "noMacFound";
        case SyncClientFailure::Kind::cantReach:
            return "cantReach";
        case SyncClientFailure::Kind::localNetworkDenied:
            return "localNetworkDenied";
        case SyncClientFailure::Kind::refused:
            return "refused";
        case SyncClientFailure::Kind::protocolError:
            return "protocolError";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new case is not named here.
    return "cantReach";
}

}  // namespace

SyncClientFailure::SyncClientFailure(Kind kind, std::optional<SyncRefusal> refusal, std::string detail)
    : Error(caseText(kind)), kind_(kind), refusal_(refusal), detail_(std::move(detail)) {}

SyncClientFailure SyncClientFailure::refused(SyncRefusal refusal) {
    return SyncClientFailure(Kind::refused, refusal);
}

SyncClientFailure SyncClientFailure::protocolError(std::string text) {
    return SyncClientFailure(Kind::protocolError, std::nullopt, std::move(text));
}

std::string SyncClientFailure::text() const {
    std::string out = caseText(kind_);
    // A refusal that is missing leaves the bare word `refused`.
    if (kind_ == Kind::refused && refusal_) return out + "(" + refusal_->text() + ")";
    if (kind_ == Kind::protocolError) return out + "(\"" + detail_ + "\")";
    return out;
}

}  // namespace plimsy
