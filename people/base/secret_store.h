// Small secrets (keys, pairing records) kept as generic-password items, one item per service
// and account, behind an interface so tests can swap the desktop's secret service for memory.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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

// The item is there but the store will not give it: its collection is locked, or the user
// declined (or did not answer) the store's unlock prompt. Not the same as no item: whoever reads
// the store must not take it for "nothing stored".
class SecretStoreLockedError : public SecretStoreError {
public:
    explicit SecretStoreLockedError(const std::string& detail = "the keyring is locked")
        : SecretStoreError(-1, detail) {}
};

// The store gave no answer: it did not answer within the bus's own time, or the wait for it was
// ended (the user's Cancel, the quit) before it did. Whether an item is there is not known.
class SecretStoreNoAnswerError : public SecretStoreError {
public:
    explicit SecretStoreNoAnswerError(const std::string& detail = "the keyring did not answer")
        : SecretStoreError(-1, detail) {}
};

class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The secret of the item under service and account; nothing when there is no such item
    // (which is not a failure). Never asks the user anything. Throws SecretStoreLockedError when
    // the item is there but locked, and SecretStoreError when the store cannot be read.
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

    // Asks the user to unlock the store and waits until it is unlocked, the user declines or
    // the wait is cancelled. Throws SecretStoreLockedError when it stays locked. A store that is
    // never locked returns at once. Saves and removals ask the same way by themselves. Only for
    // an act of the user's: nothing else may put a prompt on the screen.
    virtual void unlock() {}

    // Ends every wait on the store that runs now, without touching a prompt it shows: each such
    // call throws (SecretStoreLockedError for an unlock, SecretStoreNoAnswerError otherwise). Safe
    // from any thread; for the user's Cancel.
    virtual void cancelWaits() {}
    // The same, and every later call throws at once: for a quit, which no keyring holds.
    virtual void refuseWaits() {}

    // Told true when a call has waited on the store for waitSaidAfter, and false when that wait
    // ends; set once, before the store is used. Called on the waiting thread.
    std::function<void(bool waiting)> onWaitingForKeyring;
    static constexpr std::chrono::milliseconds waitSaidAfter{1000};
    // How long a lookup waits for the service's answer, from when it was asked of the service (a
    // lookup that shares one asked earlier waits only for the rest): then it throws
    // SecretStoreNoAnswerError. Nothing the user asked for waits on a lookup longer.
    static constexpr std::chrono::milliseconds lookupAnsweredWithin{5000};
};

// Items held in this object only, for tests and for runs that must leave no trace; never
// locked. Safe to use from several threads.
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
// attributes "service" and "account". Every call blocks on a D-Bus round trip: keep it off the
// user-interface thread. A load never prompts: a locked item throws SecretStoreLockedError. A
// save or removal on a locked collection first asks the user to unlock it, and waits until
// they do or decline, or until cancelWaits(). A service that refuses throws SecretStoreError
// with its own words; one that does not answer, SecretStoreNoAnswerError.
//
// Each call to the service runs on a thread of its own, which the caller waits for: cancelWaits()
// and refuseWaits() end the caller's wait at once and leave the call to end by itself, so that a
// prompt on the screen stays the user's to answer (dismissing it from here made the desktop's
// keyring abort). An unlock asked while one is still under way waits for that one, and a lookup
// of an item while one of it is under way (and nothing was written since) shares its answer, so
// abandoned calls never pile up. Safe to use from several threads.
class SecretServiceStore : public SecretStore {
public:
    SecretServiceStore();
    ~SecretServiceStore() override;
    SecretServiceStore(const SecretServiceStore&) = delete;
    SecretServiceStore& operator=(const SecretServiceStore&) = delete;

    std::optional<Bytes> load(std::string_view service, std::string_view account) override;
    // Labels the item "<service> (<account>)".
    void save(std::string_view service, std::string_view account, ByteView secret) override;
    void saveLabelled(std::string_view service, std::string_view account, ByteView secret,
                      std::string_view label) override;
    bool remove(std::string_view service, std::string_view account) override;
    void unlock() override;
    void cancelWaits() override;
    void refuseWaits() override;
    // How many calls of every store are still under way, those whose wait was ended among them.
    static int callsUnderWay();

private:
    struct Waits;
    struct Call;
    // Runs `work` on a thread of its own, or joins the call under `shareKey` still under way, and
    // waits for it as the class comment says; `abandoned` is thrown when the wait is ended first.
    struct Outcome;
    // A lookup (`isLookup`) waits lookupAnsweredWithin at most.
    Outcome await(const char* what, const std::string& shareKey, std::function<Outcome()> work, bool isUnlock,
                  bool isLookup = false);
    // Shared with the calls' own threads, which may outlive the store.
    std::shared_ptr<Waits> waits_;
};

}  // namespace plimsy
