#include "people/base/secret_store.h"

#include <libsecret/secret.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <thread>

#include "people/base/window_thread.h"

namespace plimsy {

// ---- In memory ----

// Each call names itself as the keyring's would, which it stands in for in the tests.

std::optional<Bytes> InMemorySecretStore::load(std::string_view service, std::string_view account) {
    window_thread::blockingCall("Secret Service lookup");
    std::lock_guard lock(mutex_);
    auto it = items_.find({std::string(service), std::string(account)});
    if (it == items_.end()) return std::nullopt;
    return it->second.secret;
}

void InMemorySecretStore::save(std::string_view service, std::string_view account, ByteView secret) {
    window_thread::blockingCall("Secret Service store");
    std::lock_guard lock(mutex_);
    items_[{std::string(service), std::string(account)}] = {Bytes(secret.begin(), secret.end()), {}};
}

void InMemorySecretStore::saveLabelled(std::string_view service, std::string_view account, ByteView secret,
                                       std::string_view label) {
    save(service, account, secret);  // through save, so a store that refuses saves refuses this too
    std::lock_guard lock(mutex_);
    auto it = items_.find({std::string(service), std::string(account)});
    if (it != items_.end()) it->second.label = label;
}

std::optional<std::string> InMemorySecretStore::label(std::string_view service, std::string_view account) {
    std::lock_guard lock(mutex_);
    auto it = items_.find({std::string(service), std::string(account)});
    if (it == items_.end()) return std::nullopt;
    return it->second.label;
}

bool InMemorySecretStore::remove(std::string_view service, std::string_view account) {
    window_thread::blockingCall("Secret Service delete");
    std::lock_guard lock(mutex_);
    return items_.erase({std::string(service), std::string(account)}) > 0;
}

// ---- Secret Service ----

namespace {

const SecretSchema* schema() {
    static const SecretSchema value = [] {
        SecretSchema s{};
        s.name = "app.plimsy.mac.GenericPassword";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[2] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return &value;
}

struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
struct ValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct HashUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
struct ObjectListFree {
    void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};
using ItemListFree = ObjectListFree;

[[noreturn]] void fail(GError* raw, const char* what) {
    std::unique_ptr<GError, ErrorFree> error(raw);
    std::string detail = what;
    if (error && error->message) detail += std::string(": ") + error->message;
    throw SecretStoreError(error ? error->code : -1, detail);
}

}  // namespace

namespace {

// What the service holds under the attributes, read without asking the user anything.
struct Found {
    std::optional<Bytes> secret;  // of an unlocked item
    bool locked = false;          // an item is there but locked
};

bool timedOut(const GError* error) {
    return error && (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT) ||
                     g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_TIMEOUT) ||
                     g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_TIMED_OUT) ||
                     g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY));
}

// A failure of the service: one that did not answer in the bus's time is no answer, any other
// is its refusal, with its own words.
[[noreturn]] void failed(GError* raw, const char* what) {
    if (timedOut(raw)) {
        std::unique_ptr<GError, ErrorFree> error(raw);
        throw SecretStoreNoAnswerError(std::string(what) + ": the keyring did not answer");
    }
    fail(raw, what);
}

Found search(const std::string& service, const std::string& account) {
    std::unique_ptr<GHashTable, HashUnref> attributes(
        secret_attributes_build(schema(), "service", service.c_str(), "account", account.c_str(), nullptr));
    GError* error = nullptr;
    // Neither SECRET_SEARCH_UNLOCK nor a prompt: a locked item comes back locked, without its secret.
    const auto searchOnce = [&] {
        return secret_service_search_sync(
            nullptr, schema(), attributes.get(),
            static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS), nullptr, &error);
    };
    GList* items = searchOnce();
    // The library keeps its connection to the service it first reached: a keyring started again
    // since (the one it named gone from the bus) is reached anew, once.
    if (error && (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
                  g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER))) {
        g_clear_error(&error);
        secret_service_disconnect();
        items = searchOnce();
    }
    std::unique_ptr<GList, ItemListFree> owned(items);
    if (error) failed(error, "lookup failed");
    Found found;
    for (GList* entry = items; entry; entry = entry->next) {
        auto* item = static_cast<SecretItem*>(entry->data);
        if (secret_item_get_locked(item)) {
            found.locked = true;
            continue;
        }
        std::unique_ptr<SecretValue, ValueUnref> value(secret_item_get_secret(item));
        if (!value) {
            if (!secret_item_load_secret_sync(item, nullptr, &error)) failed(error, "lookup failed");
            value.reset(secret_item_get_secret(item));
        }
        if (!value) continue;
        gsize length = 0;
        const gchar* data = secret_value_get(value.get(), &length);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
        found.secret = Bytes(bytes, bytes + length);
        return found;
    }
    return found;
}

