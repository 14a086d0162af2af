// Where the local salter's key is kept: created once on this device and kept in its secret
// store, or given outright for tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "people/base/bytes.h"
#include "people/base/errors.h"
#include "people/base/secret_store.h"
#include "people/handles/local_salter.h"

namespace plimsy {

// Why a salt key could not be had. Two errors are equal when their kind and payload are.
class SaltKeyError : public Error {
public:
    enum class Kind {
        keychain,   // a secret-store call failed; payload: its status code
        badLength,  // the stored key material is not 32 bytes; payload: the byte count found
    };

    static SaltKeyError keychain(std::int32_t status, const std::string& detail = {});
    static SaltKeyError badLength(std::size_t count);

    Kind kind() const { return kind_; }
    std::int64_t payload() const { return payload_; }

    friend bool operator==(const SaltKeyError& a, const SaltKeyError& b) {
        return a.kind_ == b.kind_ && a.payload_ == b.payload_;
    }

private:
    SaltKeyError(Kind kind, std::int64_t payload, const std::string& message)
        : Error(message), kind_(kind), payload_(payload) {}

    Kind kind_;
    std::int64_t payload_;
};

class SaltKeyStore {
public:
    virtual ~SaltKeyStore() = default;
    // The key; throws SaltKeyError.
    virtual LocalSaltKey loadOrCreateKey() = 0;
};

// Keeps the key as one item of a secret store under the given service and account (there
// are no defaults). The first call on a device makes a random key and stores it; later calls
// return it. Stored material of another length fails with badLength and is left untouched.
// Blocks as long as the secret store does. Callers in this process that create the key at once
// end with the same key; the secret store offers no add-if-absent, so two processes racing
// on the very first creation cannot be reconciled.
class KeychainSaltKeyStore : public SaltKeyStore {
public:
    KeychainSaltKeyStore(std::shared_ptr<SecretStore> secrets, std::string service, std::string account);

    LocalSaltKey loadOrCreateKey() override;

    const std::string& service() const { return service_; }
    const std::string& account() const { return account_; }

private:
    std::shared_ptr<SecretStore> secrets_;
    std::string service_;
    std::string account_;
};

// Returns the key held in keyData on every call when it is exactly 32 bytes; never creates one.
class InMemorySaltKeyStore : public SaltKeyStore {
public:
    explicit InMemorySaltKeyStore(Bytes keyData) : keyData_(std::move(keyData)) {}

    LocalSaltKey loadOrCreateKey() override;

private:
    Bytes keyData_;
};

}  // namespace plimsy
