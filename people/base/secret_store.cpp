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

[[noreturn]] void fail(GError* raw, const char* what) {
    std::unique_ptr<GError, ErrorFree> error(raw);
    std::string detail = what;
    if (error && error->message) detail += std::string(": ") + error->message;
    throw SecretStoreError(error ? error->code : -1, detail);
}

}  // namespace

std::optional<Bytes> SecretServiceStore::load(std::string_view service, std::string_view account) {
    window_thread::blockingCall("Secret Service lookup");
    std::string s(service);
    std::string a(account);
    GError* error = nullptr;
    std::unique_ptr<SecretValue, ValueUnref> value(secret_password_lookup_binary_sync(
        schema(), nullptr, &error, "service", s.c_str(), "account", a.c_str(), nullptr));
    if (error) fail(error, "lookup failed");
    if (!value) return std::nullopt;
    gsize length = 0;
    const gchar* data = secret_value_get(value.get(), &length);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    return Bytes(bytes, bytes + length);
}

void SecretServiceStore::save(std::string_view service, std::string_view account, ByteView secret) {
    saveLabelled(service, account, secret, std::string(service) + " (" + std::string(account) + ")");
}

void SecretServiceStore::saveLabelled(std::string_view service, std::string_view account, ByteView secret,
                                      std::string_view itemLabel) {
    window_thread::blockingCall("Secret Service store");
    std::string s(service);
    std::string a(account);
    std::string label(itemLabel);
    std::unique_ptr<SecretValue, ValueUnref> value(
        secret_value_new(secret.empty() ? "" : reinterpret_cast<const gchar*>(secret.data()),
                         static_cast<gssize>(secret.size()), "application/octet-stream"));
    GError* error = nullptr;
    gboolean stored = secret_password_store_binary_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                        value.get(), nullptr, &error, "service", s.c_str(),
                                                        "account", a.c_str(), nullptr);
    if (error || !stored) fail(error, "store failed");
}

bool SecretServiceStore::remove(std::string_view service, std::string_view account) {
    window_thread::blockingCall("Secret Service delete");
    std::string s(service);
    std::string a(account);
    GError* error = nullptr;
    gboolean removed = secret_password_clear_sync(schema(), nullptr, &error, "service", s.c_str(), "account",
                                                  a.c_str(), nullptr);
    if (error) fail(error, "delete failed");
    return removed;
}

}  // namespace plimsy