// The prompt's end as its Completed signal says it, or the service leaving the bus.
struct PromptEnd {
    bool ended = false;
    bool dismissed = true;
};

void promptCompleted(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                     GVariant* parameters, gpointer data) {
    auto* end = static_cast<PromptEnd*>(data);
    gboolean dismissed = TRUE;
    GVariant* result = nullptr;
    g_variant_get(parameters, "(bv)", &dismissed, &result);
    if (result) g_variant_unref(result);
    end->dismissed = dismissed != FALSE;
    end->ended = true;
}

void serviceVanished(GDBusConnection*, const gchar*, gpointer data) {
    static_cast<PromptEnd*>(data)->ended = true;
}

// Shows the service's unlock prompt for the object and waits on this thread until the user
// answers it or the service leaves; true when unlocked. Spoken to on the bus here rather than
// through the library's prompt, which never returns once its prompt is dismissed.
bool unlockByPrompt(GDBusConnection* bus, const char* name, const char* objectPath) {
    GError* error = nullptr;
    GVariant* path = g_variant_new_object_path(objectPath);
    GVariant* reply = g_dbus_connection_call_sync(
        bus, name, "/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "Unlock",
        g_variant_new("(@ao)", g_variant_new_array(G_VARIANT_TYPE_OBJECT_PATH, &path, 1)),
        G_VARIANT_TYPE("(aoo)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    if (!reply) failed(error, "unlock failed");
    GVariant* unlocked = nullptr;
    const gchar* prompt = nullptr;
    g_variant_get(reply, "(@ao&o)", &unlocked, &prompt);
    const bool already = g_variant_n_children(unlocked) > 0;
    const std::string promptPath = prompt ? prompt : "/";
    g_variant_unref(unlocked);
    g_variant_unref(reply);
    if (promptPath == "/") return already;

    // Its own loop: the prompt's signal and the service's leaving are heard on this thread only.
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    PromptEnd end;
    const guint completed = g_dbus_connection_signal_subscribe(
        bus, nullptr, "org.freedesktop.Secret.Prompt", "Completed", promptPath.c_str(), nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, &promptCompleted, &end, nullptr);
    const guint watch = g_bus_watch_name_on_connection(bus, name, G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr,
                                                       &serviceVanished, &end, nullptr);
    GVariant* shown = g_dbus_connection_call_sync(
        bus, name, promptPath.c_str(), "org.freedesktop.Secret.Prompt", "Prompt", g_variant_new("(s)", ""),
        nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    if (shown) {
        g_variant_unref(shown);
        while (!end.ended) g_main_context_iteration(context, TRUE);
    }
    g_bus_unwatch_name(watch);
    g_dbus_connection_signal_unsubscribe(bus, completed);
    while (g_main_context_pending(context)) g_main_context_iteration(context, FALSE);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    if (!shown) failed(error, "unlock failed");
    return !end.dismissed;
}

// Asks the user to unlock the default collection when it is locked; true when it is unlocked
// (or there is none yet: the store makes one as it saves), false when the user declined.
bool unlockDefault() {
    GError* error = nullptr;
    std::unique_ptr<SecretService, ObjectUnref> service(
        secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error));
    if (!service) failed(error, "no secret service");
    std::unique_ptr<SecretCollection, ObjectUnref> collection(secret_collection_for_alias_sync(
        service.get(), SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error));
    if (error) failed(error, "no default collection");
    if (!collection || !secret_collection_get_locked(collection.get())) return true;
    auto* proxy = G_DBUS_PROXY(service.get());
    return unlockByPrompt(g_dbus_proxy_get_connection(proxy), g_dbus_proxy_get_name(proxy),
                          g_dbus_proxy_get_object_path(G_DBUS_PROXY(collection.get())));
}

}  // namespace

// What a call of the service gave: a lookup's find, or whether an unlock, a store or a
// removal took; or the error it threw.
struct SecretServiceStore::Outcome {
    Found found;
    bool took = false;
};

// One call on its own thread; its fields are guarded by Waits::mutex.
struct SecretServiceStore::Call {
    bool done = false;
    Outcome outcome;
    std::exception_ptr error;
    std::uint64_t writesAtStart = 0;
    std::chrono::steady_clock::time_point askedAt = std::chrono::steady_clock::now();
};

struct SecretServiceStore::Waits {
    std::mutex mutex;
    std::condition_variable changed;
    std::uint64_t cancels = 0;                            // guarded by mutex; grows at each cancel
    bool refused = false;                                 // guarded by mutex
    std::uint64_t writes = 0;                             // guarded by mutex; stores and removals begun
    std::map<std::string, std::shared_ptr<Call>> shared;  // guarded by mutex; calls under way to join
};

namespace {
// The calls of every store still under way, abandoned ones among them.
std::atomic<int> callsRunning{0};
}  // namespace

int SecretServiceStore::callsUnderWay() {
    return callsRunning.load();
}

SecretServiceStore::SecretServiceStore() : waits_(std::make_shared<Waits>()) {}
SecretServiceStore::~SecretServiceStore() = default;

void SecretServiceStore::cancelWaits() {
    {
        std::lock_guard guard(waits_->mutex);
        ++waits_->cancels;
    }
    waits_->changed.notify_all();
}

void SecretServiceStore::refuseWaits() {
    {
        std::lock_guard guard(waits_->mutex);
        ++waits_->cancels;
        waits_->refused = true;
    }
    waits_->changed.notify_all();
}

SecretServiceStore::Outcome SecretServiceStore::await(const char* what, const std::string& shareKey,
                                                      std::function<Outcome()> work, bool isUnlock,
                                                      bool isLookup) {
    window_thread::blockingCall(what);
    std::unique_lock lock(waits_->mutex);
    if (waits_->refused) {
        if (isUnlock) throw SecretStoreLockedError("the keyring is not waited for while Plimsy quits");
        throw SecretStoreNoAnswerError("the keyring is not waited for while Plimsy quits");
    }
    std::shared_ptr<Call> call;
    if (!shareKey.empty()) {
        auto it = waits_->shared.find(shareKey);
        // A lookup begun before a write may not have seen it: only an unlock, or a lookup with no
        // write since it began, is shared.
        if (it != waits_->shared.end() && (isUnlock || it->second->writesAtStart == waits_->writes))
            call = it->second;
    }
    if (!call) {
        call = std::make_shared<Call>();
        call->writesAtStart = waits_->writes;
        if (shareKey.empty())
            ++waits_->writes;
        else
            waits_->shared[shareKey] = call;
        ++callsRunning;
        std::thread([waits = waits_, call, shareKey, work = std::move(work)] {
            const struct Ended {
                ~Ended() { --callsRunning; }
            } ended;
            Outcome outcome;
            std::exception_ptr error;
            try {
                outcome = work();
            } catch (...) {
                error = std::current_exception();
            }
            {
                std::lock_guard guard(waits->mutex);
                call->outcome = std::move(outcome);
                call->error = error;
                call->done = true;
                auto it = waits->shared.find(shareKey);
                if (it != waits->shared.end() && it->second == call) waits->shared.erase(it);
            }
            waits->changed.notify_all();
        }).detach();
    }
    const std::uint64_t round = waits_->cancels;
    const auto ended = [&] { return call->done || waits_->cancels != round; };
    const auto giveUpAt =
        isLookup ? call->askedAt + lookupAnsweredWithin : std::chrono::steady_clock::time_point::max();
    const auto sayAt = std::min(std::chrono::steady_clock::now() + waitSaidAfter, giveUpAt);
    bool said = false;
    if (!waits_->changed.wait_until(lock, sayAt, ended) && std::chrono::steady_clock::now() < giveUpAt) {
        said = true;
        lock.unlock();
        if (onWaitingForKeyring) onWaitingForKeyring(true);
        lock.lock();
        if (isLookup)
            waits_->changed.wait_until(lock, giveUpAt, ended);
        else
            waits_->changed.wait(lock, ended);
    }
    const bool done = call->done;
    Outcome outcome = done ? call->outcome : Outcome{};
    std::exception_ptr error = done ? call->error : nullptr;
    const bool endedByCancel = waits_->cancels != round;
    lock.unlock();
    if (said && onWaitingForKeyring) onWaitingForKeyring(false);
    if (!done) {
        if (isUnlock) throw SecretStoreLockedError("the wait for the keyring to be unlocked was cancelled");
        if (!endedByCancel && isLookup)
            throw SecretStoreNoAnswerError("the keyring did not answer within " +
                                           std::to_string(lookupAnsweredWithin.count() / 1000) + " seconds");
        throw SecretStoreNoAnswerError("the wait for the keyring was ended before it answered");
    }
    if (error) std::rethrow_exception(error);
    return outcome;
}

std::optional<Bytes> SecretServiceStore::load(std::string_view service, std::string_view account) {
    std::string s(service);
    std::string a(account);
    Found found = await(
                      "Secret Service lookup", "lookup\n" + s + "\n" + a,
                      [s, a] {
                          return Outcome{search(s, a), false};
                      },
                      false, true)
                      .found;
    if (found.secret) return found.secret;
    if (found.locked) throw SecretStoreLockedError();
    return std::nullopt;
}

void SecretServiceStore::unlock() {
    const bool unlocked = await(
                              "Secret Service unlock", "unlock",
                              [] {
                                  return Outcome{{}, unlockDefault()};
                              },
                              true)
                              .took;
    if (!unlocked) throw SecretStoreLockedError("the keyring was not unlocked");
}

void SecretServiceStore::save(std::string_view service, std::string_view account, ByteView secret) {
    saveLabelled(service, account, secret, std::string(service) + " (" + std::string(account) + ")");
}

void SecretServiceStore::saveLabelled(std::string_view service, std::string_view account, ByteView secret,
                                      std::string_view itemLabel) {
    unlock();  // asked, said and waited for here, so that the store itself never prompts unbounded
    await(
        "Secret Service store", {},
        [s = std::string(service), a = std::string(account), label = std::string(itemLabel),
         data = Bytes(secret.begin(), secret.end())] {
            std::unique_ptr<SecretValue, ValueUnref> value(
                secret_value_new(data.empty() ? "" : reinterpret_cast<const gchar*>(data.data()),
                                 static_cast<gssize>(data.size()), "application/octet-stream"));
            GError* error = nullptr;
            gboolean stored = secret_password_store_binary_sync(
                schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.get(), nullptr, &error, "service",
                s.c_str(), "account", a.c_str(), nullptr);
            if (error || !stored) failed(error, "store failed");
            return Outcome{{}, true};
        },
        false);
}

bool SecretServiceStore::remove(std::string_view service, std::string_view account) {
    std::string s(service);
    std::string a(account);
    const Found found = await(
                            "Secret Service lookup", "lookup\n" + s + "\n" + a,
                            [s, a] {
                                return Outcome{search(s, a), false};
                            },
                            false, true)
                            .found;
    if (!found.secret && !found.locked) return false;
    if (found.locked) unlock();
    return await(
               "Secret Service delete", {},
               [s, a] {
                   GError* error = nullptr;
                   gboolean removed = secret_password_clear_sync(schema(), nullptr, &error, "service",
                                                                 s.c_str(), "account", a.c_str(), nullptr);
                   if (error) failed(error, "delete failed");
                   return Outcome{{}, removed != FALSE};
               },
               false)
        .took;
}

}  // namespace plimsy
