// A keyring that locks: the desktop's own Secret Service locked and unlocked again from a test,
// and an in-memory keyring that locks the same way, for the tests of whatever reads the pairing.
// A locked keyring keeps its items: reads of them throw SecretStoreLockedError, never "none";
// an unlock waits as a prompt nobody answers does, until unlocked, cancelled or refused.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include "people/base/secret_store.h"

namespace plimsy::faults {

// The private Secret Service of scripts/with-test-services (gnome-keyring): locks its default
// collection, or unlocks it with the password that script gave it, without any prompt. Throws
// SecretStoreError when the service will not.
void lockSecretService();
void unlockSecretService(const std::string& password = "test-password");

class LockableKeyring : public InMemorySecretStore {
public:
    void lock(bool on) {
        {
            std::lock_guard guard(mutex_);
            locked_ = on;
        }
        changed_.notify_all();
    }
    // Calls that waited for the user's unlock so far.
    std::size_t waits() const { return waits_; }

    // Lookups give no answer (as the service's bus gives up on them), or the service's refusal
    // with these words; nothing (the default) answers again.
    void stopAnswering(bool on) { silent_ = on; }
    void refuseLookups(std::optional<std::string> words) {
        std::lock_guard guard(mutex_);
        refusal_ = std::move(words);
    }

    // Lookups of the service's items wait, as a keyring that has not answered yet, until let go;
    // the quit's refusal ends them with no answer.
    void holdLookups(const std::string& service, bool on) {
        {
            std::lock_guard guard(mutex_);
            held_ = on ? std::optional<std::string>(service) : std::nullopt;
        }
        changed_.notify_all();
    }
    // Lookups waiting in holdLookups now.
    std::size_t heldLookups() const { return holding_; }

    std::optional<Bytes> load(std::string_view service, std::string_view account) override {
        {
            std::unique_lock guard(mutex_);
            if (held_ && *held_ == service) {
                ++holding_;
                changed_.wait(guard, [&] { return !held_ || *held_ != service || refused_; });
                --holding_;
                if (refused_) throw SecretStoreNoAnswerError();
            }
        }
        if (silent_) throw SecretStoreNoAnswerError();
        {
            std::lock_guard guard(mutex_);
            if (refusal_) throw SecretStoreError(5, "lookup failed: " + *refusal_);
        }
        std::optional<Bytes> held = InMemorySecretStore::load(service, account);
        if (held && isLocked()) throw SecretStoreLockedError();
        return held;
    }
    void saveLabelled(std::string_view service, std::string_view account, ByteView secret,
                      std::string_view label) override {
        unlock();
        InMemorySecretStore::saveLabelled(service, account, secret, label);
    }
    void save(std::string_view service, std::string_view account, ByteView secret) override {
        unlock();
        InMemorySecretStore::save(service, account, secret);
    }
    bool remove(std::string_view service, std::string_view account) override {
        unlock();
        return InMemorySecretStore::remove(service, account);
    }
    // Waits as an unanswered prompt does.
    void unlock() override {
        std::unique_lock guard(mutex_);
        if (!locked_) return;
        if (refused_) throw SecretStoreLockedError("refused");
        ++waits_;
        const std::uint64_t round = cancels_;
        guard.unlock();
        if (onWaitingForKeyring) onWaitingForKeyring(true);
        guard.lock();
        changed_.wait(guard, [&] { return !locked_ || cancels_ != round; });
        const bool unlocked = !locked_;
        guard.unlock();
        if (onWaitingForKeyring) onWaitingForKeyring(false);
        if (!unlocked) throw SecretStoreLockedError("the wait for the keyring to be unlocked was cancelled");
    }
    void cancelWaits() override {
        {
            std::lock_guard guard(mutex_);
            ++cancels_;
        }
        changed_.notify_all();
    }
    void refuseWaits() override {
        {
            std::lock_guard guard(mutex_);
            ++cancels_;
            refused_ = true;
        }
        changed_.notify_all();
    }

private:
    bool isLocked() {
        std::lock_guard guard(mutex_);
        return locked_;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool locked_ = false;        // guarded by mutex_
    bool refused_ = false;       // guarded by mutex_
    std::uint64_t cancels_ = 0;  // guarded by mutex_
    std::atomic<std::size_t> waits_{0};
    std::atomic<bool> silent_{false};
    std::optional<std::string> refusal_;  // guarded by mutex_
    std::optional<std::string> held_;     // guarded by mutex_
    std::atomic<std::size_t> holding_{0};
};

}  // namespace plimsy::faults
