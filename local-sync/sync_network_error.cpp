/*
 * Turns errno values into errors with a named kind, so callers can branch on meaning while the
 * number stays available. The usual path is fromErrno, which takes the system's text, maps the
 * number through kindOf and hands both to the constructor. Nothing here yields the
 * serviceDiscovery kind from an errno value; such an error has to come through the constructor.
 * Nothing is shared between calls.
 */
#include "local-sync/sync_network_error.h"

#include <cctype>
#include <cerrno>
#include <cstring>

namespace plimsy {

namespace {

// Several numbers can share a kind, yet equality also compares the code: errors made from
// ECONNRESET and EPIPE are both connectionReset but not equal. An unlisted number becomes other
// and keeps its code.
SyncNetworkError::Kind kindOf(int code) {
    switch (code) {
        case ECONNREFUSED:
            return SyncNetworkError::Kind::connectionRefused;
        case EACCES:
        case EPERM:
            return SyncNetworkError::Kind::accessDenied;
        case EHOSTUNREACH:
        case EHOSTDOWN:
            return SyncNetworkError::Kind::hostUnreachable;
        case ENETUNREACH:
        case ENETDOWN:
            return SyncNetworkError::Kind::networkUnreachable;
        case ECONNRESET:
        case ECONNABORTED:
        case EPIPE:
            return SyncNetworkError::Kind::connectionReset;
        case ETIMEDOUT:
            return SyncNetworkError::Kind::timedOut;
        case ECANCELED:
            return SyncNetworkError::Kind::cancelled;
        case EADDRINUSE:
            return SyncNetworkError::Kind::addressInUse;
        case EADDRNOTAVAIL:
            return SyncNetworkError::Kind::addressNotAvailable;
        default:
            return SyncNetworkError::Kind::other;
    }
}

}  // namespace

std::string_view caseName(SyncNetworkError::Kind kind) {
    switch (kind) {
        case SyncNetworkError::Kind::connectionRefused:
            return "connectionRefused";
        case SyncNetworkError::Kind::accessDenied:
            return "accessDenied";
        case SyncNetworkError::Kind::hostUnreachable:
            return "hostUnreachable";
        case SyncNetworkError::Kind::networkUnreachable:
            return "networkUnreachable";
        case SyncNetworkError::Kind::connectionReset:
            return "connectionReset";
        case SyncNetworkError::Kind::timedOut:
            return "timedOut";
        case SyncNetworkError::Kind::cancelled:
            return "cancelled";
        case SyncNetworkError::Kind::addressInUse:
            return "addressInUse";
        case SyncNetworkError::Kind::addressNotAvailable:
            return "addressNotAvailable";
        case SyncNetworkError::Kind::serviceDiscovery:
            return "serviceDiscovery";
        case SyncNetworkError::Kind::other:
            return "other";
    }
    // Reached only when the value matches no enumerator, for instance after a cast from an
    // integer.
    return "other";
}

SyncNetworkError::SyncNetworkError(Kind kind, int code, const std::string& message)
    : Error(message), kind_(kind), code_(code) {}

SyncNetworkError SyncNetworkError::fromErrno(int code) {
    std::string text = std::strerror(code);
    // The unsigned char cast matters because tolower is undefined for negative char values.
    // "Connection refused" becomes "connection refused".
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return SyncNetworkError(kindOf(code), code, text);
}

SyncNetworkError SyncNetworkError::cancelled() {
    return fromErrno(ECANCELED);
}

}  // namespace plimsy
