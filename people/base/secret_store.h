// Small secrets (keys, pairing records) kept as generic-password items, one item per service
// and account, behind an interface so tests can swap the desktop's secret service for memory.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "people/base/bytes.h"
#include "people/base/errors.h"

namespace plimsy {

// A failed call of the secret store. code() is the store's own status (the secret service's
// error code; -1 when it gave none). Messages start with "secret store: ".
class SecretStoreError : public Error {
public:
    SecretStoreError(std::int32_t code, const std::string& detail)
        : Error("secret store: " + detail), code_(code) {}
    std::int32_t code() const { return code_; }

private:
    std::int32_t code_;
};

class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The secret of the item under service and account; nothing when there is no such item
    // (which is not a failure). Throws SecretStoreError when the store cannot be read.
    virtual std::optional<Bytes> load(std::string_view service, std::string_view account) = 0;

    // Stores the secret, replacing the item under the same service and account if there is
    // one. Throws SecretStoreError; a failed save leaves the store as it was.
    virtual void save(std::string_view service, std::string_view account, ByteView secret) = 0;

    // The same, giving the item the label the user sees in the store's own tools; a store
    // that keeps no labels saves as above.
    virtual void saveLabelled(std::string_view service, std::string_view account, ByteView secret,
                              std::string_view label) {
        (void)label;
        save(service, account, secret);
    }

    // Deletes the item; true when there was one, false when there was none (not a failure).
    // Throws SecretStoreError when the store cannot be changed.
    virtual bool remove(std::string_view service, std::string_view account) = 0;
};

// Items held in this object only, for tests and for runs that must leave no trace.
// Safe to use from several threads.
class InMemorySecretStore : public SecretStore {
public:
    std::optional<Bytes> load(std::string_view service, std::string_view account) override;
    // Saved without a label, the item keeps none.
    void save(std::string_view service, std::string_view account, ByteView secret) override;
    void saveLabelled(std::string_view service, std::string_view account, ByteView secret,
                      std::string_view label) override;
    bool remove(std::string_view service, std::string_view account) override;
    // The label of the item; nothing when there is no such item.
    std::optional<std::string> label(std::string_view service, std::string_view account);

private:
    struct Item {
        Bytes secret;
        std::string label;
    };
    std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, Item> items_;  // guarded by mutex_
};

// Items in the desktop's Secret Service (GNOME Keyring, KWallet and the like) through
// libsecret, in the default collection, under a schema of this application with the
// attributes "service" and "account". Every call blocks on a D-Bus round trip (and, on a
// locked collection, on the user's unlock prompt): keep it off the user-interface thread.
// Safe to use from several threads.
class SecretServiceStore : public SecretStore {
public:
    std::optional<Bytes> load(std::string_view service, std::string_view account) override;
    // Labels the item "<service> (<account>)".
    void save(std::string_view service, std::string_view account, ByteView secret) override;
    void saveLabelled(std::string_view service, std::string_view account, ByteView secret,
                      std::string_view label) override;
    bool remove(std::string_view service, std::string_view account) override;
};

}  // namespace plimsy
