/*
 * Plays a Secret Service on a private bus connection and steers libsecret to it through an
 * environment variable. A filter on the bus thread takes each incoming method call and queues it;
 * an answerer thread drains the queue and replies, refuses or stays silent as the behaviour says.
 * The constructor has the filter and the answerer ready before it asks for the bus name, and
 * redirects libsecret last. The destructor turns libsecret away first, then ends any prompt, stops
 * the answerer and closes the connection. Tests read the counters from their own thread, so these
 * are atomic.
 */
#include "tools/testsupport/faults/keyring_stand_in.h"

#include <gio/gio.h>
#include <libsecret/secret.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "people/base/secret_store.h"

namespace plimsy::faults {

namespace {

constexpr const char* servicePath = "/org/freedesktop/secrets";
constexpr const char* collectionPath = "/org/freedesktop/secrets/collection/login";
constexpr const char* promptPath = "/org/freedesktop/secrets/prompt/p1";
constexpr const char* sessionPath = "/org/freedesktop/secrets/session/s1";

GVariant* emptyPaths() {
    // An empty array has no child to take its type from, so the element type is given.
    return g_variant_new_array(G_VARIANT_TYPE_OBJECT_PATH, nullptr, 0);
}

// The properties of an object of the stand-in, as Properties.GetAll gives them.
GVariant* propertiesOf(const std::string& path) {
    // The path alone picks the properties; an unknown path yields an empty dictionary. The result
    // is a floating reference, which the message it is put into takes over.
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
    if (path == servicePath) {
        GVariant* collection = g_variant_new_object_path(collectionPath);
        g_variant_builder_add(&builder, "{sv}", "Collections",
                              g_variant_new_array(G_VARIANT_TYPE_OBJECT_PATH, &collection, 1));
    } else if (path == collectionPath) {
        g_variant_builder_add(&builder, "{sv}", "Items", emptyPaths());
        g_variant_builder_add(&builder, "{sv}", "Label", g_variant_new_string("Login"));
        // Always locked, whatever has been asked before, so a client that wants to write has to go
        // through Unlock and its prompt.
        g_variant_builder_add(&builder, "{sv}", "Locked", g_variant_new_boolean(TRUE));
        g_variant_builder_add(&builder, "{sv}", "Created", g_variant_new_uint64(0));
        g_variant_builder_add(&builder, "{sv}", "Modified", g_variant_new_uint64(0));
    }
    return g_variant_builder_end(&builder);
}

}  // namespace

// State shared by three threads: the bus thread fills calls, the answerer empties it, and the
// test's thread constructs, stops and reads the counters. The behaviour is set before the answerer
// starts and does not change afterwards, so it is read without the mutex.
struct SecretServiceStandIn::Rep {
    Behaviour behaviour = Behaviour::refusing;
    std::string name;
    GDBusConnection* connection = nullptr;
    guint filter = 0;
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<GDBusMessage*> calls;  // guarded by mutex; taken, not answered yet
    bool stopping = false;            // guarded by mutex
    std::thread answerer;
    std::atomic<int> shown{0};
    std::atomic<int> dismissed{0};
    std::atomic<int> taken{0};

    // Runs on the bus's own thread: the calls to the stand-in are answered on the answerer's.
    static GDBusMessage* filterCall(GDBusConnection*, GDBusMessage* message, gboolean incoming,
                                    gpointer data) {
        auto* rep = static_cast<Rep*>(data);
        // Replies and signals must pass through untouched: the constructor's own RequestName call
        // waits for its reply on this same connection.
        if (!incoming || g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL)
            return message;
        // Counted on arrival, before any answer, so this count can run ahead of the prompt
        // counters.
        ++rep->taken;
        {
            std::lock_guard guard(rep->mutex);
            rep->calls.push_back(message);  // the filter's reference moves to the queue
        }
        rep->arrived.notify_all();
        return nullptr;
    }

    void answerCalls() {
        std::unique_lock lock(mutex);
        for (;;) {
            arrived.wait(lock, [&] { return stopping || !calls.empty(); });
            if (stopping) break;
            GDBusMessage* call = calls.front();
            calls.pop_front();
            // The mutex is released while answering, so the bus thread can go on queueing calls
            // and never waits for a reply to be built.
            lock.unlock();
            answer(call);
            lock.lock();
        }
        // Calls still queued at the stop get no reply; only the references taken over from the
        // filter are dropped.
        for (GDBusMessage* call : calls) g_object_unref(call);
        calls.clear();
    }

