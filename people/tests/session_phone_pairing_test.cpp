/*
 * Runs the phone's side of pairing and checks how each exchange ends. Most tests play the Mac from
 * a script: frames are queued first, then the phone's pairing runs on the same thread and takes
 * them one by one. The Mac's last frame depends on what the phone sent, so it is queued as a
 * callable and built only when the phone waits for it. The last test puts the real host session on
 * a second thread instead. Endings are folded into short strings, so success, refusals, unexpected
 * frames and key exchange failures compare in one table.
 */
#include "people/sessions/sync_phone_session.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "people/sessions/sync_host_session.h"
#include "people/sync/sync_pake.h"
#include "people/sync/sync_wire.h"
#include "people/tests/session_test_support.h"

namespace plimsy {
namespace session_phone_pairing_test {

using testing::FakeHostStore;
using testing::MemoryPipe;
using testing::ScriptedPipe;
using Kind = SyncFrame::Kind;
using SyncHostSession::Outcome;

const std::string kCode = "ABCD2345";

// Drops the returned secrets; a caller that needs them must keep them inside the callable.
// Exceptions of other types pass through and fail the test.
std::string describe(const std::function<SyncSecrets()>& run) {
    try {
        run();
        return "paired";
    } catch (const SyncProtocolError& error) {
        if (error.kind() == SyncProtocolError::Kind::refused)
            return "refused(" + error.refusal()->text() + ")";
        if (error.kind() == SyncProtocolError::Kind::unexpected) return "unexpected(" + error.detail() + ")";
        return error.what();
    } catch (const SyncPAKE::Failure& failure) {
        return std::string("pake ") + failure.what();
    }
}

// The Mac's side played from a script: its party answers the phone's pairStart.
struct ScriptedMac {
    // Also records the phone's frames in `sent`, from which session() works out the exchange.
    ScriptedPipe pipe;
    SyncPAKE::Party party{kCode, SyncPAKE::Role::mac, SyncPAKE::randomBytes(16)};
    SyncSecrets secrets = testing::sampleSecrets();

