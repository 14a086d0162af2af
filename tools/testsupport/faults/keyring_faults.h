// The desktop's keyring refusing, for the tests of whatever keeps a secret in it: a store that
// answers as a Secret Service does when its collection is locked and no unlock prompt can be
// shown, or when no Secret Service runs on the session bus. Reads find nothing; writes and
// removals throw SecretStoreError with the service's own words.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "people/base/secret_store.h"

namespace plimsy::faults {

class RefusingKeyring : public InMemorySecretStore {
public:
    enum class Why { locked, notRunning };

    explicit RefusingKeyring(Why why = Why::locked) : why_(why) {}

    // What a refused write says, as SecretStoreError carries it.
    std::string words() const {
        return why_ == Why::locked
                   ? "Cannot create an item in a locked collection"
                   : "The name org.freedesktop.secrets was not provided by any .service files";
    }

    std::optional<Bytes> load(std::string_view, std::string_view) override { return std::nullopt; }
    void save(std::string_view, std::string_view, ByteView) override { refuse(); }
    void saveLabelled(std::string_view, std::string_view, ByteView, std::string_view) override { refuse(); }
    bool remove(std::string_view, std::string_view) override {
        refuse();
        return false;
    }

private:
    [[noreturn]] void refuse() const { throw SecretStoreError(why_ == Why::locked ? 2 : 1, words()); }

    Why why_;
};

// A keyring that holds its items as the in-memory store does, and refuses its writes and removals
// as RefusingKeyring does (locked, no unlock prompt) while refuse() is on; what it holds is still
// read, as the application read it while the keyring was open. For a test that pairs first and
// then has the keyring refuse an act. Counts the calls it refused.
class KeyringThatRefuses : public InMemorySecretStore {
public:
    void refuse(bool on) { refusing_ = on; }
    std::size_t refused() const { return refused_; }
    // Writes and removals asked of it, refused or not.
    std::size_t writes() const { return writes_; }
    std::string words() const { return RefusingKeyring().words(); }

    void save(std::string_view service, std::string_view account, ByteView secret) override {
        check();
        InMemorySecretStore::save(service, account, secret);
    }
    void saveLabelled(std::string_view service, std::string_view account, ByteView secret,
                      std::string_view label) override {
        check();
        InMemorySecretStore::saveLabelled(service, account, secret, label);
    }
    bool remove(std::string_view service, std::string_view account) override {
        check();
        return InMemorySecretStore::remove(service, account);
    }

private:
    void check() {
        ++writes_;
        if (!refusing_) return;
        ++refused_;
        throw SecretStoreError(2, words());
    }

    std::atomic<bool> refusing_{false};
    std::atomic<std::size_t> refused_{0};
    std::atomic<std::size_t> writes_{0};
};

}  // namespace plimsy::faults
