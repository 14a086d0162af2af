/*
 * Runs one set of behaviour checks against the in-memory store and the Secret Service store, then
 * checks that a salt key lasts beyond the object that created it. The tests that need the Secret
 * Service first ask a shared probe and skip with its reason when no service can be used.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "people/base/crypto.h"
#include "people/base/secret_store.h"
#include "people/handles/salt_key_store.h"

namespace plimsy {
namespace secret_store_test {

// The behaviour every secret store shares. Uses items under the given service only.
void checkStoreContract(SecretStore& store, const std::string& service) {
    // The service name must be unused when the checks begin, or this first load already fails.
    EXPECT_EQ(store.load(service, "alice"), std::nullopt);

    // Zero bytes at the start and in the middle, and bytes that are not valid text, catch a store
    // that treats values as strings.
    const Bytes binary{0x00, 0xff, 0x10, 0x00, 0x80, 0x7f};
    store.save(service, "alice", binary);
    EXPECT_EQ(store.load(service, "alice"), binary);
    EXPECT_EQ(store.load(service, "bob"), std::nullopt);
    // The longer name shares its beginning with the service, so a store that matches by prefix
    // fails here.
    EXPECT_EQ(store.load(service + ".other", "alice"), std::nullopt);

    const Bytes replacement = bytesOf("second");
    store.save(service, "alice", replacement);
    EXPECT_EQ(store.load(service, "alice"), replacement);

    store.save(service, "bob", bytesOf("bob's"));
    // The result tells whether there was an item to remove: true the first time, false the second.
    EXPECT_TRUE(store.remove(service, "alice"));
    EXPECT_FALSE(store.remove(service, "alice"));
    EXPECT_EQ(store.load(service, "alice"), std::nullopt);
    EXPECT_EQ(store.load(service, "bob"), bytesOf("bob's"));
    EXPECT_TRUE(store.remove(service, "bob"));
}

TEST(SecretStoreTest, InMemoryStore) {
    InMemorySecretStore store;
    checkStoreContract(store, "app.test.secrets");
}

// A reason to skip the Secret Service tests, or nothing when one answers. Only a private
// service started by scripts/with-test-services is used, never the desktop's own keyring.
std::optional<std::string> probeSecretService() {
    if (!std::getenv("PLIMSY_SECRET_SERVICE")) {
        return "PLIMSY_SECRET_SERVICE is not set: run under scripts/with-test-services for a private Secret "
               "Service";
    }
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        return "no session bus: DBUS_SESSION_BUS_ADDRESS is not set";
    try {
        // Saving and removing a real item shows more than a connection would. Exceptions other
        // than SecretStoreError pass through to the calling test.
        SecretServiceStore store;
        store.save("app.test.probe", "probe", bytesOf("probe"));
        store.remove("app.test.probe", "probe");
    } catch (const SecretStoreError& error) {
        return std::string("no Secret Service on the session bus: ") + error.what();
    }
    return std::nullopt;
}

std::optional<std::string> secretServiceMissing() {
    // The static makes the probe run once, and both tests share its answer.
    static const std::optional<std::string> reason = probeSecretService();
    return reason;
}

TEST(SecretStoreTest, SecretServiceStore) {
    if (std::optional<std::string> reason = secretServiceMissing()) GTEST_SKIP() << *reason;
    SecretServiceStore store;
    // A fresh name keeps items left by an interrupted run from breaking the first check.
    checkStoreContract(store, "app.test.secrets." + newUuidString());
}

TEST(SecretStoreTest, SaltKeyKeptInTheSecretService) {
    if (std::optional<std::string> reason = secretServiceMissing()) GTEST_SKIP() << *reason;
    const std::string service = "app.test.salt." + newUuidString();
    LocalSaltKey created =
        KeychainSaltKeyStore(std::make_shared<SecretServiceStore>(), service, "local").loadOrCreateKey();
    // New store objects are used for the second load, so an equal key must have come from the
    // service and not from memory.
    EXPECT_EQ(
        KeychainSaltKeyStore(std::make_shared<SecretServiceStore>(), service, "local").loadOrCreateKey(),
        created);

    SecretServiceStore store;
    EXPECT_EQ(store.load(service, "local"), Bytes(created.begin(), created.end()));
    EXPECT_TRUE(store.remove(service, "local"));
}

}  // namespace secret_store_test
}  // namespace plimsy
