#include "local-sync/sync_error_text.h"

#include "local-sync/sync_client_failure.h"
#include "local-sync/sync_network_error.h"
#include "people/sync/sync_errors.h"
#include "people/sync/sync_pake.h"

namespace plimsy {

namespace {

std::string protocolText(const SyncProtocolError& error) {
    switch (error.kind()) {
        case SyncProtocolError::Kind::malformed:
            return "malformed(\"" + error.detail() + "\")";
        case SyncProtocolError::Kind::unexpected:
            return "unexpected(\"" + error.detail() + "\")";
        case SyncProtocolError::Kind::refused:
            return "refused(" + (error.refusal() ? error.refusal()->text() : std::string("noCode")) + ")";
        case SyncProtocolError::Kind::replayed:
            return "replayed";
        case SyncProtocolError::Kind::timedOut:
            return "timedOut";
        case SyncProtocolError::Kind::closed:
            return "closed";
    }
    return error.what();
}

std::string pakeText(const SyncPAKE::Failure& failure) {
    switch (failure.kind()) {
        case SyncPAKE::Failure::badCode:
            return "badCode";
        case SyncPAKE::Failure::badShare:
            return "badShare";
        case SyncPAKE::Failure::badSID:
            return "badSID";
        case SyncPAKE::Failure::wrongCode:
            return "wrongCode";
        case SyncPAKE::Failure::badSecrets:
            return "badSecrets";
    }
    return failure.what();
}

}  // namespace

std::string syncErrorText(const std::exception_ptr& error) {
    if (!error) return "";
    try {
        std::rethrow_exception(error);
    } catch (const SyncProtocolError& protocol) {
        return protocolText(protocol);
    } catch (const SyncPAKE::Failure& failure) {
        return pakeText(failure);
    } catch (const SyncClientFailure& failure) {
        return failure.text();
    } catch (const SyncHostCantRead& cantRead) {
        return "SyncHostCantRead(problem: " + std::string(rawValue(cantRead.problem())) + ")";
    } catch (const SyncNetworkError& network) {
        return std::string(caseName(network.kind())) + "(" + std::to_string(network.code()) +
               "): " + network.what();
    } catch (const std::exception& other) {
        return other.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace plimsy
