/*
 * Supplies the key for salting, either from a secret store or from bytes given at construction.
 * Both stores pass their bytes through keyOf, so a wrong length fails the same way in each.
 */
#include "people/handles/salt_key_store.h"

#include <algorithm>
#include <mutex>

#include "people/base/crypto.h"

namespace plimsy {

namespace {

LocalSaltKey keyOf(ByteView data) {
    // Must come before the copy, which would write past the array if the data were longer and
    // leave key bytes unset if it were shorter.
    if (data.size() != LocalSaltKey().size()) throw SaltKeyError::badLength(data.size());
    LocalSaltKey key;
    std::copy(data.begin(), data.end(), key.begin());
    return key;
}

}  // namespace

SaltKeyError SaltKeyError::keychain(std::int32_t status, const std::string& detail) {
    std::string message = "salt key: keychain status " + std::to_string(status);
    if (!detail.empty()) message += " (" + detail + ")";
    return SaltKeyError(Kind::keychain, status, message);
}

SaltKeyError SaltKeyError::badLength(std::size_t count) {
    return SaltKeyError(Kind::badLength, static_cast<std::int64_t>(count),
                        "salt key: bad length " + std::to_string(count));
}

KeychainSaltKeyStore::KeychainSaltKeyStore(std::shared_ptr<SecretStore> secrets, std::string service,
                                           std::string account)
    : secrets_(std::move(secrets)), service_(std::move(service)), account_(std::move(account)) {}

LocalSaltKey KeychainSaltKeyStore::loadOrCreateKey() {
    // Look-up and creation run as one step per process, so two callers never store two keys.
    static std::mutex creation;
    // The mutex is shared by all instances, so calls for different services or accounts also wait
    // for one another.
    std::lock_guard lock(creation);
    try {
        if (std::optional<Bytes> stored = secrets_->load(service_, account_)) return keyOf(*stored);
        Bytes fresh = randomBytes(LocalSaltKey().size());
        // Saved before it is returned: if this throws, no caller is left holding a key that later
        // calls could not load.
        secrets_->save(service_, account_, fresh);
        return keyOf(fresh);
    } catch (const SecretStoreError& error) {
        throw SaltKeyError::keychain(error.code(), error.what());
    }
}

LocalSaltKey InMemorySaltKeyStore::loadOrCreateKey() {
    return keyOf(keyData_);
}

}  // namespace plimsy
