// An error the network reported for a connection, a listener or a browser, named by what it
// means rather than by the platform's number (a refused connection is ECONNREFUSED wherever
// it comes from). The system's error number is kept for the text.
#pragma once

#include <string>

#include "people/base/errors.h"

namespace plimsy {

class SyncNetworkError : public Error {
public:
    enum class Kind {
        connectionRefused,  // nothing listens at the peer's port
        accessDenied,       // the system would not let this process reach the network
        hostUnreachable,
        networkUnreachable,
        connectionReset,
        timedOut,   // the TCP connection attempt ran out of time
        cancelled,  // the operation ended because its connection was cancelled
        addressInUse,
        addressNotAvailable,
        serviceDiscovery,  // the service-discovery daemon reported a failure
        other,
    };

    SyncNetworkError(Kind kind, int code, const std::string& message);
    // The kind that means the same as this errno value; the text is the system's.
    static SyncNetworkError fromErrno(int code);
    static SyncNetworkError cancelled();

    Kind kind() const { return kind_; }
    // The system's number (errno, or the discovery daemon's code); 0 when none.
    int code() const { return code_; }

    bool operator==(const SyncNetworkError& other) const {
        return kind_ == other.kind_ && code_ == other.code_;
    }

private:
    Kind kind_;
    int code_;
};

std::string_view caseName(SyncNetworkError::Kind kind);

}  // namespace plimsy