    // Needs the phone's pairStart as the first sent frame, with share and session id set, so it
    // can be called only once the phone has begun. It computes the exchange anew on each call.
    SyncPAKE::Session session() const {
        const SyncFrame& start = pipe.sent.at(0);
        return party.finish(*start.share, *start.sid);
    }
    // Depends on the party alone, so scripts can build it before the phone has sent anything.
    SyncFrame reply() const {
        SyncFrame reply;
        reply.t = Kind::pairReply;
        reply.v = SyncWire::version;
        reply.sid = party.sid();
        reply.share = party.share();
        return reply;
    }
    // Returns a step to run later, because session() needs the phone's first frame. The step holds
    // `this`, so the ScriptedMac must stay in place until the pipe has run it. A given box
    // replaces the sealed secrets and leaves the tag good.
    ScriptedPipe::Step done(bool spoilTag, std::optional<Bytes> box = std::nullopt) const {
        return [this, spoilTag, box] {
            SyncPAKE::Session exchange = session();
            SyncFrame done;
            done.t = Kind::pairDone;
            done.tag = exchange.tag(SyncPAKE::Role::mac);
            // Flipping one bit always changes the byte and keeps the tag's length, so the failure
            // comes from its value and not its size.
            if (spoilTag) done.tag->back() ^= 0x80;
            done.box = box ? *box : exchange.sealSecrets(secrets);
            return done;
        };
    }
    std::string pair(std::string_view code = kCode) {
        return describe([&] { return SyncPhoneSession::pair(code, pipe); });
    }
};

// Sets nothing but the kind: a pairDone made here has neither tag nor box.
SyncFrame frame(Kind kind) {
    SyncFrame frame;
    frame.t = kind;
    return frame;
}

TEST(SessionPhonePairingTest, AnswersTable) {
    struct Case {
        std::string name;
        std::function<void(ScriptedMac&)> script;
        std::string result;
    };
    // The phone waits twice, for pairReply and then pairDone. An unexpected ending names the frame
    // it waited for, not the one that came: an accept at the first wait gives
    // "unexpected(pairReply)".
    const std::vector<Case> cases = {
        {"refused without a reason at the first wait",
         [](ScriptedMac& m) { m.pipe.then(frame(Kind::refused)); }, "refused(noCode)"},
        {"busy at the first wait",
         [](ScriptedMac& m) { m.pipe.then(SyncFrame::refused(SyncRefusal::busy())); }, "refused(busy)"},
        {"a reply without a share",
         [](ScriptedMac& m) {
             SyncFrame reply = m.reply();
             reply.share.reset();
             m.pipe.then(reply);
         },
         "unexpected(pairReply)"},
        {"a reply without a session id",
         [](ScriptedMac& m) {
             SyncFrame reply = m.reply();
             reply.sid.reset();
             m.pipe.then(reply);
         },
         "unexpected(pairReply)"},
        {"an accept in place of the reply", [](ScriptedMac& m) { m.pipe.then(frame(Kind::accept)); },
         "unexpected(pairReply)"},
        {"a sealed frame in place of the reply", [](ScriptedMac& m) { m.pipe.then(frame(Kind::sealed)); },
         "unexpected(pairReply)"},
        {"a share that is not a point",
         [](ScriptedMac& m) {
             SyncFrame reply = m.reply();
             reply.share = Bytes(32, 0xff);
             m.pipe.then(reply);
         },
         "pake bad share"},
        {"a short Mac session id",
         [](ScriptedMac& m) {
             SyncFrame reply = m.reply();
             // An id that is there but one byte short gets past the frame check and fails in the
             // key exchange, unlike the missing id above.
             reply.sid->pop_back();
             m.pipe.then(reply);
         },
         "pake bad session id"},
        {"refused without a reason at the second wait",
         [](ScriptedMac& m) {
             m.pipe.then(m.reply());
             m.pipe.then(frame(Kind::refused));
         },
         "refused(noCode)"},
        {"a wrong code with tries left",
         [](ScriptedMac& m) {
             m.pipe.then(m.reply());
             m.pipe.then(SyncFrame::refused(SyncRefusal::wrongCode(2)));
         },
         "refused(wrongCode(triesLeft: 2))"},
        {"done without a box",
         [](ScriptedMac& m) {
             m.pipe.then(m.reply());
             m.pipe.then(frame(Kind::pairDone));
         },
         "unexpected(pairDone)"},
        {"another reply in place of done",
         [](ScriptedMac& m) {
             m.pipe.then(m.reply());
             m.pipe.then(m.reply());
         },
         "unexpected(pairDone)"},
        {"a good box under a wrong tag",
         [](ScriptedMac& m) {
             m.pipe.then(m.reply());
             m.pipe.then(m.done(true));
         },
         "pake wrong code"},
        {"a good tag over a short box",
         [](ScriptedMac& m) {
             m.pipe.then(m.reply());
             // With the tag good, the 27 bytes of box are what fails, so the ending moves from
             // "wrong code" to "bad secrets".
             m.pipe.then(m.done(false, Bytes(27, 1)));
         },
         "pake bad secrets"},
        {"the Mac hangs up after the reply", [](ScriptedMac& m) { m.pipe.then(m.reply()); }, "closed"},
        {"extra fields of the Mac's frames have no effect",
         [](ScriptedMac& m) {
             SyncFrame reply = m.reply();
             reply.v = 1;
             reply.build = 5;
             reply.pairingID = "x";
             reply.nonce = Bytes(3, 3);
             m.pipe.then(reply);
             auto done = m.done(false);
             // Wraps the late step: the real pairDone is built first, when the phone waits for it,
             // and then given its extra fields.
             m.pipe.then([done] {
                 SyncFrame frame = done();
                 frame.v = 99;
                 frame.nonce = Bytes(1, 1);
                 return frame;
             });
         },
         "paired"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMac mac;
        c.script(mac);
        EXPECT_EQ(mac.pair(), c.result);
    }
}

TEST(SessionPhonePairingTest, FramesSentAndSecretsReturned) {
    ScriptedMac mac;
    mac.pipe.then(mac.reply());
    mac.pipe.then(mac.done(false));
    EXPECT_EQ(SyncPhoneSession::pair(kCode, mac.pipe), mac.secrets);

    ASSERT_EQ(mac.pipe.sent.size(), 2u);
    const SyncFrame& start = mac.pipe.sent[0];
    EXPECT_EQ(start.t, Kind::pairStart);
    EXPECT_EQ(start.v, SyncWire::version);
    EXPECT_EQ(start.sid->size(), SyncPAKE::sidBytes);
    EXPECT_EQ(start.share->size(), SyncPAKE::shareBytes);
    const SyncFrame& confirm = mac.pipe.sent[1];
    EXPECT_EQ(confirm.t, Kind::pairConfirm);
    EXPECT_FALSE(confirm.v);
    // The Mac's own computation accepts the phone's tag, so both sides reached the same key.
    EXPECT_TRUE(mac.session().verify(*confirm.tag, SyncPAKE::Role::phone));
}

TEST(SessionPhonePairingTest, ACodeWithoutAGeneratorSendsNothing) {
    ScriptedMac mac;
    EXPECT_EQ(mac.pair("no"), "pake bad code");
    EXPECT_TRUE(mac.pipe.sent.empty());
}

// The phone's pairing against the Mac's host session, each on its own thread.
TEST(SessionPhonePairingTest, PairsWithTheHostSession) {
    struct Row {
        std::string typed;
        std::int64_t triesLeft;
        std::string phoneSees;
        Outcome macSees;
    };
    // The first code pairs although typed in lower case with a dash. With 0 tries left the two
    // sides differ: the Mac reports wrongCode(0) while the phone is told locked.
    const std::vector<Row> rows = {
        {"abcd-2345", 4, "paired", Outcome::paired("")},
        {"ABCD2346", 3, "refused(wrongCode(triesLeft: 3))", Outcome::wrongCode(3)},
        {"ABCD2346", 0, "refused(locked)", Outcome::wrongCode(0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        auto [phoneEnd, macEnd] = MemoryPipe::makePair();
        FakeHostStore store;
        store.triesLeft = row.triesLeft;
        // A lambda cannot capture a structured binding in C++17, hence the plain pointer here and
        // the init-capture below.
        MemoryPipe* macPipe = macEnd.get();
        auto mac = std::async(std::launch::async, [&store, macPipe] {
            Outcome outcome = SyncHostSession::serve(
                *macPipe, store, [] { return Date::now(); }, SyncWire::version, std::nullopt, nullptr);
            macPipe->close();
            return outcome;
        });
        std::optional<SyncSecrets> secrets;
        std::string seen = describe([&, phonePipe = phoneEnd.get()] {
            // Keeps a copy outside, since describe() throws the result away.
            return *(secrets = SyncPhoneSession::pair(row.typed, *phonePipe));
        });
        // Waits for the Mac's thread to finish; only then may the store be read here.
        Outcome outcome = mac.get();

        EXPECT_EQ(seen, row.phoneSees);
        if (row.phoneSees == "paired") {
            ASSERT_TRUE(secrets && store.stored);
            EXPECT_EQ(*secrets, *store.stored);
            EXPECT_TRUE(secrets->isValid());
            // The fingerprint exists only after the run, so a paired row is checked against it and
            // its `macSees` is not read.
            EXPECT_EQ(outcome, Outcome::paired(secrets->fingerprint()));
            EXPECT_EQ(store.phoneVersion, SyncWire::version);
        } else {
            EXPECT_EQ(outcome, row.macSees);
            EXPECT_FALSE(store.stored);
        }
    }
}

}  // namespace session_phone_pairing_test
}  // namespace plimsy
