/*
 * Tests how a phone and a Mac that were given the same short code reach a shared key and hand over
 * secrets. A code is brought to one spelling, each side makes a Party from it, and finish() on the
 * other side's share and id gives a Session that makes tags and seals secrets. Fixed scalars tie
 * the results to stored vectors and a Python run; random ones show how live sides agree or differ.
 * The last tests pass frames in memory in the order pairStart, pairReply, pairConfirm, pairDone,
 * with a guard counting wrong codes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "people/base/crypto.h"
#include "people/base/json.h"
#include "people/sync/sync_channel.h"
#include "people/sync/sync_code.h"
#include "people/sync/sync_pairing_guard.h"
#include "people/sync/sync_pake.h"
#include "people/sync/sync_secrets.h"
#include "people/sync/sync_wire.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace sync_pake_test {

using SyncPAKE::Failure;
using SyncPAKE::Party;
using SyncPAKE::Role;
using SyncPAKE::Session;

Bytes hex(const std::string& text) {
    Bytes out;
    EXPECT_TRUE(fromHex(text, out)) << text;
    return out;
}

// Catches Failure and nothing else, so an exception of another type leaves the helper and fails
// the test by itself. A wrong kind is recorded and the test goes on to its next case.
template <class Call>
void expectFailure(Failure::Kind kind, Call call) {
    try {
        call();
        ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.kind(), kind);
    }
}

// One valid record for several tests. The reference's sealed box must open to exactly these
// values, and JsonGolden spells them out as text, so a change here has to be made in both places
// too.
SyncSecrets sampleSecrets() {
    SyncSecrets secrets;
    secrets.handleSalt = std::string(64, 'a');
    secrets.sealKey = Bytes(32, 7);
    secrets.pairingID = "0123456789abcdef0123456789abcdef";
    secrets.bundleNonce = "fedcba9876543210fedcba9876543210";
    secrets.pairedAt = Date::since1970(1'700'000'000);
    return secrets;
}

// --- Codes ---------------------------------------------------------------------------------

TEST(SyncCodeTest, CanonicalFormTable) {
    // Pairs typed text with its canonical form, nullopt meaning refused. Case, white space,
    // hyphens and middle dots are ignored, and exactly 8 symbols must remain: abcd-efgh has 9
    // characters but 8 symbols, so it passes.
    const std::vector<std::pair<std::string, std::optional<std::string>>> table{
        {"ABCDEFGH", "ABCDEFGH"},
        {"abcdefgh", "ABCDEFGH"},
        {"abcd-efgh", "ABCDEFGH"},
        {"  AB CD\tEF\nGH  ", "ABCDEFGH"},
        {"ab\u00B7cd\u00B7ef\u00B7gh", "ABCDEFGH"},
        {"ABCDEFG", std::nullopt},    // 7 symbols
        {"ABCDEFGHJ", std::nullopt},  // 9 symbols
        {"ABCDEFG0", std::nullopt},   // look-alikes are refused, not mapped
        {"ABCDEFG1", std::nullopt},
        {"ABCDEFGI", std::nullopt},
        {"ABCDEFGO", std::nullopt},
        {"ABCDEFG\u00C9", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [typed, canonical] : table) EXPECT_EQ(SyncCode::canonical(typed), canonical) << typed;
}

// display() puts a hyphen into the 8-symbol form and returns a 6-symbol code, or one that already
// has its hyphen, unchanged. pairable() takes 8 or 6 symbols after the clean-up, so 5 and 7 are
// refused.
TEST(SyncCodeTest, DisplayAndPairable) {
    EXPECT_EQ(SyncCode::display("ABCDEFGH"), "ABCD-EFGH");
    EXPECT_EQ(SyncCode::display("ABC234"), "ABC234");
    EXPECT_EQ(SyncCode::display("ABCD-EFGH"), "ABCD-EFGH");
    EXPECT_EQ(SyncCode::pairable("abcd efgh"), "ABCDEFGH");
    EXPECT_EQ(SyncCode::pairable("abc-234"), "ABC234");  // a head-start code pairs too
    EXPECT_EQ(SyncCode::pairable("ABC23"), std::nullopt);
    EXPECT_EQ(SyncCode::pairable("ABCDEFG"), std::nullopt);
}

TEST(SyncCodeTest, GeneratedCodesAreCanonical) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string code = SyncCode::generate();
        EXPECT_EQ(SyncCode::canonical(code), code);
        seen.insert(code);
    }
    // The codes are random, so some repeats are allowed for: 46 different codes out of 50 still
    // pass.
    EXPECT_GT(seen.size(), 45u);
    // The argument counts bytes, so 8 gives 16 digits. This local hides the hex() helper for the
    // rest of the test.
    std::string hex = SyncPAKE::randomHex(8);
    EXPECT_EQ(hex.size(), 16u);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
}

// --- Fixed vectors ------------------------------------------------------------------------

// Computed by people/tests/fixtures/sync/pake_reference.py (Python's cryptography package):
// pins the suite, session-key, secrets-key, confirmation and channel labels.
class SyncPakeVectorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        nlohmann::json vectors = json::decode(plimsy::testing::fixture("people", "sync/pake_vectors.json"));
        input = vectors["input"];
        expected = vectors["expected"];
    }
    // Inputs are decoded to bytes here, while want() leaves expected values as hex text, which
    // reads better in a failure message. A misspelt key yields a JSON null, and reading that as a
    // string throws.
    Bytes in(const char* key) { return hex(input[key].get<std::string>()); }
    std::string want(const char* key) { return expected[key].get<std::string>(); }

    nlohmann::json input;
    nlohmann::json expected;
};

TEST_F(SyncPakeVectorsTest, ExchangeMatchesTheReference) {
    // The code typed in another spelling still hashes to the same point.
    std::string code = "hjkl-mnpq";
    EXPECT_EQ(toHex(SyncPAKE::generator(code)), want("generator"));
    // withScalar() fixes the scalar as well as the id, which makes shares, transcript and keys
    // repeatable. The phone uses the other spelling and the Mac the stored one, so the equal isk
    // values also cover the clean-up of the code.
    Party phone = Party::withScalar(code, Role::phone, in("phoneSID"), in("phoneScalar"));
    Party mac = Party::withScalar(input["code"].get<std::string>(), Role::mac, in("macSID"), in("macScalar"));
    EXPECT_EQ(toHex(phone.share()), want("phoneShare"));
    EXPECT_EQ(toHex(mac.share()), want("macShare"));
    Session phoneSession = phone.finish(mac.share(), mac.sid());
    Session macSession = mac.finish(phone.share(), phone.sid());
    EXPECT_EQ(toHex(phoneSession.transcript()), want("transcript"));
    EXPECT_EQ(phoneSession.transcript().size(), 153u);
    EXPECT_EQ(toHex(phoneSession.isk()), want("isk"));
    EXPECT_EQ(macSession.isk(), phoneSession.isk());
    EXPECT_EQ(toHex(phoneSession.tag(Role::phone)), want("phoneTag"));
    EXPECT_EQ(toHex(macSession.tag(Role::mac)), want("macTag"));
    // Secrets sealed by the reference under the secrets label open here.
    EXPECT_EQ(phoneSession.openSecrets(hex(want("referenceSecretsBox"))), sampleSecrets());
}

// Covers the opposite direction to the test above: the box is sealed here and opened by the Python
// script, which gets the fixture's inputs plus that box.
TEST_F(SyncPakeVectorsTest, ReferenceOpensOurSecretsAndSealsOurChannelBoxes) {
    Party phone = Party::withScalar("HJKLMNPQ", Role::phone, in("phoneSID"), in("phoneScalar"));
    Party mac = Party::withScalar("HJKLMNPQ", Role::mac, in("macSID"), in("macScalar"));
    Session session = mac.finish(phone.share(), phone.sid());
    SyncSecrets secrets = sampleSecrets();
    Bytes box = session.sealSecrets(secrets);

    plimsy::testing::ScratchDir scratch;
    nlohmann::json given = input;
    given["secretsBox"] = toHex(box);
    plimsy::testing::writeText(scratch / "in.json", given.dump());
    std::string script =
        (plimsy::testing::sourceDir() / "people/tests/fixtures/sync/pake_reference.py").string();
    // The quotes let paths contain spaces. Errors go to a file of their own, so a Python warning
    // can't end up in the JSON that is parsed below.
    std::string command = "/usr/bin/python3 '" + script + "' '" + (scratch / "in.json").string() + "' > '" +
                          (scratch / "out.json").string() + "' 2> '" + (scratch / "err.txt").string() + "'";
    // Tries the import before the real run, because a machine without the package would otherwise
    // report a failure. GTEST_SKIP returns from the test, so the command is not started.
    if (std::system("/usr/bin/python3 -c 'import cryptography.hazmat.primitives.ciphers.aead' 2>/dev/null") !=
        0)
        GTEST_SKIP() << "needs /usr/bin/python3 with the cryptography package (Debian python3-cryptography)";
    ASSERT_EQ(std::system(command.c_str()), 0) << plimsy::testing::readText(scratch / "err.txt");
    nlohmann::json reference = json::decode(plimsy::testing::readText(scratch / "out.json"));

    // The live run agrees with the stored vectors and with us.
    for (const char* key :
         {"generator", "phoneShare", "macShare", "transcript", "isk", "phoneTag", "macTag", "phoneToMacKey",
          "macToPhoneKey", "phoneBox0", "phoneBox1", "macBox0", "referenceSecretsBox"})
        EXPECT_EQ(reference[key], expected[key]) << key;
    // secretsJSON is what the script read from our box. Comparing parsed records leaves key order
    // and spacing out of the result.
    EXPECT_EQ(json::decode(reference["secretsJSON"].get<std::string>()).get<SyncSecrets>(), secrets);
}

// Both ends take the seal key and the two nonces in the same order, phone first, and differ only
// in the role. The role decides which key sends and which receives, so one end's send key is the
// other's receive key.
TEST_F(SyncPakeVectorsTest, ChannelMatchesTheReference) {
    SyncChannel phone(in("sealKey"), in("phoneNonce"), in("macNonce"), Role::phone);
    SyncChannel mac(in("sealKey"), in("phoneNonce"), in("macNonce"), Role::mac);
    EXPECT_EQ(toHex(phone.sendKey()), want("phoneToMacKey"));
    EXPECT_EQ(toHex(phone.receiveKey()), want("macToPhoneKey"));
    EXPECT_EQ(mac.sendKey(), phone.receiveKey());
    EXPECT_EQ(mac.receiveKey(), phone.sendKey());
    // The same plain bytes are sealed twice and matched against two vectors in turn, so the calls
    // must keep this order, with no other seal() on phone in between. The Mac then opens the boxes
    // in the order they were sealed.
    EXPECT_EQ(toHex(phone.seal(in("plain"))), want("phoneBox0"));
    EXPECT_EQ(toHex(phone.seal(in("plain"))), want("phoneBox1"));
    EXPECT_EQ(toHex(mac.seal(in("plain"))), want("macBox0"));
    EXPECT_EQ(mac.open(hex(want("phoneBox0"))), in("plain"));
    EXPECT_EQ(mac.open(hex(want("phoneBox1"))), in("plain"));
    EXPECT_EQ(phone.open(hex(want("macBox0"))), in("plain"));
}

// --- The exchange -------------------------------------------------------------------------

TEST(SyncPakeTest, SameCodeGivesTheSameKeyAndTags) {
    Party phone("abcd-efgh", Role::phone, SyncPAKE::randomBytes(16));
    Party mac("ABCDEFGH", Role::mac, SyncPAKE::randomBytes(16));
    Session phoneSession = phone.finish(mac.share(), mac.sid());
    Session macSession = mac.finish(phone.share(), phone.sid());
    EXPECT_EQ(phoneSession.isk(), macSession.isk());
    EXPECT_EQ(phoneSession.transcript(), macSession.transcript());
    // Each side checks the other's tag under the other's role. The role is part of what a tag
    // proves, so a side that gets its own tag sent back can't take it for the other's proof.
    EXPECT_TRUE(macSession.verify(phoneSession.tag(Role::phone), Role::phone));
    EXPECT_TRUE(phoneSession.verify(macSession.tag(Role::mac), Role::mac));
    // A tag made for the other role, or cut short, does not verify.
    EXPECT_FALSE(macSession.verify(phoneSession.tag(Role::phone), Role::mac));
    // The 31 bytes left are all correct, but a match over a shorter length must not count.
    Bytes shortTag = phoneSession.tag(Role::phone);
    shortTag.pop_back();
    EXPECT_FALSE(macSession.verify(shortTag, Role::phone));
    EXPECT_FALSE(macSession.verify({}, Role::phone));
    EXPECT_EQ(phoneSession.tag(Role::phone).size(), 32u);
}

// A wrong code doesn't make finish() throw: both sides still get a Session, and the tags are what
// reveals that the keys differ. The transcripts are equal even so, which means a matching
// transcript says nothing about the code.
TEST(SyncPakeTest, DifferentCodesFailOnBothSides) {
    Party phone("ABCDEFGH", Role::phone, SyncPAKE::randomBytes(16));
    Party mac("ABCDEFGJ", Role::mac, SyncPAKE::randomBytes(16));
    Session phoneSession = phone.finish(mac.share(), mac.sid());
    Session macSession = mac.finish(phone.share(), phone.sid());
    EXPECT_NE(phoneSession.isk(), macSession.isk());
    EXPECT_EQ(phoneSession.transcript(), macSession.transcript());
    EXPECT_FALSE(macSession.verify(phoneSession.tag(Role::phone), Role::phone));
    EXPECT_FALSE(phoneSession.verify(macSession.tag(Role::mac), Role::mac));
}

TEST(SyncPakeTest, HeadStartCodesPairToo) {
    Party phone("abc-234", Role::phone, SyncPAKE::randomBytes(16));
    Party mac("ABC234", Role::mac, SyncPAKE::randomBytes(16));
    EXPECT_EQ(phone.finish(mac.share(), mac.sid()).isk(), mac.finish(phone.share(), phone.sid()).isk());
    EXPECT_NE(SyncPAKE::generator("ABC234"), SyncPAKE::generator("ABC235"));
}

// The same phone Party is used again after finish() has thrown, so the later cases rely on a
// refused id or share leaving it usable.
TEST(SyncPakeTest, InputChecks) {
    Bytes sid = SyncPAKE::randomBytes(16);
    expectFailure(Failure::badCode, [] { SyncPAKE::generator("ABCDEFG"); });
    expectFailure(Failure::badCode, [&] { Party("ABCDEFG", Role::phone, sid); });
    expectFailure(Failure::badSID, [] { Party("ABCDEFGH", Role::phone, SyncPAKE::randomBytes(15)); });
    // The own id is checked before the code.
    expectFailure(Failure::badSID, [] { Party("bad", Role::phone, SyncPAKE::randomBytes(17)); });

    Party phone("ABCDEFGH", Role::phone, sid);
    Party mac("ABCDEFGH", Role::mac, SyncPAKE::randomBytes(16));
    expectFailure(Failure::badSID, [&] { phone.finish(mac.share(), SyncPAKE::randomBytes(15)); });
    Bytes longShare = mac.share();
    longShare.push_back(0);
    expectFailure(Failure::badShare, [&] { phone.finish(longShare, mac.sid()); });
    // The first try of this code's generator search (counter 0) is an x-coordinate off the curve.
    Bytes input = bytesOf(SyncPAKE::suite);
    input.push_back(0);
    for (char c : std::string("HJKLMNPQ")) input.push_back(static_cast<std::uint8_t>(c));
    for (int i = 0; i < 4; ++i) input.push_back(0);
    Sha256Digest digest = sha256(input);
    Bytes offCurve(digest.begin(), digest.end());
    Bytes generator = SyncPAKE::generator("HJKLMNPQ");
    // The generator has one byte ahead of its x-coordinate, which is skipped for the comparison.
    // If the two were equal, the search would have stopped at counter 0, the digest would be a
    // usable share, and the next case would have no basis.
    ASSERT_NE(Bytes(generator.begin() + 1, generator.end()), offCurve);
    expectFailure(Failure::badShare, [&] { phone.finish(offCurve, mac.sid()); });
    expectFailure(Failure::badShare, [&] { phone.finish(Bytes(32, 0xff), mac.sid()); });  // x beyond p
}

// --- Secrets --------------------------------------------------------------------------------

TEST(SyncSecretsTest, FreshSecretsKeepTheSaltAndRenewTheChannelKey) {
    Date now = Date::since1970(1'700'000'123.75);
    SyncSecrets first = SyncSecrets::fresh(std::nullopt, now);
    EXPECT_TRUE(first.isValid());
    EXPECT_EQ(first.handleSalt.size(), 64u);
    EXPECT_EQ(first.pairingID.size(), 32u);
    EXPECT_EQ(first.bundleNonce.size(), 32u);
    EXPECT_EQ(first.sealKey.size(), 32u);
    // The time is cut to whole seconds, so the .75 passed in above is gone.
    EXPECT_EQ(first.pairedAt, Date::since1970(1'700'000'123));
    EXPECT_EQ(first.fingerprint().size(), 8u);

    // Pairing again builds on the earlier record: handleSalt and bundleNonce carry over, while
    // sealKey and pairingID are new. A channel that still uses the earlier sealKey therefore
    // doesn't match the new pairing.
    SyncSecrets second = SyncSecrets::fresh(first, now);
    EXPECT_EQ(second.handleSalt, first.handleSalt);
    EXPECT_EQ(second.bundleNonce, first.bundleNonce);
    EXPECT_NE(second.sealKey, first.sealKey);
    EXPECT_NE(second.pairingID, first.pairingID);

    std::string text = json::encode(nlohmann::json(first));
    EXPECT_EQ(json::decode(text).get<SyncSecrets>(), first);
}

TEST(SyncSecretsTest, JsonGolden) {
    // nlohmann::json keeps object keys sorted, which fixes their order in the text. sealKey is
    // Base64: three bytes of 7 give BwcH, so 32 bytes make ten such groups, then Bwc= for the last
    // two.
    std::string text = json::encode(nlohmann::json(sampleSecrets()));
    EXPECT_EQ(text,
              R"({"bundleNonce":"fedcba9876543210fedcba9876543210","handleSalt":")" + std::string(64, 'a') +
                  R"(","pairedAt":"2023-11-14T22:13:20Z","pairingID":"0123456789abcdef0123456789abcdef",)"
                  R"("sealKey":"BwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcHBwcHBwc="})");
    nlohmann::json missing = json::decode(text);
    missing.erase("bundleNonce");
    EXPECT_ANY_THROW(missing.get<SyncSecrets>());
}

TEST(SyncSecretsTest, ValidityTable) {
    // Makes one change to a new valid copy per call, so each refusal has a single cause. The
    // unchanged copy is tried first to show that the base passes.
    auto with = [](auto change) {
        SyncSecrets secrets = sampleSecrets();
        change(secrets);
        return secrets.isValid();
    };
    EXPECT_TRUE(with([](SyncSecrets&) {}));
    EXPECT_FALSE(with([](SyncSecrets& s) { s.sealKey.pop_back(); }));
    EXPECT_FALSE(with([](SyncSecrets& s) { s.pairingID = "0123456789ABCDEF0123456789ABCDEF"; }));
    EXPECT_FALSE(with([](SyncSecrets& s) { s.pairingID += "0"; }));
    EXPECT_FALSE(with([](SyncSecrets& s) { s.handleSalt[0] = 'g'; }));
    EXPECT_FALSE(with([](SyncSecrets& s) { s.bundleNonce.pop_back(); }));
}

TEST(SyncSecretsTest, OpenSecretsRefusesEverythingButItsOwnBox) {
    Party phone("ABCDEFGH", Role::phone, SyncPAKE::randomBytes(16));
    Party mac("ABCDEFGH", Role::mac, SyncPAKE::randomBytes(16));
    Session macSession = mac.finish(phone.share(), phone.sid());
    Session phoneSession = phone.finish(mac.share(), mac.sid());
    Bytes box = macSession.sealSecrets(sampleSecrets());
    EXPECT_EQ(phoneSession.openSecrets(box), sampleSecrets());

    // This phone has the same code and the same Mac share but its own id and scalar, so its key
    // differs. Knowing the code is not enough to open a box from another session.
    Party otherPhone("ABCDEFGH", Role::phone, SyncPAKE::randomBytes(16));
    Session other = otherPhone.finish(mac.share(), mac.sid());
    // Sealed under the right key, this record does decrypt; it is refused because upper-case hex
    // is not a valid pairingID. openSecrets() has to check the contents as well as the seal.
    SyncSecrets upper = sampleSecrets();
    upper.pairingID = "0123456789ABCDEF0123456789ABCDEF";
    Bytes tampered = box;
    tampered[20] ^= 1;
    for (const Bytes& bad : {Bytes(27, 0), Bytes(28, 0), tampered, macSession.sealSecrets(upper)})
        expectFailure(Failure::badSecrets, [&] { phoneSession.openSecrets(bad); });
    expectFailure(Failure::badSecrets, [&] { other.openSecrets(box); });
}

// --- The wrong-code guard -----------------------------------------------------------------

TEST(SyncPairingGuardTest, LocksAfterFiveWrongCodes) {
    SyncPairingGuard guard;
    EXPECT_FALSE(guard.isLocked());
    EXPECT_EQ(guard.triesLeft(), 5);
    // recordWrong() counts first and then returns the tries left, so the fifth call (i = 4) gives
    // 0 and locks. The sixth stays at 0, although wrong itself goes on to 6.
    const std::vector<std::int64_t> left{4, 3, 2, 1, 0, 0};
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(guard.recordWrong(), left[i]) << i;
        EXPECT_EQ(guard.isLocked(), i >= 4) << i;
    }
    EXPECT_EQ(guard.wrong, 6);

    SyncPairingGuard three{3};
    EXPECT_EQ(json::encode(nlohmann::json(three)), R"({"wrong":3})");
    EXPECT_EQ(json::decode(R"({"wrong":3})").get<SyncPairingGuard>(), three);
    // The key is required: reading its absence as zero would hand back all five tries.
    EXPECT_ANY_THROW(json::decode(R"({"count":3})").get<SyncPairingGuard>());
    // The count is already the largest possible. One more must not wrap to a negative number,
    // which would read as tries left.
    SyncPairingGuard top{INT64_MAX};
    EXPECT_EQ(top.recordWrong(), 0);
}

// --- The exchange over frames, in memory --------------------------------------------------

// The Mac's side of a pairing connection, as far as the exchange and the guard go: it proves
// nothing until the phone's tag has verified.
struct MacPairingSide {
    explicit MacPairingSide(std::string typed) : code(std::move(typed)) {}

    std::string code;
    SyncPairingGuard guard;
    // party and session belong to one attempt and are replaced by the next accepted pairStart.
    // guard and stored outlive it, which is how wrong codes add up and how a later pairing can
    // build on the first.
    std::optional<Party> party;
    std::optional<Session> session;
    std::optional<SyncSecrets> stored;

    // Takes one encoded frame and returns the encoded answer. A pairStart has to be answered
    // before a pairConfirm, since session is empty until then.
    Bytes answer(const Bytes& body) {
        SyncFrame frame = SyncFrame::decode(body);
        if (frame.t == SyncFrame::Kind::pairStart) {
            // Tested before a Party is made, so a locked Mac sends no share.
            if (guard.isLocked()) return SyncFrame::refused(SyncRefusal::locked()).encoded();
            party.emplace(code, Role::mac, SyncPAKE::randomBytes(16));
            session.emplace(party->finish(*frame.share, *frame.sid));
            SyncFrame reply;
            reply.t = SyncFrame::Kind::pairReply;
            reply.v = SyncWire::version;
            reply.sid = party->sid();
            reply.share = party->share();
            return reply.encoded();
        }
        EXPECT_EQ(frame.t, SyncFrame::Kind::pairConfirm);
        // The Mac's tag and the secrets are made only after this check. A failed tag is counted
        // before the answer is chosen: the fourth wrong code leaves 1 and gets wrongCode(1), the
        // fifth leaves 0 and gets locked.
        if (!session->verify(*frame.tag, Role::phone)) {
            std::int64_t left = guard.recordWrong();
            return SyncFrame::refused(left > 0 ? SyncRefusal::wrongCode(left) : SyncRefusal::locked())
                .encoded();
        }
        stored = SyncSecrets::fresh(stored, Date::now());
        SyncFrame done;
        done.t = SyncFrame::Kind::pairDone;
        done.tag = session->tag(Role::mac);
        done.box = session->sealSecrets(*stored);
        return done.encoded();
    }
};

// pairPhone() fills either secrets or refusal. macTagSeen is kept apart from both, so a test can
// tell whether the Mac sent any proof.
struct PhoneOutcome {
    std::optional<SyncSecrets> secrets;
    std::optional<SyncRefusal> refusal;
    std::optional<Bytes> macTagSeen;
};

// Plays the phone against mac and returns at the first refusal, which can follow either of its two
// frames. The phone's Party is new on each call, while mac keeps its guard count from one call to
// the next.
PhoneOutcome pairPhone(const std::string& code, MacPairingSide& mac) {
    PhoneOutcome outcome;
    Party phone(code, Role::phone, SyncPAKE::randomBytes(16));
    SyncFrame start;
    start.t = SyncFrame::Kind::pairStart;
    start.v = SyncWire::version;
    start.sid = phone.sid();
    start.share = phone.share();
    SyncFrame reply = SyncFrame::decode(mac.answer(start.encoded()));
    if (reply.t == SyncFrame::Kind::refused) {
        outcome.refusal = reply.refusal;
        return outcome;
    }
    Session session = phone.finish(*reply.share, *reply.sid);
    SyncFrame confirm;
    confirm.t = SyncFrame::Kind::pairConfirm;
    confirm.tag = session.tag(Role::phone);
    SyncFrame done = SyncFrame::decode(mac.answer(confirm.encoded()));
    // Copied before the kind is looked at, so a tag sent along with a refusal would show up too.
    outcome.macTagSeen = done.tag;
    if (done.t == SyncFrame::Kind::refused) {
        outcome.refusal = done.refusal;
        return outcome;
    }
    // The tag is verified before the box is opened. A mismatch throws, because here the phone
    // itself rejects the Mac and has no refusal frame to report.
    if (!session.verify(*done.tag, Role::mac)) throw Failure(Failure::wrongCode);
    outcome.secrets = session.openSecrets(*done.box);
    return outcome;
}

TEST(SyncPairingExchangeTest, RightCodeHandsThePhoneTheMacsSecrets) {
    MacPairingSide mac{"K7M2-P9QR"};
    PhoneOutcome outcome = pairPhone("k7m2 p9qr", mac);
    ASSERT_TRUE(outcome.secrets);
    EXPECT_EQ(outcome.secrets, mac.stored);
    EXPECT_TRUE(outcome.secrets->isValid());
}

TEST(SyncPairingExchangeTest, WrongCodesGetNoMacProofAndLockAfterFive) {
    MacPairingSide mac{"K7M2P9QR"};
    for (std::int64_t left : {4, 3, 2, 1}) {
        PhoneOutcome outcome = pairPhone("K7M2P9QS", mac);
        EXPECT_EQ(outcome.refusal, SyncRefusal::wrongCode(left));
        EXPECT_FALSE(outcome.macTagSeen);  // the phone proves first; a wrong code learns nothing
        EXPECT_FALSE(mac.stored);
    }
    // Four wrong codes don't lock, so this fifth one still gets past pairStart and is refused at
    // pairConfirm, where the count reaches 5.
    EXPECT_EQ(pairPhone("K7M2P9QS", mac).refusal, SyncRefusal::locked());
    // Locked: even the right code is refused before any exchange runs.
    EXPECT_EQ(pairPhone("K7M2P9QR", mac).refusal, SyncRefusal::locked());
    EXPECT_FALSE(mac.stored);
}

TEST(SyncPairingExchangeTest, PhoneRefusesAMacThatUsedAnotherCode) {
    // A Mac that answers with its proof anyway (not ours: ours never does) fails the phone's check.
    Party phone("K7M2P9QR", Role::phone, SyncPAKE::randomBytes(16));
    Party mac("K7M2P9QS", Role::mac, SyncPAKE::randomBytes(16));
    Session macSession = mac.finish(phone.share(), phone.sid());
    Session phoneSession = phone.finish(mac.share(), mac.sid());
    EXPECT_FALSE(phoneSession.verify(macSession.tag(Role::mac), Role::mac));
    // The box is a second barrier: even without the tag check, the phone's different key can't
    // open it.
    expectFailure(Failure::badSecrets,
                  [&] { phoneSession.openSecrets(macSession.sealSecrets(sampleSecrets())); });
}

}  // namespace sync_pake_test
}  // namespace plimsy