    // A null body makes an empty reply, as Prompt and Dismiss need. The message takes over a
    // floating body, so callers do not release what they pass.
    void reply(GDBusMessage* call, GVariant* body) const {
        GDBusMessage* answer = g_dbus_message_new_method_reply(call);
        if (body) g_dbus_message_set_body(answer, body);
        g_dbus_connection_send_message(connection, answer, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
        g_object_unref(answer);
    }
    void refuse(GDBusMessage* call, const char* errorName, const char* words) const {
        GDBusMessage* answer = g_dbus_message_new_method_error_literal(call, errorName, words);
        g_dbus_connection_send_message(connection, answer, G_DBUS_SEND_MESSAGE_FLAGS_NONE, nullptr, nullptr);
        g_object_unref(answer);
    }

    // The prompt ends as one the user dismissed.
    void complete() const {
        // With no destination the signal is broadcast to whoever listens on the prompt's path.
        // TRUE marks the prompt as dismissed, and the empty string merely fills the result's
        // variant.
        g_dbus_connection_emit_signal(connection, nullptr, promptPath, "org.freedesktop.Secret.Prompt",
                                      "Completed", g_variant_new("(bv)", TRUE, g_variant_new_string("")),
                                      nullptr);
    }

    // Runs on the answerer's thread and owns the call's reference, which the last line releases
    // for every behaviour, silent included.
    void answer(GDBusMessage* call) {
        const std::string member = g_dbus_message_get_member(call) ? g_dbus_message_get_member(call) : "";
        const std::string path = g_dbus_message_get_path(call) ? g_dbus_message_get_path(call) : "";
        GVariant* body = g_dbus_message_get_body(call);
        switch (behaviour) {
            case Behaviour::silent:
                break;  // never answered: the caller's bus gives up in its own time
            case Behaviour::refusing:
                refuse(call, "org.freedesktop.DBus.Error.AccessDenied", refusal);
                break;
            case Behaviour::promptNeverAnswered:
                if (member == "GetAll") {
                    reply(call, g_variant_new("(@a{sv})", propertiesOf(path)));
                } else if (member == "Get") {
                    const gchar* property = nullptr;
                    // Argument 0 is the interface, which is ignored. The name is borrowed from the
                    // body, so it stays valid while the call is held.
                    g_variant_get_child(body, 1, "&s", &property);
                    GVariant* all = propertiesOf(path);
                    GVariant* value = g_variant_lookup_value(all, property, nullptr);
                    // The dictionary is still floating here: sinking and then releasing it frees
                    // it. The value found has a reference of its own and survives.
                    g_variant_unref(g_variant_ref_sink(all));
                    if (value) {
                        reply(call, g_variant_new("(v)", value));
                        g_variant_unref(value);
                    } else {
                        refuse(call, "org.freedesktop.DBus.Error.InvalidArgs", "no such property");
                    }
                } else if (member == "OpenSession") {
                    const gchar* algorithm = nullptr;
                    g_variant_get_child(body, 0, "&s", &algorithm);
                    // libsecret asks for an encrypted session first and falls back to plain when
                    // it hears NotSupported, so this refusal is part of a normal opening.
                    if (std::string(algorithm) == "plain")
                        reply(call, g_variant_new("(vo)", g_variant_new_string(""), sessionPath));
                    else
                        refuse(call, "org.freedesktop.DBus.Error.NotSupported", "only plain");
                } else if (member == "SearchItems") {
                    // Both lists, the unlocked items and the locked ones, are empty.
                    reply(call, g_variant_new("(@ao@ao)", emptyPaths(), emptyPaths()));
                } else if (member == "ReadAlias") {
                    // The alias asked for is not looked at: each one leads to the same collection.
                    reply(call, g_variant_new("(o)", collectionPath));
                } else if (member == "Unlock") {
                    // Nothing is unlocked at once; the prompt path makes the client call Prompt
                    // and then wait for Completed.
                    reply(call,
                          g_variant_new("(@ao@o)", emptyPaths(), g_variant_new_object_path(promptPath)));
                } else if (member == "Prompt") {
                    ++shown;  // shown, and never answered: no Completed follows
                    reply(call, nullptr);
                } else if (member == "Dismiss") {
                    ++dismissed;
                    reply(call, nullptr);
                    // The reply to Dismiss goes out ahead of Completed, which is what ends the
                    // client's wait.
                    complete();
                } else {
                    refuse(call, "org.freedesktop.DBus.Error.UnknownMethod", "not in the stand-in");
                }
                break;
        }
        g_object_unref(call);
    }
};

std::optional<std::string> SecretServiceStandIn::missing() {
    // Only the variable is looked at, not the bus. A stale address passes here and fails when the
    // constructor connects.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) return "no session bus: run under scripts/with-test-services";
    return std::nullopt;
}

namespace {

// Waits until no store has a call of the service under way (one a test abandoned ends once the
// service it waits on has left the bus).
void callsOfStoresEnd() {
    // Gives up without an error after 30 seconds, so a stuck call delays a test but cannot hang it
    // here.
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (plimsy::SecretServiceStore::callsUnderWay() > 0 && std::chrono::steady_clock::now() < giveUpAt)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace

SecretServiceStandIn::SecretServiceStandIn(Behaviour behaviour) : rep_(std::make_shared<Rep>()) {
    if (auto why = missing()) throw std::runtime_error(*why);
    static std::atomic<int> made{0};
    rep_->behaviour = behaviour;
    rep_->name = "org.plimsy.test.secrets.p" + std::to_string(getpid()) + "n" + std::to_string(++made);
    GError* error = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (address) {
        // A connection of its own, not the process's shared one, so the filter sees no other
        // traffic and closing it gives up the name.
        rep_->connection = g_dbus_connection_new_for_address_sync(
            address,
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        g_free(address);
    }
    // Covers both failures: with no address the connection stays null and the error is still the
    // one from the address lookup.
    if (!rep_->connection) {
        std::string words = error ? error->message : "no session bus";
        if (error) g_error_free(error);
        throw std::runtime_error("the stand-in keyring cannot reach the bus: " + words);
    }
    rep_->filter = g_dbus_connection_add_filter(rep_->connection, &Rep::filterCall, rep_.get(), nullptr);
    rep_->answerer = std::thread([rep = rep_.get()] { rep->answerCalls(); });
    GVariant* owned = g_dbus_connection_call_sync(
        rep_->connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "RequestName", g_variant_new("(su)", rep_->name.c_str(), 4u), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    if (!owned) {
        std::string words = error ? error->message : "refused";
        if (error) g_error_free(error);
        throw std::runtime_error("the stand-in keyring could not take its name: " + words);
    }
    g_variant_unref(owned);
    // The store's library reads the service's name when it makes its proxy anew. A call some
    // store left running would make it anew on the service before this one: it ends first.
    callsOfStoresEnd();
    // Drop libsecret's cached proxy only after the variable is set, since the next proxy reads the
    // name when it is made.
    g_setenv("SECRET_SERVICE_BUS_NAME", rep_->name.c_str(), TRUE);
    secret_service_disconnect();
}

SecretServiceStandIn::~SecretServiceStandIn() {
    g_unsetenv("SECRET_SERVICE_BUS_NAME");
    secret_service_disconnect();
    g_dbus_connection_remove_filter(rep_->connection, rep_->filter);
    // A prompt still shown is dismissed by its user as the test ends, so the call it holds ends.
    if (rep_->behaviour == Behaviour::promptNeverAnswered && rep_->shown > 0) rep_->complete();
    // Pushes a Completed signal just emitted onto the bus before the connection is closed.
    g_dbus_connection_flush_sync(rep_->connection, nullptr, nullptr);
    {
        std::lock_guard guard(rep_->mutex);
        // Set under the mutex so that the answerer cannot check the flag, miss the notification
        // and then sleep for good.
        rep_->stopping = true;
    }
    rep_->arrived.notify_all();
    // The answerer sends on the connection, so it must have ended before that is closed and
    // released.
    rep_->answerer.join();
    // Its name goes with the connection: a call still waiting on it hears that the service left.
    g_dbus_connection_close_sync(rep_->connection, nullptr, nullptr);
    g_object_unref(rep_->connection);
    // The calls left waiting on it have heard it leave; the library's proxy of it goes with them.
    callsOfStoresEnd();
    secret_service_disconnect();
}

// The user's side of a dismissal: Completed is sent, but promptsDismissed does not rise, since it
// counts Dismiss calls from a client.
void SecretServiceStandIn::dismissPrompt() {
    rep_->complete();
}

int SecretServiceStandIn::promptsShown() const {
    return rep_->shown;
}
int SecretServiceStandIn::promptsDismissed() const {
    return rep_->dismissed;
}
int SecretServiceStandIn::callsTaken() const {
    return rep_->taken;
}

}  // namespace plimsy::faults
