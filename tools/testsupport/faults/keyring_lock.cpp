/*
 * Locks and unlocks the desktop's default keyring collection over the session bus. Both calls open
 * the service and the collection afresh, keep no state between them, and turn a failure into a
 * SecretStoreError with code -1. Locking goes through libsecret, while unlocking calls the keyring
 * daemon directly. The macro has to be defined ahead of the libsecret include, which otherwise
 * hides its unstable calls.
 */
#define SECRET_API_SUBJECT_TO_CHANGE
#include "tools/testsupport/faults/keyring_lock.h"

#include <libsecret/secret.h>

#include <memory>

namespace plimsy::faults {

namespace {

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct ListFree {
    void operator()(GList* list) const { g_list_free(list); }
};
struct ValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};

// Takes ownership of the error: its message is copied before it is freed, and the throw comes
// last. A null error leaves just the given words.
[[noreturn]] void fail(GError* error, const char* what) {
    std::string detail = what;
    if (error) {
        detail += std::string(": ") + error->message;
        g_error_free(error);
    }
    throw SecretStoreError(-1, detail);
}

struct Opened {
    std::unique_ptr<SecretService, ObjectUnref> service;
    std::unique_ptr<SecretCollection, ObjectUnref> collection;
};

Opened openDefault() {
    GError* error = nullptr;
    Opened opened;
    opened.service.reset(secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error));
    if (!opened.service) fail(error, "no secret service");
    opened.collection.reset(secret_collection_for_alias_sync(opened.service.get(), SECRET_COLLECTION_DEFAULT,
                                                             SECRET_COLLECTION_NONE, nullptr, &error));
    // libsecret also returns null with no error set when the alias names no collection, which fail
    // accepts.
    if (!opened.collection) fail(error, "no default collection");
    return opened;
}

}  // namespace

void lockSecretService() {
    Opened opened = openDefault();
    // The list borrows the collection: ListFree frees the cells alone, and the reference stays
    // with opened.
    std::unique_ptr<GList, ListFree> objects(g_list_append(nullptr, opened.collection.get()));
    GError* error = nullptr;
    secret_service_lock_sync(opened.service.get(), objects.get(), nullptr, nullptr, &error);
    if (error) fail(error, "lock failed");
}

void unlockSecretService(const std::string& password) {
    // gnome-keyring's own unlock with the password, as its PAM module does: no prompt.
    Opened opened = openDefault();
    std::unique_ptr<SecretValue, ValueUnref> value(
        secret_value_new(password.c_str(), static_cast<gssize>(password.size()), "text/plain"));
    // The secret is encoded for this service's open session, which is why openDefault asks for
    // OPEN_SESSION.
    GVariant* master = secret_service_encode_dbus_secret(opened.service.get(), value.get());
    if (!master) throw SecretStoreError(-1, "the password could not be encoded");
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        g_dbus_proxy_get_connection(G_DBUS_PROXY(opened.service.get())), "org.freedesktop.secrets",
        "/org/freedesktop/secrets", "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface",
        "UnlockWithMasterPassword",
        g_variant_new("(o@(oayays))", g_dbus_proxy_get_object_path(G_DBUS_PROXY(opened.collection.get())),
                      master),
        nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    if (!reply) fail(error, "unlock failed");
    g_variant_unref(reply);
}

}  // namespace plimsy::faults
