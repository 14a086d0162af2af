// The sealed head-start file, reading files with a code, and sorting and opening incoming files.
// Key and associated-data vectors were computed independently with Python's hmac; a Python
// script on the cryptography package opens our files and seals files that we open.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "people/base/crypto.h"
#include "people/handles/handle_key.h"
#include "people/headstart/head_start_incoming.h"
#include "people/headstart/head_start_sealed.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace headstart_sealed_test {

using Refusal = HeadStartBundle::Refusal;

// This code, kNonce and kRounds together derive kSalt, so a test can open the same file by code or
// by salt.
constexpr const char* kCode = "K7M2QX";
constexpr std::uint32_t kRounds = 1000;  // the fixtures' salt was derived with 1000 rounds
constexpr const char* kNonce = "00112233445566778899aabbccddeeff";
// The seal key is derived from these 64 characters as text, not from the 32 bytes they spell.
constexpr const char* kSalt = "2fca434af135428661061db9bf5fc6c8ec2d7094687d425f0e5c56e3df635973";
constexpr const char* kFingerprint = "ce5ff0c7";
// HKDF-SHA256(ikm = salt text, salt = empty, info = keyInfo, 32), by Python's hmac.
constexpr const char* kSealKey = "0c76a7052a723a6815423f24c667a32a291ff1c59c1094ea605d673a828d7a70";
// GCM takes 12 bytes here. Repeating them makes sealed output reproducible, which suits
// comparisons in tests; real files get a new nonce for each sealing.
const Bytes kGcmNonce = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// A format 2 bundle, the kind that may be sealed. It carries kNonce and kFingerprint, so it
// belongs to the pairing of kCode.
HeadStartBundle fullBundle() {
    return HeadStartBundle::decode(testing::fixture("people", "headstart/bundle_full.json"));
}

// A format 1 bundle of the same pairing, holding one row and a "since" value that makes it a
// delta. It is written as plain text, and seal() refuses it.
HeadStartBundle plainBundle() {
    return HeadStartBundle::decode(testing::fixture("people", "headstart/bundle_delta_plain.json"));
}

// Returns the refusal so that a test can compare its kind and detail, or nothing when the call
// succeeds. An exception of another type passes through and fails the test.
std::optional<Refusal> refusalOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const Refusal& refusal) {
        return refusal;
    }
    return std::nullopt;
}

// A wrapper around a box sealed by hand, for damage the sealing code would never make.
HeadStartSealed handSealed(const std::string& plain, const std::string& keySalt, const std::string& nonce,
                           const std::string& fingerprint) {
    // The nonce and fingerprint must be set before sealing, because additionalData() is built from
    // them and the tag covers it. The box itself is not part of that data, so it can stay empty
    // until it exists.
    HeadStartSealed wrapper{2, nonce, fingerprint, {}};
    SealedBox box = aeadSeal(Aead::aesGcm, HeadStartSealed::key(keySalt), viewOf(plain),
                             wrapper.additionalData(), kGcmNonce);
    // The combined form is the GCM nonce, then the ciphertext, then the tag, which is the layout
    // the tampering cases index into.
    wrapper.sealed = base64Encode(box.combined());
    return wrapper;
}

// Changes bytes inside the box and encodes them again. The Base64 stays well formed, so a refusal
// comes from the box and not from its text form.
std::string reencodedBox(const HeadStartSealed& wrapper, const std::function<void(Bytes&)>& edit) {
    Bytes box;
    // An ASSERT cannot stand here, because it returns without a value and this function returns a
    // string.
    EXPECT_TRUE(base64Decode(wrapper.sealed, box));
    edit(box);
    return base64Encode(box);
}

