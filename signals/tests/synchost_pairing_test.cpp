// The AirDrop pairing record and its stores, and the decisions that turn links and typed codes
// into a pairing.
#include <gtest/gtest.h>

#include "people/base/secret_store.h"
#include "people/headstart/pair_link.h"
#include "people/headstart/pairing.h"
#include "signals/synchost/mac_pairing.h"
#include "signals/synchost/pairing_record.h"

using namespace plimsy;

namespace synchost_pairing_test {

// Only the lengths count here, 64 characters of salt and 32 of nonce; the keychain test saves this
// one first and then overwrites it with another of the same shape.
const PairingRecord record{std::string(64, 'a'), std::string(32, 'b')};

TEST(PairingRecord, KeychainItemIsUpdatedBlankedAndReadAsNothingWhenUnreadable) {
    auto service = std::make_shared<InMemorySecretStore>();
    // The keychain and the test share one service, so the test can read and plant the raw item
    // behind the keychain's back.
    PairingKeychain keychain(service);
    EXPECT_FALSE(keychain.load());
    keychain.clear();  // no item: none is made
    EXPECT_FALSE(service->load(PairingKeychain::service, PairingKeychain::account));

    keychain.save(record);
    const PairingRecord next{std::string(64, 'c'), std::string(32, 'd')};
    keychain.save(next);
    EXPECT_EQ(keychain.load(), next);
    // Service and account are spelled out instead of taken from the constants, so changing a
    // constant fails here. The comparison also fixes the order of the keys and the absence of
    // spaces.
    const Bytes item = *service->load("app.plimsy.mac.pairing", "v1");
    EXPECT_EQ(std::string(item.begin(), item.end()),
              "{\"salt\":\"" + next.salt + "\",\"nonce\":\"" + next.nonce + "\"}");

    keychain.clear();
    EXPECT_FALSE(keychain.load());
    EXPECT_TRUE(service->load(PairingKeychain::service, PairingKeychain::account));  // blanked, still there

    // In turn: no JSON, an array for an object, a salt of the wrong type, and no salt. Each loads
    // as nothing and none throws.
    for (const char* data : {"not json", "[]", "{\"salt\":1,\"nonce\":\"x\"}", "{\"nonce\":\"x\"}"}) {
        service->save(PairingKeychain::service, PairingKeychain::account, bytesOf(data));
        EXPECT_FALSE(keychain.load()) << data;
    }
    // Key order and unknown keys don't matter when reading, and one-character values pass, so
    // load() does not check lengths.
    service->save(PairingKeychain::service, PairingKeychain::account,
                  bytesOf("{\"nonce\":\"n\",\"extra\":true,\"salt\":\"s\"}"));
    EXPECT_EQ(keychain.load(), (PairingRecord{"s", "n"}));
}

TEST(MacPairing, LinksAndTypedCodes) {
    const std::string app = *PairLink::appURL("ABCDEF");
    const std::string web = *PairLink::webURL("ABCDEF");
    using Decision = MacPairing::LinkDecision;
    // The flag turns the same app link from pairing at once into a question about replacing. The
    // web link is rejected here although it holds the same code, while codeFromTyped() below
    // accepts it.
    EXPECT_EQ(MacPairing::decide(app, false), Decision::pair("ABCDEF"));
    EXPECT_EQ(MacPairing::decide(app, true), Decision::askToReplace("ABCDEF"));
    EXPECT_EQ(MacPairing::decide(web, false), Decision::reject(MacPairing::linkCodeFailed));
    EXPECT_EQ(MacPairing::decide("https://example.com/", false),
              Decision::reject(MacPairing::linkCodeFailed));
    EXPECT_EQ(MacPairing::decideLinkCode(std::string("abc-def"), true), Decision::askToReplace("ABCDEF"));
    EXPECT_EQ(MacPairing::decideLinkCode(std::nullopt, false), Decision::reject(MacPairing::linkCodeFailed));

    // ABCDE0 has six characters and still gives no code; ABCD-EFGH has eight letters without its
    // dash.
    const std::vector<std::pair<std::string, std::optional<std::string>>> typed = {
        {"ABCDEF", "ABCDEF"},        {"  abc def\n", "ABCDEF"},   {web, "ABCDEF"},
        {" " + app + " ", "ABCDEF"}, {"", std::nullopt},          {"   \n", std::nullopt},
        {"ABCDE0", std::nullopt},    {"ABCD-EFGH", std::nullopt},
    };
    for (const auto& [text, code] : typed) EXPECT_EQ(MacPairing::codeFromTyped(text), code) << text;
}

TEST(MacPairing, PairingDerivesAndStoresOrStoresNothing) {
    MemoryPairingStore store;
    try {
        // Five characters are one short of a code. The store must still be empty after the throw.
        MacPairing::pair("ABCDE", store, 1000);
        ADD_FAILURE() << "a bad code paired";
    } catch (const Pairing::PairingError& error) {
        EXPECT_EQ(error.kind(), Pairing::PairingError::Kind::badCode);
    }
    EXPECT_FALSE(store.load());

    const PairingRecord made = MacPairing::pair("abc-def", store, 1000);
    EXPECT_TRUE(Pairing::isNonce(made.nonce));
    // The salt can be recomputed from the normalized code, the stored nonce and the same 1000 that
    // was given to pair(); a different number on either side would break the match.
    EXPECT_EQ(made.salt, Pairing::deriveSaltUncached("ABCDEF", made.nonce, 1000));
    EXPECT_EQ(store.load(), made);
    EXPECT_NE(MacPairing::pair("ABCDEF", store, 1000).nonce, made.nonce);  // a fresh nonce each time
}

}  // namespace synchost_pairing_test
