/*
 * Checks how a handle becomes a salted key and how the secret behind local salts is kept. A raw
 * handle is first reduced to a keying form, then hashed with a salt into a short hex key, while
 * the local salter hashes the kind together with the international form under a binary key. That
 * binary key comes from a store, which must return the same whole key on later loads or fail with
 * a typed error. The hashing tests compare against digests computed by OpenSSL, so a change to the
 * hashed message or to the truncation shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "people/base/secret_store.h"
#include "people/handles/handle_key.h"
#include "people/handles/local_salter.h"
#include "people/handles/salt_key_store.h"

namespace plimsy {
namespace handle_key_test {

using std::nullopt;

TEST(HandleKeyTest, KeyingForm) {
    // A number keeps its last ten digits, which is what lets differently written forms meet: "+44
    // 20 7946 0958" and its "011" spelling both give 2079460958. Shorter numbers stay whole. The
    // same cut makes "(555) 123-4567 ext. 89" lose its front, since its twelve digits 555123456789
    // end in 5123456789.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"", nullopt},
        {" \t\n ", nullopt},
        {"no digits here", nullopt},
        {"+", nullopt},
        {"12345", "12345"},
        {"155512345678", "5512345678"},
        {"011 44 20 7946 0958", "2079460958"},
        {"+44 20 7946 0958", "2079460958"},
        {"+1 (555) 123-4567", "5551234567"},
        {"1-555-123-4567", "5551234567"},
        {"555.123.4567", "5551234567"},
        {"(555) 123-4567 ext. 89", "5123456789"},  // no dialable cut here
        {"\u00a05551234567\u3000", "5551234567"},
        // Digits of other scripts stay as written; numerals that are not decimal digits go.
        {"\u0665\u0665\u0665-\u0661\u0662\u0663-\u0664\u0665\u0666\u0667",
         "\u0665\u0665\u0665\u0661\u0662\u0663\u0664\u0665\u0666\u0667"},
        {"\uff15\uff15\uff15", "\uff15\uff15\uff15"},
        {"\u2460\u2461\u2462", nullopt},
        // Anything with an "@" is an address: lower-cased, never validated.
        {"Ann@Example.COM\t", "ann@example.com"},
        {"a@B@c", "a@b@c"},
        {" A b@C ", "a b@c"},
        {"\u039f\u0394\u039f\u03a3@X.GR", "\u03bf\u03b4\u03bf\u03c2@x.gr"},  // final sigma
        // The trimmed set is exact: U+001C-001F go, a zero-width space stays.
        {"\x1f"
         "Ann@x.com\x1c",
         "ann@x.com"},
        {"\u200bAnn@x.com", "\u200bann@x.com"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(HandleKey::normalize(input), expected) << input;
    }
}

TEST(HandleKeyTest, CardFormCutsExtensionsOfNumbersOnly) {
    // Cutting the extension before taking the last ten digits is what separates this form from the
    // plain one: "ext. 89" after a full number now leaves 5551234567. Text with an "@" is exempt,
    // so the "x3" in an address survives, and a marker with no digit before it cuts nothing.
    EXPECT_EQ(HandleKey::contactNormalize("555 123 4567 x12"), "5551234567");
    EXPECT_EQ(HandleKey::contactNormalize("+1 (555) 123-4567,,987654#"), "5551234567");
    EXPECT_EQ(HandleKey::contactNormalize("(555) 123-4567 ext. 89"), "5551234567");
    EXPECT_EQ(HandleKey::contactNormalize("Box 12 x3@Example.com"), "box 12 x3@example.com");
    EXPECT_EQ(HandleKey::contactNormalize("ext. 89"), "89");
    EXPECT_EQ(HandleKey::contactNormalize(""), nullopt);
}

// Expected keys from OpenSSL, outside this code:
//   printf '%s' HANDLE | openssl dgst -sha256 -hmac SALT   (first 32 hex characters)
// and expected fingerprints from: printf '%s' SALT | openssl dgst -sha256   (first 8).
TEST(HandleKeyTest, KeysMatchIndependentHmac) {
    // Salt and handle are hashed as their UTF-8 bytes, with no further folding. The Arabic-Indic
    // digits therefore give another key than the ASCII digits of the same number.
    const struct {
        std::string salt;
        std::string handle;
        std::string key;
    } cases[] = {
        {"salt-one", "5551234567", "4963048f44da33d6b97330cc9c314b14"},
        {"salt-two", "5551234567", "03887791413f9d4e2dd5009db9349366"},
        {"salt-one", "ann@example.com", "bc78023cace64500999a000ba55c11c2"},
        {"", "5551234567", "a7c2e75fba0491b2544389238814591f"},
        {"s\u00e4lz\u00b7\u00fc", "5551234567", "41dccc16b8c35cf45ddf517e02df3d7d"},
        {"salt-one", "\u0665\u0665\u0665\u0661\u0662\u0663\u0664\u0665\u0666\u0667",
         "48f2bf7c13335694306650b43b74e062"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HandleKey::key(c.salt, c.handle), c.key) << c.salt << " " << c.handle;
    }
    // printf '%s' 'thread:chat123456789' | openssl dgst -sha256 -hmac salt-one
    EXPECT_EQ(HandleKey::threadKey("salt-one", "chat123456789"), "536cf7cea6bae4b76857b2cf82b31d9d");
    // The "thread:" prefix in the hashed message keeps a chat id and a handle with the same text
    // from sharing a key.
    EXPECT_NE(HandleKey::threadKey("salt-one", "chat123456789"), HandleKey::key("salt-one", "chat123456789"));

    // A fingerprint is a plain digest of the salt, without a handle, so it can tell two salts
    // apart.
    const std::pair<std::string, std::string> fingerprints[] = {
        {"salt-one", "635f6706"},
        {"", "e3b0c442"},
        {"s\u00e4lz\u00b7\u00fc", "f585e46c"},
        {"482913", "4a8eec49"},
    };
    for (const auto& [salt, fingerprint] : fingerprints) {
        EXPECT_EQ(HandleKey::fingerprint(salt), fingerprint) << salt;
    }
}

TEST(HandleKeyTest, RawAndNormalizedHandlesKeyByTheirKeyingForm) {
    const std::string key = "4963048f44da33d6b97330cc9c314b14";  // of 5551234567 under salt-one
    // Raw text goes through the keying form first, so punctuation and the leading country code do
    // not change the key, while another salt does.
    EXPECT_EQ(HandleKey::keyForRaw("salt-one", "+1 (555) 123-4567"), key);
    EXPECT_EQ(HandleKey::keyForRaw("salt-one", "555-123-4567"), key);
    EXPECT_NE(HandleKey::keyForRaw("salt-two", "555-123-4567"), key);
    EXPECT_EQ(HandleKey::keyForRaw("salt-one", "no digits"), nullopt);

    EXPECT_EQ(HandleKey::key("salt-one", NormalizedHandle{HandleKind::phone, "+15551234567"}), key);
    // The kind takes no part in this key: the same value marked as an email gives the phone's key.
    // The local salter further down behaves the other way.
    EXPECT_EQ(HandleKey::key("salt-one", NormalizedHandle{HandleKind::email, "+15551234567"}), key);
    EXPECT_EQ(HandleKey::key("salt-one", NormalizedHandle{HandleKind::phone, ""}), nullopt);
}

TEST(HandleKeyTest, KeyShape) {
    // A key is exactly 32 lower-case hex characters. Fingerprints have 8 and local salts 64, so
    // length alone tells the three apart.
    EXPECT_TRUE(HandleKey::isKey(HandleKey::key("s", "5551234567")));
    EXPECT_TRUE(HandleKey::isKey(HandleKey::threadKey("s", "chat1")));
    EXPECT_FALSE(HandleKey::isKey(HandleKey::fingerprint("s")));
    EXPECT_FALSE(HandleKey::isKey(LocalSalter{}.salt({HandleKind::phone, "+15551234567"})));
    // Upper case is refused, then lengths of 31 and 33, then a right-sized text whose last letter
    // is not a hex digit.
    EXPECT_FALSE(HandleKey::isKey("4963048F44DA33D6B97330CC9C314B14"));
    EXPECT_FALSE(HandleKey::isKey("4963048f44da33d6b97330cc9c314b1"));
    EXPECT_FALSE(HandleKey::isKey("4963048f44da33d6b97330cc9c314b14a"));
    EXPECT_FALSE(HandleKey::isKey("4963048f44da33d6b97330cc9c314b1g"));
    EXPECT_FALSE(HandleKey::isKey("4963048f44da33d6b97330cc9c314\u00e9"));  // 32 bytes, not hex
    EXPECT_FALSE(HandleKey::isKey(""));
}

// Fills the key with the bytes 00, 01, 02 and so on, matching the hexkey in the OpenSSL command
// below; changing either one alone breaks the expected salts.
LocalSaltKey countingKey() {
    LocalSaltKey key;
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(i);
    return key;
}

// Expected salts from OpenSSL, outside this code:
//   printf '%s' MESSAGE | openssl dgst -sha256 -mac HMAC
//     -macopt hexkey:000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f
// (one command line).
TEST(LocalSalterTest, SaltsCoverKindAndInternationalForm) {
    LocalSalter salter{countingKey()};
    const std::string phone =
        "64be2a5364eb29914beac303565394c6ebe71e2d8d868023fe739ea531a288d1";  // phone:+15551234567
    const std::string email =
        "e7daf7bee89bb0edc215c52e66f322f44c6a4aaa60cf37c1dece6def8f7a77ef";  // email:ann@example.com
    EXPECT_EQ(salter.salt(NormalizedHandle{HandleKind::phone, "+15551234567"}), phone);
    // The overload taking raw text normalises it first, so a ten-digit number gains its "+1" and
    // reaches the same salt as the finished handle.
    EXPECT_EQ(salter.salt("(555) 123-4567", HandleKind::phone), phone);
    EXPECT_EQ(salter.salt(" Ann@Example.com", HandleKind::email), email);
    // The kind is part of the hashed message, so equal values of different kinds get different
    // salts.
    EXPECT_NE(salter.salt(NormalizedHandle{HandleKind::email, "+15551234567"}), phone);
    // Two digits are too few for a phone number, so there is no form to salt.
    EXPECT_EQ(salter.salt("12", HandleKind::phone), nullopt);
}

TEST(SaltKeyStoreTest, InMemoryStoreHandsBackOnlyWholeKeys) {
    Bytes key(32, 7);
    InMemorySaltKeyStore store(key);
    LocalSaltKey first = store.loadOrCreateKey();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), key.begin(), key.end()));
    EXPECT_EQ(store.loadOrCreateKey(), first);

    // These lengths sit just below and just above 32, plus the empty key. The error must carry the
    // length found, and a load that does not throw is reported by the failure line in the try
    // block.
    for (std::size_t length : {31u, 33u, 0u}) {
        InMemorySaltKeyStore bad{Bytes(length, 1)};
        try {
            bad.loadOrCreateKey();
            ADD_FAILURE() << "no error for " << length << " bytes";
        } catch (const SaltKeyError& error) {
            EXPECT_EQ(error, SaltKeyError::badLength(length));
        }
    }
}

TEST(SaltKeyStoreTest, KeychainStoreCreatesOnFirstUseThenKeepsTheKey) {
    auto secrets = std::make_shared<InMemorySecretStore>();
    KeychainSaltKeyStore store(secrets, "app.test.salt", "local");
    LocalSaltKey created = store.loadOrCreateKey();

    std::optional<Bytes> stored = secrets->load("app.test.salt", "local");
    // A fatal check, because the next line dereferences the stored value.
    ASSERT_TRUE(stored);
    EXPECT_TRUE(std::equal(created.begin(), created.end(), stored->begin(), stored->end()));
    // A second store object over the same secrets finds the saved key, which shows that it
    // persists outside the object that created it. Another account name gets a key of its own.
    EXPECT_EQ(KeychainSaltKeyStore(secrets, "app.test.salt", "local").loadOrCreateKey(), created);
    EXPECT_NE(KeychainSaltKeyStore(secrets, "app.test.salt", "other").loadOrCreateKey(), created);
}

TEST(SaltKeyStoreTest, KeychainStoreLeavesAShortItemAlone) {
    auto secrets = std::make_shared<InMemorySecretStore>();
    secrets->save("app.test.salt", "local", Bytes(16, 3));
    KeychainSaltKeyStore store(secrets, "app.test.salt", "local");
    try {
        store.loadOrCreateKey();
        ADD_FAILURE() << "a 16-byte item was accepted";
    } catch (const SaltKeyError& error) {
        EXPECT_EQ(error, SaltKeyError::badLength(16));
    }
    // The rejected item must still be there unchanged: a wrong length is reported, not repaired by
    // writing a new key over it.
    EXPECT_EQ(secrets->load("app.test.salt", "local"), Bytes(16, 3));
}

// Fails every save with a given status; reads go to an empty store.
class RefusingSecretStore : public InMemorySecretStore {
public:
    // The status and the text are both checked below, to show that they survive the change of
    // error type.
    void save(std::string_view, std::string_view, ByteView) override { throw SecretStoreError(7, "locked"); }
};

TEST(SaltKeyStoreTest, KeychainStoreReportsTheStoreStatus) {
    auto secrets = std::make_shared<RefusingSecretStore>();
    KeychainSaltKeyStore store(secrets, "app.test.salt", "local");
    try {
        store.loadOrCreateKey();
        ADD_FAILURE() << "a refused save went unreported";
    } catch (const SaltKeyError& error) {
        // The store's status becomes the keychain error's status, and its message stays readable
        // in what().
        EXPECT_EQ(error, SaltKeyError::keychain(7));
        EXPECT_NE(std::string(error.what()).find("locked"), std::string::npos);
    }
    EXPECT_EQ(secrets->load("app.test.salt", "local"), nullopt);
}

TEST(SaltKeyStoreTest, CallersCreatingAtOnceEndWithOneKey) {
    auto secrets = std::make_shared<InMemorySecretStore>();
    // Sized before the threads start, so the references they hold stay valid, and each thread
    // writes an element of its own.
    std::vector<LocalSaltKey> keys(8);
    std::vector<std::thread> threads;
    for (LocalSaltKey& key : keys) {
        // Every thread builds its own store object and shares just the secrets, so a lock inside
        // one store object would not be enough to make them agree.
        threads.emplace_back([&secrets, &key] {
            key = KeychainSaltKeyStore(secrets, "app.test.salt", "local").loadOrCreateKey();
        });
    }
    // Joining comes before the keys are read, since reading them while a thread still writes would
    // be a data race.
    for (std::thread& thread : threads) thread.join();
    // The set folds equal keys together, so a size of one means all eight callers got the same
    // key.
    EXPECT_EQ(std::set<LocalSaltKey>(keys.begin(), keys.end()).size(), 1u);
}

}  // namespace handle_key_test
}  // namespace plimsy