// Pins the key derivation and the exact bytes bound to the seal. Should either drift, files sealed
// earlier would no longer open, even though a round trip within one build would still pass.
TEST(HeadStartSealed, KeyAndAssociatedDataVectors) {
    EXPECT_EQ(toHex(HeadStartSealed::key(kSalt)), kSealKey);
    HeadStartSealed wrapper{2, kNonce, kFingerprint, ""};
    EXPECT_EQ(textOf(wrapper.additionalData()),
              "app.plimsy.headstart.seal.v2|00112233445566778899aabbccddeeff|ce5ff0c7");
    // 29 bytes of prefix, 32 of nonce, one bar and 8 of fingerprint make 70.
    EXPECT_EQ(wrapper.additionalData().size(), 70u);
}

// Follows one bundle out to file bytes and back along each way of opening: with the salt, with the
// code, and with verify(), which yields the salt without the bundle.
TEST(HeadStartSealed, SealAndOpenRoundTrip) {
    HeadStartBundle bundle = fullBundle();
    std::string file = bundle.fileBytes(kSalt);
    EXPECT_NE(bundle.fileBytes(kSalt), file);  // a fresh nonce every time

    HeadStartSealed wrapper = HeadStartSealed::decode(file);
    EXPECT_EQ(wrapper.format, 2);
    EXPECT_EQ(wrapper.pairing_nonce, kNonce);
    EXPECT_EQ(wrapper.salt_fingerprint, kFingerprint);
    // Decoding and encoding again gives the same bytes, so a received wrapper can be written out
    // unchanged.
    EXPECT_EQ(wrapper.encoded(), file);
    EXPECT_EQ(wrapper.openWithSalt(kSalt), bundle);
    // The code is typed in another spelling on purpose: it is brought to its canonical form before
    // the salt is derived. The salt comes back with the bundle, so the caller need not derive it a
    // second time.
    auto [opened, salt] = wrapper.openWithCode("k7m-2qx", kRounds);
    EXPECT_EQ(opened, bundle);
    EXPECT_EQ(salt, kSalt);
    EXPECT_EQ(wrapper.verify(kCode, kRounds), kSalt);

    // With a fixed nonce the file is fixed, and only the clear facts are readable.
    HeadStartSealed fixed = HeadStartSealed::seal(bundle, kSalt, kGcmNonce);
    EXPECT_EQ(fixed, HeadStartSealed::seal(bundle, kSalt, kGcmNonce));
    std::string text = fixed.encoded();
    EXPECT_TRUE(text.starts_with(R"({"format":2,"pairing_nonce":"00112233445566778899aabbccddeeff",)"
                                 R"("salt_fingerprint":"ce5ff0c7","sealed":")"))
        << text;
    EXPECT_EQ(text.find("7783e44fb707cbf7958d1042cdca5c03"), std::string::npos);
    Bytes box;
    ASSERT_TRUE(base64Decode(fixed.sealed, box));
    // GCM does not pad: the box is 12 bytes of nonce, as many ciphertext bytes as the encoded
    // bundle has, and 16 bytes of tag.
    EXPECT_EQ(box.size(), 12 + bundle.encoded().size() + 16);
    EXPECT_TRUE(std::equal(kGcmNonce.begin(), kGcmNonce.end(), box.begin()));
}

// Each case spoils one field of a good wrapper and opens it both ways. The two answers can differ
// because opening with a code first derives a salt from the wrapper's own nonce, while opening
// with a salt starts from the wrapper's shape.
TEST(HeadStartSealed, TamperedFiles) {
    const HeadStartSealed good = HeadStartSealed::seal(fullBundle(), kSalt, kGcmNonce);
    using Edit = std::function<void(HeadStartSealed&)>;
    struct Case {
        const char* name;
        Edit edit;
        Refusal withSalt;  // open with the right salt
        Refusal withCode;  // open with the right code
    };
    // With a changed clear nonce, the given salt still fits the fingerprint, so the failure shows
    // at the tag, which covers the nonce. The code derives another salt from that nonce, so its
    // fingerprint differs and the answer is a wrong pairing. An upper-case nonce cannot be derived
    // from at all, which also counts as a wrong pairing. 28 bytes are still a whole box, nonce and
    // tag around an empty ciphertext, so the tag decides; at 27 the shape is already wrong.
    const Case cases[] = {
        {"nonce in the clear", [](auto& w) { w.pairing_nonce = "ffeeddccbbaa99887766554433221100"; },
         Refusal::sealBroken(), Refusal::wrongPairing()},
        {"fingerprint in the clear", [](auto& w) { w.salt_fingerprint = "00000000"; },
         Refusal::wrongPairing(), Refusal::wrongPairing()},
        {"GCM nonce", [](auto& w) { w.sealed = reencodedBox(w, [](Bytes& b) { b[0] ^= 1; }); },
         Refusal::sealBroken(), Refusal::sealBroken()},
        {"ciphertext", [](auto& w) { w.sealed = reencodedBox(w, [](Bytes& b) { b[40] ^= 0x80; }); },
         Refusal::sealBroken(), Refusal::sealBroken()},
        {"tag", [](auto& w) { w.sealed = reencodedBox(w, [](Bytes& b) { b.back() ^= 1; }); },
         Refusal::sealBroken(), Refusal::sealBroken()},
        {"truncated to 28 bytes", [](auto& w) { w.sealed = reencodedBox(w, [](Bytes& b) { b.resize(28); }); },
         Refusal::sealBroken(), Refusal::sealBroken()},
        {"truncated to 27 bytes", [](auto& w) { w.sealed = reencodedBox(w, [](Bytes& b) { b.resize(27); }); },
         Refusal::malformed("sealed"), Refusal::malformed("sealed")},
        {"line break in Base64", [](auto& w) { w.sealed.insert(8, "\n"); }, Refusal::malformed("sealed"),
         Refusal::malformed("sealed")},
        {"not Base64", [](auto& w) { w.sealed = "!!!!"; }, Refusal::malformed("sealed"),
         Refusal::malformed("sealed")},
        {"upper-case nonce", [](auto& w) { w.pairing_nonce = "00112233445566778899AABBCCDDEEFF"; },
         Refusal::malformed("pairing_nonce"), Refusal::wrongPairing()},
        {"upper-case fingerprint", [](auto& w) { w.salt_fingerprint = "CE5FF0C7"; },
         Refusal::malformed("salt_fingerprint"), Refusal::wrongPairing()},
        {"format 3", [](auto& w) { w.format = 3; }, Refusal::unsupportedFormat(3),
         Refusal::unsupportedFormat(3)},
    };
    for (const Case& c : cases) {
        // Every case starts from a new copy, so one edit cannot leak into the next.
        HeadStartSealed wrapper = good;
        c.edit(wrapper);
        EXPECT_EQ(refusalOf([&] { wrapper.openWithSalt(kSalt); }), c.withSalt) << c.name;
        EXPECT_EQ(refusalOf([&] { wrapper.openWithCode(kCode, kRounds); }), c.withCode) << c.name;
    }
    // Shape faults are found before any key is used, by decode and validate alike.
    HeadStartSealed upper = good;
    upper.pairing_nonce = "00112233445566778899AABBCCDDEEFF";
    EXPECT_EQ(refusalOf([&] { upper.validate(); }), Refusal::malformed("pairing_nonce"));
    EXPECT_EQ(refusalOf([&] { (void)upper.encoded(); }), Refusal::malformed("pairing_nonce"));
    std::string text = good.encoded();
    // The text is edited directly because encoded() refuses to write a wrapper with a bad nonce,
    // as checked just above.
    text.replace(text.find(kNonce), 32, "00112233445566778899AABBCCDDEEFF");
    EXPECT_EQ(refusalOf([&] { HeadStartSealed::decode(text); }), Refusal::malformed("pairing_nonce"));
    // "K7M2QY" is a valid code that derives another salt, while "nope" is no code at all. Both
    // give the same refusal, so callers need not tell a mistyped code from a foreign one.
    EXPECT_EQ(refusalOf([&] { good.openWithCode("K7M2QY", kRounds); }), Refusal::wrongPairing());
    EXPECT_EQ(refusalOf([&] { good.verify("nope", kRounds); }), Refusal::wrongPairing());
}

// The fingerprint is a label in the clear, not proof of the key. It lets opening go ahead, and
// then the tag check must still stop it.
TEST(HeadStartSealed, FingerprintMatchWithoutTheKeyNeverOpens) {
    // Sealed under one salt but labelled with the fingerprint of the salt we open with.
    HeadStartSealed wrapper = handSealed(fullBundle().encoded(), "another salt", kNonce, kFingerprint);
    EXPECT_EQ(refusalOf([&] { wrapper.openWithSalt(kSalt); }), Refusal::sealBroken());
}

// These boxes decrypt properly, since their key and associated data agree. What is tested is the
// comparison after decryption, between the bundle inside and the facts its wrapper states.
TEST(HeadStartSealed, InnerBundleMustRepeatTheClearFacts) {
    HeadStartBundle inner = fullBundle();
    // Sealed correctly for the wrapper's facts, but the bundle inside names another nonce.
    HeadStartSealed wrapper =
        handSealed(inner.encoded(), kSalt, "ffeeddccbbaa99887766554433221100", kFingerprint);
    EXPECT_EQ(refusalOf([&] { wrapper.openWithSalt(kSalt); }), Refusal::malformed("sealed header"));
    // A plain format-1 bundle inside a sealed wrapper.
    HeadStartSealed plainInside = handSealed(plainBundle().encoded(), kSalt, kNonce, kFingerprint);
    // Nonce and fingerprint agree here, so the differing format alone causes the refusal.
    EXPECT_EQ(refusalOf([&] { plainInside.openWithSalt(kSalt); }), Refusal::malformed("sealed header"));
    // Inner refusals pass through.
    HeadStartSealed junk = handSealed("not json", kSalt, kNonce, kFingerprint);
    EXPECT_EQ(refusalOf([&] { junk.openWithSalt(kSalt); }), Refusal::unreadable());
}

// seal() checks the bundle, the salt and the GCM nonce before it produces anything, so a file that
// the reader would refuse is not written.
TEST(HeadStartSealed, SealingRefusals) {
    HeadStartBundle bundle = fullBundle();
    EXPECT_EQ(refusalOf([&] { HeadStartSealed::seal(plainBundle(), kSalt, kGcmNonce); }),
              Refusal::unsupportedFormat(1));
    // The bundle names the fingerprint of its salt, and a salt with another fingerprint is refused
    // instead of relabelling the bundle.
    EXPECT_EQ(refusalOf([&] { HeadStartSealed::seal(bundle, "another salt", kGcmNonce); }),
              Refusal::wrongPairing());
    // One byte short of the 12 that GCM uses here.
    EXPECT_EQ(refusalOf([&] { HeadStartSealed::seal(bundle, kSalt, Bytes(11, 0)); }),
              Refusal::malformed("sealed"));
    HeadStartBundle broken = bundle;
    broken.rows[0].msgs_me = 1000;
    EXPECT_EQ(refusalOf([&] { HeadStartSealed::seal(broken, kSalt, kGcmNonce); }),
              Refusal::malformed("row counts"));
    // fileBytes() gives the same refusal as seal(), so the usual way of writing a file keeps the
    // row rules too.
    EXPECT_EQ(refusalOf([&] { (void)broken.fileBytes(kSalt); }), Refusal::malformed("row counts"));
}

// Format decides the form of the file: a format 1 bundle is written as its plain encoding, a
// format 2 bundle is sealed. read() takes either and returns the same pair of bundle and salt.
TEST(HeadStartSealed, PlainFilesAndReadingWithACode) {
    HeadStartBundle plain = plainBundle();
    std::string plainFile = plain.fileBytes(kSalt);
    EXPECT_EQ(plainFile, plain.encoded());
    // Nothing is encrypted in a plain file, yet the salt must still match the bundle's
    // fingerprint.
    EXPECT_EQ(refusalOf([&] { (void)plain.fileBytes("another salt"); }), Refusal::wrongPairing());

    HeadStartBundle full = fullBundle();
    for (const auto& fileAndBundle : {std::pair{full.fileBytes(kSalt), full}, std::pair{plainFile, plain}}) {
        const auto& file = fileAndBundle.first;
        const auto& bundle = fileAndBundle.second;
        auto [read, salt] = HeadStartBundle::read(file, "k7m2qx", kRounds);
        EXPECT_EQ(read, bundle);
        EXPECT_EQ(salt, kSalt);
        // A plain file could be read without any code, but a code of another pairing is refused
        // just as for a sealed one.
        EXPECT_EQ(refusalOf([&] { HeadStartBundle::read(file, "K7M2QY", kRounds); }),
                  Refusal::wrongPairing());
        EXPECT_EQ(refusalOf([&] { HeadStartBundle::read(file, "bad", kRounds); }), Refusal::wrongPairing());
    }
    // The format number is looked at before the other fields. A lone format 3 is therefore
    // reported as unsupported, while a lone format 2 is a known format with its fields absent,
    // hence unreadable.
    EXPECT_EQ(refusalOf([&] { HeadStartBundle::read(R"({"format":3})", kCode, kRounds); }),
              Refusal::unsupportedFormat(3));
    EXPECT_EQ(refusalOf([&] { HeadStartBundle::read(R"({"schema":"plimsy-signals/0"})", kCode, kRounds); }),
              Refusal::unreadable());
    EXPECT_EQ(refusalOf([&] { HeadStartBundle::read(R"({"format":2})", kCode, kRounds); }),
              Refusal::unreadable());
}

// Sorting needs neither code nor salt: it looks at the shape of the data and decodes what is in
// the clear. Whether a sealed box can be opened is left to the opening calls.
TEST(HeadStartIncoming, Classification) {
    const std::string sealedFile = fullBundle().fileBytes(kSalt);
    const std::string plainFile = plainBundle().encoded();
    const std::string legacyFile = testing::fixture("people", "headstart/legacy.json");
    std::string upperNonce = sealedFile;
    upperNonce.replace(upperNonce.find(kNonce), 32, "00112233445566778899AABBCCDDEEFF");
    std::string badRow = plainFile;
    // Upper-case hex digits spoil the row key while the JSON stays valid, so the file gets past
    // parsing and is refused for its row.
    badRow.replace(badRow.find("7783e44f"), 8, "7783E44F");

    using Case = HeadStartIncoming::Case;
    struct Example {
        const char* name;
        std::string data;
        Case expected;
        std::string reason;
    };
    // The reason is empty for the three usable cases. For the others it is text to show: a
    // malformed field appears as "bad" and its name, and an unknown format as its number with the
    // advice to update.
    const Example examples[] = {
        {"sealed", sealedFile, Case::sealed, ""},
        {"plain", plainFile, Case::bundle, ""},
        {"legacy", legacyFile, Case::legacy, ""},
        {"empty", "", Case::unreadable, "not a head-start file"},
        {"not JSON", "hello", Case::unreadable, "not a head-start file"},
        {"format 2 without sealed", R"({"format":2,"pairing_nonce":"x","salt_fingerprint":"y"})",
         Case::unreadable, "not a sealed head-start file"},
        {"upper-case nonce", upperNonce, Case::unreadable, "bad pairing_nonce"},
        {"format 7", R"({"format":7})", Case::unreadable, "format 7 \u2014 update Plimsy"},
        {"bad plain row", badRow, Case::unreadable, "bad row key"},
        {"format 1 missing fields", R"({"format":1})", Case::unreadable, "not a head-start file"},
        {"other legacy schema", R"({"schema":"plimsy-signals/1","salt_fingerprint":"x","rows":[]})",
         Case::unreadable, "not a head-start file"},
    };
    for (const Example& e : examples) {
        HeadStartIncoming incoming = HeadStartIncoming::classify(e.data);
        EXPECT_EQ(incoming.value, e.expected) << e.name;
        EXPECT_EQ(incoming.reason, e.reason) << e.name;
    }
    // The result carries the decoded bundle or wrapper, and the opening calls work from it without
    // the original data.
    EXPECT_EQ(HeadStartIncoming::classify(plainFile).bundle, plainBundle());
    EXPECT_EQ(HeadStartIncoming::classify(sealedFile).sealed, HeadStartSealed::decode(sealedFile));
}

// Opening gives a value for each outcome instead of throwing: opened, refused for another pairing,
// or unreadable for damage. No value at all means there was nothing to open.
TEST(HeadStartIncoming, OpeningWithACode) {
    const HeadStartIncoming sealed = HeadStartIncoming::classify(fullBundle().fileBytes(kSalt));
    const HeadStartIncoming plain = HeadStartIncoming::classify(plainBundle().encoded());

    EXPECT_EQ(sealed.openingWithCode(kCode, kRounds), HeadStartOpening::opened(fullBundle(), kSalt));
    EXPECT_EQ(plain.openingWithCode("k7m 2qx", kRounds), HeadStartOpening::opened(plainBundle(), kSalt));

    // Another pairing: refused with what can be shown without opening.
    EXPECT_EQ(sealed.openingWithCode("K7M2QY", kRounds),
              HeadStartOpening::refused(std::nullopt, 0, std::nullopt, kFingerprint, 2));
    EXPECT_EQ(plain.openingWithCode("K7M2QY", kRounds),
              HeadStartOpening::refused(HeadStartPreview::Kind::delta, 1, Date::since1970(1715151600),
                                        kFingerprint, 1));
    // A code that cannot be derived from is a wrong pairing, never damage.
    EXPECT_EQ(plain.openingWithCode("bad", kRounds)->value, HeadStartOpening::Case::refused);

    // The kind follows from "since" alone: without it the same bundle is previewed as full.
    HeadStartBundle fullPlain = plainBundle();
    fullPlain.since.reset();
    EXPECT_EQ(HeadStartIncoming::classify(fullPlain.encoded()).openingWithCode("K7M2QY", kRounds)->kind,
              HeadStartPreview::Kind::full);

    // The code fits in both of these cases and the box decrypts, so the fault is in the content.
    // That must read as damage and not as a wrong pairing, or the user would go on retyping a
    // correct code.
    HeadStartSealed otherInner =
        handSealed(plainBundle().encoded(), kSalt, kNonce, kFingerprint);  // format 1 inside
    EXPECT_EQ(HeadStartIncoming::classify(otherInner.encoded()).openingWithCode(kCode, kRounds),
              HeadStartOpening::unreadable("bad sealed header"));
    HeadStartSealed junk = handSealed("[]", kSalt, kNonce, kFingerprint);
    EXPECT_EQ(HeadStartIncoming::classify(junk.encoded()).openingWithCode(kCode, kRounds),
              HeadStartOpening::unreadable("not a head-start file"));

    // A legacy file and junk give no opening, which differs from an opening that was refused.
    EXPECT_EQ(HeadStartIncoming::classify(testing::fixture("people", "headstart/legacy.json"))
                  .openingWithCode(kCode),
              std::nullopt);
    EXPECT_EQ(HeadStartIncoming::classify("junk").openingWithCode(kCode), std::nullopt);
}

// A salt kept from syncing is tried first and the code is the fallback. The sync attempt therefore
// answers with nothing when its salt does not fit, which leaves the result to the code.
TEST(HeadStartIncoming, OpeningWithTheSyncSalt) {
    // A Wi-Fi pairing's salt: random, of the same form, with its own fingerprint.
    const std::string syncSalt = toHex(randomBytes(32));
    HeadStartBundle bundle = fullBundle();
    // The fingerprint has to be replaced before the file is made, because fileBytes() refuses a
    // salt that does not match it.
    bundle.salt_fingerprint = HandleKey::fingerprint(syncSalt);
    const HeadStartIncoming sealed = HeadStartIncoming::classify(bundle.fileBytes(syncSalt));

    // No code is needed, so no derivation runs (a bad code does not matter).
    EXPECT_EQ(sealed.openingWithSyncSalt(syncSalt), HeadStartOpening::opened(bundle, syncSalt));
    // By itself the code "bad" would be refused, so an opened result shows that the sync salt was
    // tried first.
    EXPECT_EQ(sealed.opening(syncSalt, "bad", kRounds), HeadStartOpening::opened(bundle, syncSalt));
    EXPECT_EQ(sealed.openingWithSyncSalt(kSalt), std::nullopt);

    // The salt does not fit: the code decides.
    const HeadStartIncoming byCode = HeadStartIncoming::classify(fullBundle().fileBytes(kSalt));
    EXPECT_EQ(byCode.openingWithSyncSalt(syncSalt), std::nullopt);
    EXPECT_EQ(byCode.opening(syncSalt, kCode, kRounds), HeadStartOpening::opened(fullBundle(), kSalt));
    EXPECT_EQ(byCode.opening(std::nullopt, kCode, kRounds), HeadStartOpening::opened(fullBundle(), kSalt));
    // When neither fits, the refusal is the one the code produced, the same as without a sync
    // salt.
    EXPECT_EQ(byCode.opening(syncSalt, "K7M2QY", kRounds),
              HeadStartOpening::refused(std::nullopt, 0, std::nullopt, kFingerprint, 2));

    // A fitting fingerprint whose seal does not open says nothing; damage is reported.
    HeadStartSealed fake =
        handSealed(bundle.encoded(), "not the sync salt", bundle.pairing_nonce, bundle.salt_fingerprint);
    // A broken seal here may just mean that the file was sealed under some other salt, so the code
    // should still get its turn.
    EXPECT_EQ(HeadStartIncoming::classify(fake.encoded()).openingWithSyncSalt(syncSalt), std::nullopt);
    HeadStartBundle otherNonce = bundle;
    otherNonce.pairing_nonce = "ffeeddccbbaa99887766554433221100";
    // This box is sealed with the sync salt and does decrypt, but the bundle inside names another
    // nonce. The salt has proved right by then, so trying a code could not help and the damage is
    // reported at once.
    HeadStartSealed header =
        handSealed(otherNonce.encoded(), syncSalt, bundle.pairing_nonce, bundle.salt_fingerprint);
    EXPECT_EQ(HeadStartIncoming::classify(header.encoded()).openingWithSyncSalt(syncSalt),
              HeadStartOpening::unreadable("bad sealed header"));

    // A plain bundle opens with a sync salt whose fingerprint it carries.
    HeadStartBundle plain = plainBundle();
    // There is no seal to test in a plain bundle, so the matching fingerprint alone decides. The
    // unchanged bundle below carries kFingerprint and gives no value.
    plain.salt_fingerprint = HandleKey::fingerprint(syncSalt);
    EXPECT_EQ(HeadStartIncoming::classify(plain.encoded()).openingWithSyncSalt(syncSalt),
              HeadStartOpening::opened(plain, syncSalt));
    EXPECT_EQ(HeadStartIncoming::classify(plainBundle().encoded()).openingWithSyncSalt(syncSalt),
              std::nullopt);
}

// MARK: Cross-check with an independent implementation

class HeadStartCrossCheck : public ::testing::Test {
protected:
    // Skipping in SetUp keeps the test body from running, so a machine without the package reports
    // these tests as skipped instead of failed.
    void SetUp() override {
        python_ = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        script_ = (testing::sourceDir() / "people/tests/fixtures/headstart/crosscheck.py").string();
        // Importing the package is the whole check: the exit status is zero when the interpreter
        // runs and finds it. The output is discarded to keep the test log readable.
        int status = std::system((python_ + " -c 'import cryptography' >/dev/null 2>&1").c_str());
        if (status != 0)
            GTEST_SKIP() << "python3 with the cryptography package (python3-cryptography) is missing";
    }

    // Runs the script; its standard output, or nothing when it failed.
    std::optional<std::string> run(const std::string& arguments) {
        // Each call overwrites the same file, so its text is read before returning. Error output
        // goes there as well, which puts the script's own message into the failure report.
        std::filesystem::path out = scratch_ / "out.txt";
        std::string command = python_ + " " + script_ + " " + arguments + " > " + out.string() + " 2>&1";
        int status = std::system(command.c_str());
        std::string text = testing::readText(out);
        // A status of -1 means that no shell could be started, so it is ruled out before the
        // macros take the status apart. A script ended by a signal has no exit code and counts as
        // failed too.
        if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ADD_FAILURE() << "script failed: " << command << "\n" << text;
            return std::nullopt;
        }
        return text;
    }

    std::string python_;
    std::string script_;
    // The framework builds a new fixture object for each test, so files of one test are not seen
    // by another.
    testing::ScratchDir scratch_;
};

