#include "people/base/secret_store.h"

#include <libsecret/secret.h>

#include <memory>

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
struct ListFree {
    void operator()(GList* list) const { g_list_free(list); }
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

// The one cancellable every wait for the user's unlock watches, made anew after each cancel so
// that later waits are not ended by it.
struct SecretServiceStore::Waits {
    std::mutex mutex;
    GCancellable* current = g_cancellable_new();  // guarded by mutex
    bool refused = false;                         // guarded by mutex

    Waits() = default;
    Waits(const Waits&) = delete;
    Waits& operator=(const Waits&) = delete;
    ~Waits() { g_object_unref(current); }

    // The cancellable for one call, referenced; throws when waits are refused for good.
    std::unique_ptr<GCancellable, ObjectUnref> take() {
        std::lock_guard guard(mutex);
        if (refused) throw SecretStoreLockedError("the keyring is not waited for while Plimsy quits");
        return std::unique_ptr<GCancellable, ObjectUnref>(G_CANCELLABLE(g_object_ref(current)));
    }
    void cancel(bool forGood) {
        std::lock_guard guard(mutex);
        g_cancellable_cancel(current);
        g_object_unref(current);
        current = g_cancellable_new();
        refused = refused || forGood;
    }
};

SecretServiceStore::SecretServiceStore() : waits_(std::make_unique<Waits>()) {}
SecretServiceStore::~SecretServiceStore() = default;

void SecretServiceStore::cancelWaits() {
    waits_->cancel(false);
}

void SecretServiceStore::refuseWaits() {
    waits_->cancel(true);
}

namespace {

// What the service holds under the attributes, read without asking the user anything.
struct Found {
    std::optional<Bytes> secret;  // of an unlocked item
    bool locked = false;          // an item is there but locked
};

Found search(const std::string& service, const std::string& account, GCancellable* cancellable) {
    std::unique_ptr<GHashTable, HashUnref> attributes(
        secret_attributes_build(schema(), "service", service.c_str(), "account", account.c_str(), nullptr));
    GError* error = nullptr;
    // Neither SECRET_SEARCH_UNLOCK nor a prompt: a locked item comes back locked, without its secret.
    GList* items = secret_service_search_sync(
        nullptr, schema(), attributes.get(),
        static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_LOAD_SECRETS), cancellable, &error);
    std::unique_ptr<GList, ItemListFree> owned(items);
    if (error) fail(error, "lookup failed");
    Found found;
    for (GList* entry = items; entry; entry = entry->next) {
        auto* item = static_cast<SecretItem*>(entry->data);
        if (secret_item_get_locked(item)) {
            found.locked = true;
            continue;
        }
        std::unique_ptr<SecretValue, ValueUnref> value(secret_item_get_secret(item));
        if (!value) {
            if (!secret_item_load_secret_sync(item, cancellable, &error)) fail(error, "lookup failed");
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

bool cancelled(const GError* error) {
    return error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

}  // namespace

std::optional<Bytes> SecretServiceStore::load(std::string_view service, std::string_view account) {
    window_thread::blockingCall("Secret Service lookup");
    // Watches the waits' cancellable too: a service that stopped answering holds no quit.
    std::unique_ptr<GCancellable, ObjectUnref> cancellable = waits_->take();
    Found found = search(std::string(service), std::string(account), cancellable.get());
    if (found.secret) return found.secret;
    if (found.locked) throw SecretStoreLockedError();
    return std::nullopt;
}

void SecretServiceStore::unlock() {
    window_thread::blockingCall("Secret Service unlock");
    std::unique_ptr<GCancellable, ObjectUnref> cancellable = waits_->take();
    GError* error = nullptr;
    std::unique_ptr<SecretService, ObjectUnref> service(
        secret_service_get_sync(SECRET_SERVICE_NONE, cancellable.get(), &error));
    if (!service) fail(error, "no secret service");
    std::unique_ptr<SecretCollection, ObjectUnref> collection(secret_collection_for_alias_sync(
        service.get(), SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, cancellable.get(), &error));
    if (error) fail(error, "no default collection");
    // Without a default collection the store makes one as it saves.
    if (!collection || !secret_collection_get_locked(collection.get())) return;
    if (onWaitingForUnlock) onWaitingForUnlock(true);
    std::unique_ptr<GList, ListFree> objects(g_list_append(nullptr, collection.get()));
    GList* unlocked = nullptr;
    const gint count =
        secret_service_unlock_sync(service.get(), objects.get(), cancellable.get(), &unlocked, &error);
    std::unique_ptr<GList, ObjectListFree> ownedUnlocked(unlocked);
    if (onWaitingForUnlock) onWaitingForUnlock(false);
    if (cancelled(error)) {
        g_error_free(error);
        throw SecretStoreLockedError("the wait for the keyring to be unlocked was cancelled");
    }
    if (error) fail(error, "unlock failed");
    if (count < 1) throw SecretStoreLockedError("the keyring was not unlocked");
}

void SecretServiceStore::save(std::string_view service, std::string_view account, ByteView secret) {
    saveLabelled(service, account, secret, std::string(service) + " (" + std::string(account) + ")");
}

void SecretServiceStore::saveLabelled(std::string_view service, std::string_view account, ByteView secret,
                                      std::string_view itemLabel) {
    window_thread::blockingCall("Secret Service store");
    unlock();  // asked, said and waited for here, so that the store itself never prompts unbounded
    std::unique_ptr<GCancellable, ObjectUnref> cancellable = waits_->take();
    std::string s(service);
    std::string a(account);
    std::string label(itemLabel);
    std::unique_ptr<SecretValue, ValueUnref> value(
        secret_value_new(secret.empty() ? "" : reinterpret_cast<const gchar*>(secret.data()),
                         static_cast<gssize>(secret.size()), "application/octet-stream"));
    GError* error = nullptr;
    gboolean stored = secret_password_store_binary_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                        value.get(), cancellable.get(), &error, "service",
                                                        s.c_str(), "account", a.c_str(), nullptr);
    if (cancelled(error)) {
        g_error_free(error);
        throw SecretStoreLockedError("the wait for the keyring to be unlocked was cancelled");
    }
    if (error || !stored) fail(error, "store failed");
}

bool SecretServiceStore::remove(std::string_view service, std::string_view account) {
    window_thread::blockingCall("Secret Service delete");
    std::string s(service);
    std::string a(account);
    const Found found = search(s, a, waits_->take().get());
    if (!found.secret && !found.locked) return false;
    if (found.locked) unlock();
    std::unique_ptr<GCancellable, ObjectUnref> cancellable = waits_->take();
    GError* error = nullptr;
    gboolean removed = secret_password_clear_sync(schema(), cancellable.get(), &error, "service", s.c_str(),
                                                  "account", a.c_str(), nullptr);
    if (cancelled(error)) {
        g_error_free(error);
        throw SecretStoreLockedError("the wait for the keyring to be unlocked was cancelled");
    }
    if (error) fail(error, "delete failed");
    return removed;
}

}  // namespace plimsy
