// Pairing code, nonce and salt of the head start, and the crypto labels they rest on.
// Expected salts were computed independently with Python's hashlib.pbkdf2_hmac.
#include <gtest/gtest.h>

#include <set>

#include "people/base/crypto_labels.h"
#include "people/headstart/pairing.h"

namespace plimsy {
namespace headstart_pairing_test {

constexpr const char* kNonce = "00112233445566778899aabbccddeeff";
// pbkdf2_hmac('sha256', b'K7M2QX', kdfDomain + nonce, rounds, 32).hex()
constexpr const char* kSalt1000 = "2fca434af135428661061db9bf5fc6c8ec2d7094687d425f0e5c56e3df635973";
constexpr const char* kSaltReal = "de437259fac2f6f9d5ab1fe7c6e9cecd2f5670fa00a38f3104ccabaa8edca064";

TEST(HeadStartCryptoLabels, ValuesArePinned) {
    // Stored and exchanged files depend on these bytes; a change here breaks every pairing.
    EXPECT_EQ(CryptoLabels::headStartKdfDomain, "app.plimsy.headstart.pairing-salt.v1|");
    EXPECT_EQ(CryptoLabels::headStartKdfDomain.size(), 37u);
    EXPECT_EQ(CryptoLabels::headStartKeyInfo, "app.plimsy.headstart.bundle-seal.v2");
    EXPECT_EQ(CryptoLabels::headStartKeyInfo.size(), 35u);
    EXPECT_EQ(CryptoLabels::headStartAadPrefix, "app.plimsy.headstart.seal.v2|");
    EXPECT_EQ(CryptoLabels::headStartAadPrefix.size(), 29u);
    EXPECT_EQ(Pairing::kdfDomain, CryptoLabels::headStartKdfDomain);
}

TEST(HeadStartPairing, CanonicalCodeForgivesCaseAndSeparators) {
    struct Case {
        const char* typed;
        std::optional<std::string> canonical;
    };
    const Case cases[] = {
        {"K7M2QX", "K7M2QX"},
        {"k7m2qx", "K7M2QX"},
        {" k7m-2qx\n", "K7M2QX"},
        {"K\t7 M\u00B72 Q-X", "K7M2QX"},
        {"k7m\r\n2qx", "K7M2QX"},
        {"\u00A0K7M2QX\u2003", "K7M2QX"},
        {"k7m2\u00DF", "K7M2SS"},   // upper-cased before counting: ß becomes SS
        {"K7M2Q0", std::nullopt},   // 0 is not in the alphabet
        {"K7M2Q1", std::nullopt},   // nor 1
        {"K7M2QI", std::nullopt},   // nor I
        {"K7M2QO", std::nullopt},   // nor O
        {"K7M2Q", std::nullopt},    // five
        {"K7M2QXA", std::nullopt},  // seven
        {"K7M_2QX", std::nullopt},  // only white space, "-" and the middle dot are dropped
        {"", std::nullopt},
        {"K7M2QX\u0301", std::nullopt},  // an accent makes its character a non-alphabet one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pairing::canonicalCode(c.typed), c.canonical) << c.typed;
    }
}

TEST(HeadStartPairing, DisplayCodeAndQrPayload) {
    EXPECT_EQ(Pairing::displayCode("K7M2QX"), "K7M-2QX");
    EXPECT_EQ(Pairing::displayCode("K7M-2QX"), "K7M-2QX");
    EXPECT_EQ(Pairing::displayCode("K7M2Q"), "K7M2Q");
    EXPECT_EQ(Pairing::displayCode("k7m2qx"), "k7m-2qx");  // not canonicalised

    EXPECT_EQ(Pairing::qrPayload("K7M2QX"), "plimsy-pair:1:K7M2QX");
    EXPECT_EQ(Pairing::codeFromQRPayload("plimsy-pair:1:K7M2QX"), "K7M2QX");
    EXPECT_EQ(Pairing::codeFromQRPayload("plimsy-pair:1:k7m-2qx"), "K7M2QX");
    EXPECT_EQ(Pairing::codeFromQRPayload("plimsy-pair:2:K7M2QX"), std::nullopt);
    EXPECT_EQ(Pairing::codeFromQRPayload("PLIMSY-PAIR:1:K7M2QX"), std::nullopt);
    EXPECT_EQ(Pairing::codeFromQRPayload("K7M2QX"), std::nullopt);

    PairingStatus status{"K7M2QX", std::nullopt, false};
    EXPECT_EQ(status.displayCode(), "K7M-2QX");
    EXPECT_EQ(status.qrPayload(), "plimsy-pair:1:K7M2QX");
}

TEST(HeadStartPairing, NonceShape) {
    EXPECT_TRUE(Pairing::isNonce(kNonce));
    EXPECT_FALSE(Pairing::isNonce("00112233445566778899AABBCCDDEEFF"));
    EXPECT_FALSE(Pairing::isNonce("00112233445566778899aabbccddeef"));
    EXPECT_FALSE(Pairing::isNonce("00112233445566778899aabbccddeeff0"));
    EXPECT_FALSE(Pairing::isNonce("00112233445566778899aabbccddeefg"));
}

TEST(HeadStartPairing, GeneratedValuesHaveTheirForms) {
    std::set<std::string> codes;
    for (int i = 0; i < 200; ++i) {
        std::string code = Pairing::generateCode();
        EXPECT_EQ(Pairing::canonicalCode(code), code);
        codes.insert(code);

        std::string nonce = Pairing::generateNonce();
        EXPECT_TRUE(Pairing::isNonce(nonce)) << nonce;

        std::string legacy = HeadStartCode::generate();
        ASSERT_EQ(legacy.size(), HeadStartCode::length);
        for (char c : legacy) EXPECT_NE(HeadStartCode::alphabet.find(c), std::string_view::npos) << legacy;
    }
    EXPECT_GT(codes.size(), 190u);  // 30 random bits per code: repeats would mean a broken source
}

TEST(HeadStartPairing, LegacyCodeUsesTheWholeAlphabet) {
    std::set<char> seen;
    for (int i = 0; i < 100; ++i) {
        for (char c : HeadStartCode::generate()) seen.insert(c);
    }
    EXPECT_EQ(seen.size(), HeadStartCode::alphabet.size());
}

TEST(HeadStartPairing, SaltMatchesAnIndependentDerivation) {
    EXPECT_EQ(Pairing::deriveSaltUncached("K7M2QX", kNonce, 1000), kSalt1000);
    // Any spelling of the code derives from its canonical form.
    EXPECT_EQ(Pairing::deriveSaltUncached("k7m-2qx", kNonce, 1000), kSalt1000);
}

TEST(HeadStartPairing, SaltAtTheRealRoundCount) {
    EXPECT_EQ(Pairing::kdfIterations, 4'000'000u);
    EXPECT_EQ(Pairing::deriveSalt("K7M2QX", kNonce), kSaltReal);
}

TEST(HeadStartPairing, DerivationErrorsInOrder) {
    using Kind = Pairing::PairingError::Kind;
    auto errorOf = [](const char* code, const char* nonce) -> std::optional<Kind> {
        try {
            Pairing::deriveSaltUncached(code, nonce, 1);
        } catch (const Pairing::PairingError& error) {
            return error.kind();
        }
        return std::nullopt;
    };
    EXPECT_EQ(errorOf("K7M2Q0", kNonce), Kind::badCode);
    EXPECT_EQ(errorOf("K7M2QX", "00112233445566778899AABBCCDDEEFF"), Kind::badNonce);
    EXPECT_EQ(errorOf("K7M2QX", "00112233445566778899aabbccddeef"), Kind::badNonce);
    EXPECT_EQ(errorOf("K7M2QX", "00112233445566778899aabbccddeeff0"), Kind::badNonce);
    EXPECT_EQ(errorOf("K7M2QX", "00112233445566778899aabbccddeefz"), Kind::badNonce);
    EXPECT_EQ(errorOf("bad", "bad"), Kind::badCode);  // the code is checked first
    EXPECT_THROW(Pairing::deriveSalt("bad", kNonce, 1), Pairing::PairingError);
}

TEST(HeadStartPairing, CacheKeepsSeventeenAndEmptiesOnTheEighteenth) {
    PairingSaltCache cache;
    auto nonce = [](int i) {
        char text[33];
        std::snprintf(text, sizeof text, "%032x", i);
        return std::string(text);
    };
    for (int i = 0; i < 17; ++i) cache.salt("K7M2QX", nonce(i), 1);
    EXPECT_EQ(cache.count(), 17u);
    // A known key in another spelling is a hit: nothing is added.
    cache.salt("k7m 2qx", nonce(0), 1);
    EXPECT_EQ(cache.count(), 17u);
    cache.salt("K7M2QX", nonce(17), 1);
    EXPECT_EQ(cache.count(), 1u);
    // The first key was dropped with the rest and is derived (and stored) again.
    cache.salt("K7M2QX", nonce(0), 1);
    EXPECT_EQ(cache.count(), 2u);
}

TEST(HeadStartPairing, CachedSaltsEqualUncachedOnesAndFailuresAreNotStored) {
    PairingSaltCache cache;
    EXPECT_EQ(cache.salt("k7m-2qx", kNonce, 1000), kSalt1000);
    EXPECT_EQ(cache.salt("K7M2QX", kNonce, 1000), kSalt1000);
    EXPECT_NE(cache.salt("K7M2QX", "ffeeddccbbaa99887766554433221100", 1000), kSalt1000);
    EXPECT_EQ(cache.count(), 2u);
    EXPECT_THROW(cache.salt("K7M2QX", "NOT-A-NONCE", 1000), Pairing::PairingError);
    EXPECT_THROW(cache.salt("K7M2Q", kNonce, 1000), Pairing::PairingError);
    EXPECT_EQ(cache.count(), 2u);
}

}  // namespace headstart_pairing_test
}  // namespace plimsy