// Compares the two derivations directly, without a sealed file between them. The script prints a
// line end after the salt, which is added to our side.
TEST_F(HeadStartCrossCheck, PythonDerivesTheSameSalt) {
    std::optional<std::string> salt = run(std::string("derive ") + kCode + " " + kNonce + " 1000");
    ASSERT_TRUE(salt);
    EXPECT_EQ(*salt, Pairing::deriveSaltUncached(kCode, kNonce, kRounds) + "\n");
    std::optional<std::string> other = run("derive 23456Z ffeeddccbbaa99887766554433221100 5");
    ASSERT_TRUE(other);
    // Our side gets the code with a lower-case "z" and the script gets the canonical form, so
    // equality also shows that the spelling is normalised before deriving. Five rounds keep it
    // quick.
    EXPECT_EQ(*other, Pairing::deriveSaltUncached("23456z", "ffeeddccbbaa99887766554433221100", 5) + "\n");
}

// The script's output is compared with the encoded bundle byte for byte, so the plain text must
// survive exactly and not just parse to equal values.
TEST_F(HeadStartCrossCheck, PythonOpensOurFile) {
    HeadStartBundle bundle = fullBundle();
    std::filesystem::path file = scratch_ / "ours.plimsysignals";
    testing::writeText(file, bundle.fileBytes(kSalt));
    std::optional<std::string> inner = run(std::string("open ") + kSalt + " " + file.string());
    ASSERT_TRUE(inner);
    EXPECT_EQ(*inner, bundle.encoded());
}

TEST_F(HeadStartCrossCheck, WeOpenPythonsFile) {
    std::filesystem::path bundleFile = scratch_ / "bundle.json";
    testing::writeText(bundleFile, fullBundle().encoded());
    // The script is handed the GCM nonce because its output is later compared with a file sealed
    // here; a random nonce would make the two differ every time.
    std::optional<std::string> file =
        run(std::string("seal ") + kSalt + " " + toHex(kGcmNonce) + " " + bundleFile.string());
    ASSERT_TRUE(file);
    HeadStartSealed wrapper = HeadStartSealed::decode(*file);
    EXPECT_EQ(wrapper.openWithSalt(kSalt), fullBundle());
    // The file is read by code as well, so the nonce and fingerprint the script wrote in the clear
    // must fit the derivation too.
    EXPECT_EQ(HeadStartBundle::read(*file, kCode, kRounds).first, fullBundle());
    // Same key, nonce, associated data and plain text: the very same bytes.
    EXPECT_EQ(*file, HeadStartSealed::seal(fullBundle(), kSalt, kGcmNonce).encoded());
}

}  // namespace headstart_sealed_test
}  // namespace plimsy
