// Where the Wi-Fi pairing's secrets live: an item of the desktop's secret service, or memory
// only for runs that must leave no trace. Never in the state folder.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "people/base/bytes.h"
#include "people/base/errors.h"
#include "people/sync/sync_secrets.h"
#include "signals/synchost/keyring_item.h"
#include "signals/synchost/mac_sync_status.h"

namespace plimsy {

class SecretStore;
class SecretStoreError;

// What a keyring's error says it was: locked (an unlock not given), no answer, or a refusal.
MacKeyringAnswer keyringAnswerOf(const SecretStoreError& error);

// Clearing did not take: the old secrets can still be loaded, so the phone's keys stay valid.
class SyncSecretsClearError : public Error {
public:
    // `refusal`: the keyring's own words for why, when it gave them ("secret store: …").
    // `answer`: a locked keyring, one that did not answer, or (the default) a refusal.
    explicit SyncSecretsClearError(std::string refusal = {},
                                   MacKeyringAnswer answer = MacKeyringAnswer::refused)
        : Error("could not forget the pairing"), refusal_(std::move(refusal)), answer_(answer) {}
    const std::string& refusal() const { return refusal_; }
    MacKeyringAnswer answer() const { return answer_; }

private:
    std::string refusal_;
    MacKeyringAnswer answer_;
};

// The keyring holds data for the secrets that is not their form: no secrets can be read from
// it, now or later, until a new pairing replaces it.
class SyncSecretsDamagedError : public Error {
public:
    SyncSecretsDamagedError() : Error("the pairing's keys in the keyring are damaged") {}
};

class SyncSecretsStore {
public:
    virtual ~SyncSecretsStore() = default;
    // The stored secrets; nothing when none are stored (or they were cleared). Never asks the
    // user. Throws SecretStoreLockedError when they are there but the keyring is locked,
    // SecretStoreNoAnswerError when it does not answer and SecretStoreError when it refuses: none
    // of them means "not paired". Throws SyncSecretsDamagedError when what is stored is not the
    // secrets' form or they are not valid.
    virtual std::optional<SyncSecrets> load() = 0;
    // Throws when the secrets could not be stored.
    virtual void save(const SyncSecrets& secrets) = 0;
    // Forgets the secrets. Throws SyncSecretsClearError when a later load() would still give
    // them, so callers never claim the pairing is gone while the phone's keys still work.
    virtual void clear() = 0;
    // Asks the user to unlock the keyring, waiting as the keyring does (bounded by its Cancel and
    // the quit); throws SecretStoreLockedError when it stays locked. A memory store never is.
    virtual void unlock() {}
};

using MemorySyncSecretsStore = MemoryRecordStore<SyncSecrets, SyncSecretsStore>;

// One generic-password item, service "app.plimsy.mac.sync", account "v1", holding the JSON
// form of the secrets. Clearing blanks the item, as the pairing record's is. Keeps nothing in
// memory; every call blocks on the secret service, so
// never call it while holding a lock others wait on for long.
class SyncKeychain : public SyncSecretsStore {
public:
    static constexpr const char* service = "app.plimsy.mac.sync";
    static constexpr const char* account = "v1";
    static constexpr const char* label = "Plimsy for Mac sync";
    static constexpr KeyringItem item{service, account, label};

    explicit SyncKeychain(std::shared_ptr<SecretStore> store) : store_(std::move(store)) {}
    std::optional<SyncSecrets> load() override;
    // Throws SecretStoreError carrying the secret service's code.
    void save(const SyncSecrets& secrets) override;
    void clear() override;
    void unlock() override;

    // The item's data: {"handleSalt","sealKey" (Base64),"pairingID","bundleNonce","pairedAt"
    // (seconds since 2001-01-01)}. decode gives nothing for empty data, bad JSON, a missing
    // key or secrets that are not valid (load tells the empty item from the others).
    static std::string encode(const SyncSecrets& secrets);
    static std::optional<SyncSecrets> decode(ByteView data);

private:
    std::shared_ptr<SecretStore> store_;
};

}  // namespace plimsy
