#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "people/base/crypto.h"

namespace plimsy {
namespace base_crypto_test {

Bytes hex(const char* text) {
    Bytes out;
    EXPECT_TRUE(fromHex(text, out));
    return out;
}

// A worker that used the crypto library and ends only as the process exits (a pool's thread joined
// by a static destructor, one expiring as the process ends) ends with its own state: the library
// is not taken down under it at exit, which left its state behind or freed it twice. In a process
// of its own, where the library's first use is this worker's, after the exit handler that ends it.
TEST(CryptoDeathTest, AWorkerEndingAsTheProcessExitsEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static std::mutex lock;
            static std::condition_variable changed;
            static bool used = false;
            static bool ending = false;
            static std::thread* worker = nullptr;
            std::atexit([] {
                {
                    std::lock_guard<std::mutex> held(lock);
                    ending = true;
                }
                changed.notify_all();
                worker->join();
            });
            worker = new std::thread([] {
                (void)randomBytes(16);
                (void)sha256(viewOf("abc"));
                std::unique_lock<std::mutex> held(lock);
                used = true;
                changed.notify_all();
                changed.wait(held, [] { return ending; });
            });
            {
                std::unique_lock<std::mutex> held(lock);
                changed.wait(held, [] { return used; });
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(CryptoTest, DigestsMatchPublishedVectors) {
    EXPECT_EQ(toHex(sha256(viewOf("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(toHex(md5(viewOf("abc"))), "900150983cd24fb0d6963f7d28e17f72");
    // RFC 4231 test case 2.
    EXPECT_EQ(toHex(hmacSha256(viewOf("Jefe"), viewOf("what do ya want for nothing?"))),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(CryptoTest, HmacFollowsEachCallsKey) {
    // RFC 4231 cases 1 and 2 and the empty key, in turns, so no call keeps the last one's key.
    const struct {
        Bytes key;
        const char* data;
        const char* mac;
    } cases[] = {
        {bytesOf("Jefe"), "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {hex("0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b"), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {{}, "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) EXPECT_EQ(toHex(hmacSha256(c.key, viewOf(c.data))), c.mac) << c.data;
    }
}

TEST(CryptoTest, KeyDerivationsMatchPublishedVectors) {
    // RFC 5869 test case 1.
    Bytes okm = hkdfSha256(hex("0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b"),
                           hex("000102030405060708090a0b0c"), hex("f0f1f2f3f4f5f6f7f8f9"), 42);
    EXPECT_EQ(toHex(okm),
              "3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865");
    // PBKDF2-HMAC-SHA256, password "password", salt "salt", 1 and 4096 rounds.
    EXPECT_EQ(toHex(pbkdf2Sha256(viewOf("password"), viewOf("salt"), 1, 32)),
              "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    EXPECT_EQ(toHex(pbkdf2Sha256(viewOf("password"), viewOf("salt"), 4096, 32)),
              "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

TEST(CryptoTest, AeadSealsOpensAndRefusesTampering) {
    Bytes key = randomBytes(32);
    Bytes aad = bytesOf("context");
    for (Aead algorithm : {Aead::aesGcm, Aead::chaChaPoly}) {
        SealedBox box = aeadSeal(algorithm, key, viewOf("hello"), aad);
        EXPECT_EQ(box.nonce.size(), 12u);
        EXPECT_EQ(box.tag.size(), 16u);
        auto reopened = SealedBox::fromCombined(box.combined());
        ASSERT_TRUE(reopened);
        EXPECT_EQ(aeadOpen(algorithm, key, *reopened, aad), bytesOf("hello"));
        EXPECT_FALSE(aeadOpen(algorithm, key, box, viewOf("other")));
        SealedBox tampered = box;
        tampered.ciphertext[0] ^= 1;
        EXPECT_FALSE(aeadOpen(algorithm, key, tampered, aad));
        EXPECT_FALSE(aeadOpen(algorithm, randomBytes(32), box, aad));
    }
    EXPECT_FALSE(SealedBox::fromCombined(Bytes(27)));
    EXPECT_THROW(aeadSeal(Aead::aesGcm, Bytes(16), {}), CryptoError);
}

TEST(CryptoTest, AesGcmKnownAnswer) {
    // NIST GCM test case 14 (256-bit zero key, zero nonce, one zero block).
    SealedBox box = aeadSeal(Aead::aesGcm, Bytes(32), Bytes(16), {}, Bytes(12));
    EXPECT_EQ(toHex(box.ciphertext), "cea7403d4d606b6e074ec5d3baf39d18");
    EXPECT_EQ(toHex(box.tag), "d0d1c8a799996bf0265b98b5d48ab919");
}

TEST(CryptoTest, UuidsAreVersionFourAndUpperCase) {
    std::string uuid = newUuidString();
    ASSERT_EQ(uuid.size(), 36u);
    EXPECT_EQ(uuid[14], '4');
    EXPECT_EQ(uuid.find_first_of("abcdef"), std::string::npos);
    EXPECT_NE(uuid, newUuidString());
}

}  // namespace base_crypto_test
}  // namespace plimsy
