/*
 * Plays the phone's side of a sync session from a script and checks what the Mac's side,
 * SyncHostSession::serve, does with it. A test queues steps on the pipe, runs the session once,
 * then compares the outcome or exception, the frames sent and the calls made on the fake store.
 * Steps that depend on the Mac's replies are functions that do their work during the run, so the
 * objects they refer to must live until the session ends. When the script runs out, the next read
 * behaves as if the phone had closed the connection.
 */
#include "people/sessions/sync_host_session.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "people/sessions/sync_sealed.h"
#include "people/sync/sync_pake.h"
#include "people/sync/sync_wire.h"
#include "people/tests/session_test_support.h"

namespace plimsy {
namespace session_host_test {

using testing::FakeHostStore;
using testing::ScriptedPhone;
using testing::ScriptedPipe;
using Kind = SyncFrame::Kind;
using SyncHostSession::Outcome;

// The session's clock returns this same instant, and the hellos and pushes built here are stamped
// with it, so no result depends on the time of the run.
const Date kNow = Date::since1970(1'717'250'589);

// Thrown by the fake store's hooks. It is not one of the protocol's own error types, so describe()
// reports it by its bare message, as in "throws keychain".
class StoreFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The result of a run as one comparable text: the outcome, or what was thrown.
std::string describe(const std::function<Outcome()>& run) {
    // The handlers for particular types stand before the one for std::exception, which takes what
    // is left and can report only the message.
    try {
        return run().text();
    } catch (const SyncProtocolError& error) {
        switch (error.kind()) {
            case SyncProtocolError::Kind::malformed:
                return "throws malformed(" + error.detail() + ")";
            case SyncProtocolError::Kind::unexpected:
                return "throws unexpected(" + error.detail() + ")";
            case SyncProtocolError::Kind::refused:
                // The refusal is read for this kind alone; the other kinds are told by their name
                // or their detail text.
                return "throws refused(" + error.refusal()->text() + ")";
            case SyncProtocolError::Kind::replayed:
                return "throws replayed";
            case SyncProtocolError::Kind::timedOut:
                return "throws timedOut";
            case SyncProtocolError::Kind::closed:
                return "throws closed";
        }
    } catch (const SyncPAKE::Failure& failure) {
        return std::string("throws pake ") + failure.what();
    } catch (const SyncHostCantRead& cantRead) {
        return "throws cantRead(" + std::string(rawValue(cantRead.problem())) + ")";
    } catch (const std::exception& error) {
        return std::string("throws ") + error.what();
    }
    // Reached only when the switch above matches no kind, since the other paths return.
    return "";
}

std::vector<Kind> kinds(const std::vector<SyncFrame>& frames) {
    std::vector<Kind> out;
    for (const SyncFrame& frame : frames) out.push_back(frame.t);
    return out;
}

SyncHello hello(std::int64_t v) {
    // This version is the one inside the sealed hello. The clear open frame carries its own, and
    // the two may differ: one test below opens with 6 and then says hello with 7.
    return SyncHello(v, std::nullopt, std::nullopt, std::nullopt, std::nullopt, SyncWants::app(), kNow);
}

SyncPush push(std::int64_t seq, std::size_t placements, std::size_t tombstones) {
    // The entries get numbered keys, so push(1, 2, 1) holds placements k0 and k1 and one removed
    // flag f0. Changing the two counts changes the number of entries without making duplicates.
    SyncPush push;
    push.epoch = "e1";
    push.seq = seq;
    for (std::size_t i = 0; i < placements; ++i)
        push.items.placements.emplace_back(std::vector<std::string>{"k" + std::to_string(i)}, Layer::friend_,
                                           Ring::inner, std::nullopt, kNow, SyncDevice::phone);
    for (std::size_t i = 0; i < tombstones; ++i)
        push.removed.emplace_back(SyncTombstone::Kind::flag, "f" + std::to_string(i), kNow,
                                  SyncDevice::phone);
    return push;
}

// One session against a scripted phone: the fake store, the pipe, and a phone that knows the
// store's pairing.
struct Session {
    FakeHostStore store;
    ScriptedPipe pipe;
    // Must stay declared after the pipe, because members are built in order of declaration and the
    // phone is built from the pipe.
    ScriptedPhone phone{testing::sampleSecrets(), pipe};
    // One element for each time the session reports a peer, so its size also shows that a report
    // came once or not at all.
    std::vector<SyncPeerHeard> heard;
    // The version and build the Mac claims. Tests change them before serve() is called, which
    // passes on their values at that moment.
    std::int64_t speaking = SyncWire::version;
    std::optional<std::int64_t> build = 412;

    // The store starts out paired with the same secrets the phone holds, so an open frame is
    // recognised unless a test takes them away.
    Session() { store.stored = testing::sampleSecrets(); }

    Outcome serve() {
        return SyncHostSession::serve(
            pipe, store, [] { return kNow; }, speaking, build,
            [this](const SyncPeerHeard& peer) { heard.push_back(peer); });
    }
    // Exceptions become text here. Tests that call serve() directly instead let an unexpected
    // exception fail them.
    std::string result() {
        return describe([this] { return serve(); });
    }
};

// Leaves the other fields unset, which makes it handy for frames that lack something they need,
// such as a confirmation without a tag or a sealed frame without a box.
SyncFrame frame(Kind kind, std::optional<std::int64_t> v = std::nullopt) {
    SyncFrame frame;
    frame.t = kind;
    frame.v = v;
    return frame;
}

// A phone's pairing start for the store's code, and the steps that confirm it.
struct PairingPhone {
    // The code has to be the one the fake store offers, or the confirmation fails as a wrong code.
    // The 16 random bytes make each exchange different, so tests check tags and boxes by computing
    // them and not against fixed bytes.
    SyncPAKE::Party party{"ABCD2345", SyncPAKE::Role::phone, SyncPAKE::randomBytes(16)};

    SyncFrame start(std::optional<std::int64_t> v) const {
        SyncFrame frame;
        frame.t = Kind::pairStart;
        // An empty v leaves the version out of the frame, which the session must accept as well.
        frame.v = v;
        frame.sid = party.sid();
        frame.share = party.share();
        return frame;
    }
    // The phone's confirmation tag for the reply the Mac sent last; `spoil` flips a bit.
    ScriptedPipe::Step confirm(ScriptedPipe& pipe, bool spoil = false) const {
        // The tag depends on the Mac's share, which exists only once the session has replied, so
        // the work waits until the pipe runs this step. The step holds this object and the pipe by
        // address, and both must outlive the run.
        return [this, &pipe, spoil] {
            // The last frame sent has to be the pairing reply, since its share and session id are
            // dereferenced below.
            const SyncFrame& reply = pipe.sent.back();
            SyncFrame confirm;
            confirm.t = Kind::pairConfirm;
            confirm.tag = party.finish(*reply.share, *reply.sid).tag(SyncPAKE::Role::phone);
            // Flips the lowest bit of the first byte, so 0x40 would become 0x41. The length stays
            // right, and the tag fails on its value alone.
            if (spoil) confirm.tag->front() ^= 1;
            return confirm;
        };
    }
};

// One way for a session to end. setup fills the script and adjusts the store, result is the text
// from describe(), and sent lists the kinds of frames the Mac sent, in order, which shows how far
// the session got.
struct FailureCase {
    std::string name;
    std::function<void(Session&, PairingPhone&)> setup;
    std::string result;
    std::vector<Kind> sent;
    bool heard = false;  // the phone's first sealed message opened
};

TEST(SessionHostTest, EndingsTable) {
    // The rows follow the course of a session: the first frame, the pairing, the open frame, the
    // hello, the delta, and then the push or ack. A new row is easiest to place by the step at
    // which it stops.
    const std::vector<FailureCase> cases = {
        {"pairStart with v 0 is refused by version",
         [](Session& s, PairingPhone& p) { s.pipe.then(p.start(0)); },
         "refused(version(minimum: 1))",
         {Kind::refused}},
        {"open with a negative v is refused by version",
         [](Session& s, PairingPhone&) { s.pipe.then(s.phone.open(-3, std::nullopt)); },
         "refused(version(minimum: 1))",
         {Kind::refused}},
        {"a first frame that neither pairs nor opens",
         [](Session& s, PairingPhone&) { s.pipe.then(frame(Kind::accept, 7)); },
         "throws unexpected(first frame)",
         {}},
        {"a pipe that fails on the first read",
         [](Session& s, PairingPhone&) {
             // The return type has to be written out, because a lambda that only throws would
             // otherwise be deduced to return void and would not fit a step.
             s.pipe.then([]() -> SyncFrame { throw SyncProtocolError::malformed("frame length"); });
         },
         "throws malformed(frame length)",
         {}},
        {"pairing while locked",
         [](Session& s, PairingPhone& p) {
             // The lock is noticed before the exchange begins, so the refusal is the only frame
             // sent and there is no pairReply.
             s.store.locked = true;
             s.pipe.then(p.start(7));
         },
         "refused(locked)",
         {Kind::refused}},
        {"pairing without a code",
         [](Session& s, PairingPhone& p) {
             s.store.code.reset();
             s.pipe.then(p.start(7));
         },
         "refused(noCode)",
         {Kind::refused}},
        {"pairStart without a share",
         [](Session& s, PairingPhone& p) {
             SyncFrame start = p.start(7);
             // A missing share is reported as a malformed frame. A share that is there but one
             // byte short, as in the next row, gets as far as the key exchange and fails there
             // with a different error.
             start.share.reset();
             s.pipe.then(start);
         },
         "throws malformed(pairStart)",
         {}},
        {"pairStart with a short share",
         [](Session& s, PairingPhone& p) {
             SyncFrame start = p.start(7);
             start.share->pop_back();
             s.pipe.then(start);
         },
         "throws pake bad share",
         {}},
        {"pairStart with a short session id",
         [](Session& s, PairingPhone& p) {
             SyncFrame start = p.start(7);
             // As with the short share, the key exchange rejects this before a reply is sent.
             start.sid->pop_back();
             s.pipe.then(start);
         },
         "throws pake bad session id",
         {}},
        {"an open frame where the confirmation is due",
         [](Session& s, PairingPhone& p) {
             s.pipe.then(p.start(7));
             // The frame itself is sound but comes at the wrong point. The pairReply has already
             // gone out by then, so it shows in the list of sent frames.
             s.pipe.then(s.phone.open(7, std::nullopt));
         },
         "throws unexpected(pairConfirm)",
         {Kind::pairReply}},
        {"a pairConfirm without a tag",
         [](Session& s, PairingPhone& p) {
             s.pipe.then(p.start(7));
             s.pipe.then(frame(Kind::pairConfirm));
         },
         "throws unexpected(pairConfirm)",
         {Kind::pairReply}},
        {"the phone hangs up before confirming",
         [](Session& s, PairingPhone& p) { s.pipe.then(p.start(7)); },
         "throws closed",
         {Kind::pairReply}},
        {"a wrong tag with tries left",
         [](Session& s, PairingPhone& p) {
             // The count comes from the store and is carried into the outcome. With 0 tries left,
             // as in the next row, the session takes the same path and still sends its refusal.
             s.store.triesLeft = 3;
             s.pipe.then(p.start(7));
             s.pipe.then(p.confirm(s.pipe, true));
         },
         "wrongCode(triesLeft: 3)",
         {Kind::pairReply, Kind::refused}},
        {"a wrong tag with no tries left",
         [](Session& s, PairingPhone& p) {
             s.store.triesLeft = 0;
             s.pipe.then(p.start(7));
             s.pipe.then(p.confirm(s.pipe, true));
         },
         "wrongCode(triesLeft: 0)",
         {Kind::pairReply, Kind::refused}},
        {"completing the pairing fails",
         [](Session& s, PairingPhone& p) {
             // The code was right, but the store cannot make the secrets. The error leaves the
             // session unchanged, and the phone gets neither a pairDone nor a refusal.
             s.store.makeSecrets = [](Date) -> SyncSecrets { throw StoreFailure("keychain"); };
             s.pipe.then(p.start(7));
             s.pipe.then(p.confirm(s.pipe));
         },
         "throws keychain",
         {Kind::pairReply}},
        {"open while unpaired",
         [](Session& s, PairingPhone&) {
             s.pipe.then(s.phone.open(7, 9));
             // The phone keeps its own secrets, so it can still open with a pairing that the store
             // no longer knows.
             s.store.stored.reset();
         },
         "refused(unknownPairing)",
         {Kind::refused}},
        {"open with another pairing id and a short nonce",
         [](Session& s, PairingPhone&) {
             SyncFrame open = s.phone.open(7, 9);
             // Both the id and the nonce are wrong here, and the expected answer names the id, so
             // the id must be checked first. With a known id the same nonce gives malformed(open),
             // as a later row shows.
             open.pairingID = std::string(32, 'f');
             open.nonce = Bytes(16, 1);
             s.pipe.then(open);
         },
         "refused(unknownPairing)",
         {Kind::refused}},
        {"open without a pairing id",
         [](Session& s, PairingPhone&) {
             SyncFrame open = s.phone.open(7, 9);
             // A missing id is answered like an unknown one, with a refusal, and not treated as a
             // malformed frame.
             open.pairingID.reset();
             s.pipe.then(open);
         },
         "refused(unknownPairing)",
         {Kind::refused}},
        {"open with a 16-byte nonce",
         [](Session& s, PairingPhone&) {
             SyncFrame open = s.phone.open(7, 9);
             open.nonce = Bytes(16, 1);
             s.pipe.then(open);
         },
         "throws malformed(open)",
         {}},
        {"a push where the hello is due",
         [](Session& s, PairingPhone&) {
             s.pipe.then(s.phone.open(7, 9));
             // The message is of the wrong type but its box opens properly, which is why this row
             // expects the phone to be heard.
             s.pipe.then(s.phone.sealed(push(1, 1, 0)));
         },
         "throws unexpected(hello)",
         {Kind::accept},
         true},
        {"a refusal where the hello is due",
         [](Session& s, PairingPhone&) {
             s.pipe.then(s.phone.open(7, 9));
             // A refusal travels unsealed, so nothing has proved who the phone is and it is not
             // reported as heard.
             s.pipe.then(SyncFrame::refused(SyncRefusal::busy()));
         },
         "throws refused(busy)",
         {Kind::accept}},
        {"a refusal naming nothing where the hello is due",
         [](Session& s, PairingPhone&) {
             s.pipe.then(s.phone.open(7, 9));
             // A refusal without a reason is read as unknownPairing.
             s.pipe.then(frame(Kind::refused));
         },
         "throws refused(unknownPairing)",
         {Kind::accept}},
        {"a tampered box",
         [](Session& s, PairingPhone&) {
             s.pipe.then(s.phone.open(7, 9));
             auto seal = s.phone.sealed(hello(7));
             // The frame is sealed first and damaged afterwards, both while the step runs. One
             // changed bit in the last byte is enough for the box to fail to open.
             s.pipe.then([seal] {
                 SyncFrame sealed = seal();
                 sealed.box->back() ^= 1;
                 return sealed;
             });
         },
         "throws malformed(seal)",
         {Kind::accept}},
        {"a box too short to be one",
         [](Session& s, PairingPhone&) {
             s.pipe.then(s.phone.open(7, 9));
             SyncFrame sealed = frame(Kind::sealed);
             // Twenty bytes are too few for a box, so the length decides. The next row uses 60
             // bytes of the same value, which are long enough to be read further and are then
             // rejected for their order, as replayed.
             sealed.box = Bytes(20, 9);
             s.pipe.then(sealed);
         },
         "throws malformed(seal)",
         {Kind::accept}},
        {"a box out of order",
         [](Session& s, PairingPhone&) {
             s.pipe.then(s.phone.open(7, 9));
             SyncFrame sealed = frame(Kind::sealed);
             sealed.box = Bytes(60, 9);
             s.pipe.then(sealed);
         },
         "throws replayed",
         {Kind::accept}},
        {"a sealed frame without a box",
         [](Session& s, PairingPhone&) {
             s.pipe.then(s.phone.open(7, 9));
             s.pipe.then(frame(Kind::sealed));
         },
         "throws unexpected(sealed)",
         {Kind::accept}},
        {"a Mac that cannot read, phone of version 2",
         [](Session& s, PairingPhone&) {
             s.store.makeDelta = [](const SyncHello&) -> SyncDelta {
                 // A phone that opened with version 2 is told of the read problem in a refusal.
                 // For version 1, or no version, the next rows expect the error to leave serve()
                 // and no refusal to be sent.
                 throw SyncHostCantRead(SyncReadProblem::fullDiskAccess);
             };
             s.pipe.then(s.phone.open(2, std::nullopt));
             s.pipe.then(s.phone.sealed(hello(2)));
         },
         "refused(macCantRead(fullDiskAccess))",
         {Kind::accept, Kind::refused},
         true},
        {"a Mac that cannot read, phone of version 1",
         [](Session& s, PairingPhone&) {
             s.store.makeDelta = [](const SyncHello&) -> SyncDelta {
                 throw SyncHostCantRead(SyncReadProblem::other);
             };
             s.pipe.then(s.phone.open(1, std::nullopt));
             s.pipe.then(s.phone.sealed(hello(1)));
         },
         "throws cantRead(other)",
         {Kind::accept},
         true},
        {"a Mac that cannot read, phone without a version",
         [](Session& s, PairingPhone&) {
             s.store.makeDelta = [](const SyncHello&) -> SyncDelta {
                 throw SyncHostCantRead(SyncReadProblem::other);
             };
             // The hello says 7, yet the phone is treated as an old one. The version in the open
             // frame decides, and here there is none.
             s.pipe.then(s.phone.open(std::nullopt, std::nullopt));
             s.pipe.then(s.phone.sealed(hello(7)));
         },
         "throws cantRead(other)",
         {Kind::accept},
         true},
        {"the delta fails otherwise",
         [](Session& s, PairingPhone&) {
             // Only the cannot-read error becomes a refusal. Another failure of the store is
             // thrown on, even when the phone speaks version 7.
             s.store.makeDelta = [](const SyncHello&) -> SyncDelta { throw StoreFailure("disk"); };
             s.pipe.then(s.phone.open(7, 9));
             s.pipe.then(s.phone.sealed(hello(7)));
         },
         "throws disk",
         {Kind::accept},
         true},
        {"storing a push fails",
         [](Session& s, PairingPhone&) {
             // The push is read after the delta has been sent, so the failure comes too late to
             // hold the delta back, and no ack follows it.
             s.store.takePush = [](const SyncPush&) -> SyncAck { throw StoreFailure("mirror"); };
             s.pipe.then(s.phone.open(7, 9));
             s.pipe.then(s.phone.sealed(hello(7)));
             s.pipe.then(s.phone.sealed(push(1, 2, 0)));
         },
         "throws mirror",
         {Kind::accept, Kind::sealed},
         true},
        {"a second hello where a push or ack is due",
         [](Session& s, PairingPhone&) {
             s.pipe.then(s.phone.open(7, 9));
             s.pipe.then(s.phone.sealed(hello(7)));
             // Sealed anew, so it opens and is rejected for its type. The next row sends the very
             // same box twice, which is caught as a replay before its content matters.
             s.pipe.then(s.phone.sealed(hello(7)));
         },
         "throws unexpected(push or ack)",
         {Kind::accept, Kind::sealed},
         true},
        {"a replayed box where a push or ack is due",
         [](Session& s, PairingPhone&) {
             s.pipe.then(s.phone.open(7, 9));
             // Shared by the two steps below: the first stores the sealed frame when it runs and
             // the second returns it again. A plain local would be gone by then, because setup
             // returns before the session starts.
             auto boxed = std::make_shared<SyncFrame>();
             auto seal = s.phone.sealed(hello(7));
             s.pipe.then([boxed, seal] { return *boxed = seal(); });
             s.pipe.then([boxed] { return *boxed; });
         },
         "throws replayed",
         {Kind::accept, Kind::sealed},
         true},
        {"the phone hangs up after the delta",
         [](Session& s, PairingPhone&) {
             s.store.makeDelta = [](const SyncHello&) {
                 SyncDelta delta;
                 delta.full = true;
                 delta.bundle = HeadStartBundle();
                 // These three empty rows are what the outcome reports as deltaRows: 3.
                 delta.bundle->rows.resize(3);
                 return delta;
             };
             // Hanging up once the delta has been sent is a normal end and counts as synced. A
             // timeout at the same point, in the next row, is thrown as an error.
             s.pipe.then(s.phone.open(7, 9));
             s.pipe.then(s.phone.sealed(hello(7)));
         },
         "synced(pushAccepted: 0, deltaRows: 3, full: true)",
         {Kind::accept, Kind::sealed},
         true},
        {"the pipe breaks where a push or ack is due",
         [](Session& s, PairingPhone&) {
             s.pipe.then(s.phone.open(7, 9));
             s.pipe.then(s.phone.sealed(hello(7)));
             s.pipe.then([]() -> SyncFrame { throw SyncProtocolError::timedOut(); });
         },
         "throws timedOut",
         {Kind::accept, Kind::sealed},
         true},
    };

    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, since the script, the store's calls and the sent frames build
        // up during a run.
        Session session;
        PairingPhone phone;
        c.setup(session, phone);
        // Runs the session, so it has to come before the checks on the sent frames and on the
        // peers heard.
        EXPECT_EQ(session.result(), c.result);
        EXPECT_EQ(kinds(session.pipe.sent), c.sent);
        // What the clear open frame claims is kept only once a sealed message has opened.
        EXPECT_EQ(session.heard.size(), c.heard ? 1u : 0u);
    }
}

TEST(SessionHostTest, PairingPassesThePhoneVersionAndSealsTheNewSecrets) {
    // Once with a version and once without. The store must be handed exactly what the phone sent,
    // so a missing version stays missing and does not turn into a default.
    for (std::optional<std::int64_t> v : {std::optional<std::int64_t>(7), std::optional<std::int64_t>()}) {
        Session session;
        PairingPhone phone;
        session.pipe.then(phone.start(v));
        session.pipe.then(phone.confirm(session.pipe));
        Outcome outcome = session.serve();

        ASSERT_EQ(session.store.calls,
                  (std::vector<std::string>{"isLocked", "pendingCode", "pendingCode", "completePairing"}));
        EXPECT_EQ(session.store.phoneVersion, v);
        EXPECT_EQ(outcome, Outcome::paired(session.store.stored->fingerprint()));
        ASSERT_EQ(kinds(session.pipe.sent), (std::vector<Kind>{Kind::pairReply, Kind::pairDone}));
        const SyncFrame& reply = session.pipe.sent[0];
        EXPECT_EQ(reply.v, SyncWire::version);
        EXPECT_FALSE(reply.nonce || reply.build || reply.tag || reply.box);

        // Finishes the exchange on the phone's side from the Mac's reply. The tag check shows that
        // both sides reached the same key, and the opened box shows that the secrets sent are the
        // ones the store kept.
        SyncPAKE::Session exchange = phone.party.finish(*reply.share, *reply.sid);
        const SyncFrame& done = session.pipe.sent[1];
        EXPECT_TRUE(exchange.verify(*done.tag, SyncPAKE::Role::mac));
        EXPECT_EQ(exchange.openSecrets(*done.box), *session.store.stored);
        // The peer report belongs to sessions that start with an open frame; a pairing makes none.
        EXPECT_TRUE(session.heard.empty());
    }
}

// The session says its phone is proven once the code is confirmed or the hello has opened, before
// the store does anything for it; a phone that proves nothing never is. A code that another phone
// paired with while this one waited to be served is refused.
TEST(SessionHostTest, APhoneIsProvenByTheCodeOrThePairingBeforeTheStoreServesIt) {
    using Calls = std::vector<std::string>;
    // callsWhenProven is what the store had been asked up to the moment of proof, and is empty
    // when that moment must not come. calls is the whole list at the end.
    struct Case {
        std::string name;
        std::function<void(Session&, PairingPhone&)> setup;
        std::optional<Calls> callsWhenProven;
        Calls calls;
    };
    const std::vector<Case> cases = {
        {"a confirmed code",
         [](Session& s, PairingPhone& p) {
             s.pipe.then(p.start(7));
             s.pipe.then(p.confirm(s.pipe));
         },
         Calls{"isLocked", "pendingCode"},
         {"isLocked", "pendingCode", "pendingCode", "completePairing"}},
        {"a wrong code",
         [](Session& s, PairingPhone& p) {
             s.pipe.then(p.start(7));
             s.pipe.then(p.confirm(s.pipe, true));
         },
         std::nullopt,
         {"isLocked", "pendingCode", "recordWrongCode"}},
        {"a code paired with meanwhile",
         [](Session& s, PairingPhone& p) {
             s.pipe.then(p.start(7));
             s.pipe.then(p.confirm(s.pipe));
             // Takes the code away between proof and completion, which stands for another phone
             // pairing first. The second look at the code finds nothing, so completePairing is not
             // called.
             s.pipe.onProven = [&s] { s.store.code.reset(); };
         },
         Calls{"isLocked", "pendingCode"},
         {"isLocked", "pendingCode", "pendingCode"}},
        {"an opened hello",
         [](Session& s, PairingPhone&) {
             s.pipe.then(s.phone.open(7, std::nullopt));
             s.pipe.then(s.phone.sealed(hello(7)));
         },
         Calls{"secrets"},
         {"secrets", "delta"}},
        {"an open that says nothing more",
         [](Session& s, PairingPhone&) { s.pipe.then(s.phone.open(7, std::nullopt)); },
         std::nullopt,
         {"secrets"}},
        {"an open of another pairing",
         [](Session& s, PairingPhone&) {
             // The id is changed after the phone has built its frame, so the secrets are looked up
             // once and the session ends there.
             SyncFrame open = s.phone.open(7, std::nullopt);
             open.pairingID = std::string(32, 'f');
             s.pipe.then(open);
         },
         std::nullopt,
         {"secrets"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        PairingPhone phone;
        std::optional<Calls> callsWhenProven;
        c.setup(session, phone);
        // The hook a case may have set is saved before the test puts its own in place, and is
        // called from there. This has to follow setup, or the case would overwrite the test's
        // hook.
        const std::function<void()> meanwhile = session.pipe.onProven;
        session.pipe.onProven = [&] {
            // Copied before the case's own hook runs, so the list shows just what came before the
            // proof.
            callsWhenProven = session.store.calls;
            if (meanwhile) meanwhile();
        };
        const std::string result = session.result();
        EXPECT_EQ(callsWhenProven, c.callsWhenProven) << result;
        EXPECT_EQ(session.store.calls, c.calls) << result;
    }
    // The pairing that came too late hears that the code is gone, and nothing is paired.
    Session late;
    PairingPhone phone;
    late.pipe.then(phone.start(7));
    late.pipe.then(phone.confirm(late.pipe));
    late.pipe.onProven = [&late] { late.store.code.reset(); };
    EXPECT_EQ(late.serve(), Outcome::refused(SyncRefusal::noCode()));
    EXPECT_EQ(kinds(late.pipe.sent), (std::vector<Kind>{Kind::pairReply, Kind::refused}));
}

TEST(SessionHostTest, LockedPairingNeverAsksForTheCode) {
    Session session;
    PairingPhone phone;
    session.store.locked = true;
    session.pipe.then(phone.start(7));
    // The same reason must reach the caller as the outcome and the phone in the refused frame.
    EXPECT_EQ(session.serve(), Outcome::refused(SyncRefusal::locked()));
    EXPECT_EQ(session.store.calls, std::vector<std::string>{"isLocked"});
    EXPECT_EQ(session.pipe.sent.at(0).refusal, SyncRefusal::locked());
}

TEST(SessionHostTest, AcceptCarriesTheBuildFromVersionSix) {
    struct Row {
        std::int64_t speaking;
        std::optional<std::int64_t> build;
        std::optional<std::int64_t> sent;
    };
    // The phone opens with 7 in each row, so it is the Mac's own version that decides: 412 is left
    // out at 5 and sent from 6 on. The last row has no build to send.
    for (const Row& row : {Row{5, 412, std::nullopt}, Row{6, 412, 412}, Row{7, 412, 412},
                           Row{7, std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(row.speaking);
        Session session;
        session.speaking = row.speaking;
        session.build = row.build;
        session.pipe.then(session.phone.open(7, 9));
        // The script holds just the open frame, so the session ends with an exception. The accept
        // has already been sent by then and can be examined.
        EXPECT_THROW(session.serve(), SyncProtocolError);  // the hello never comes
        const SyncFrame& accept = session.pipe.sent.at(0);
        EXPECT_EQ(accept.t, Kind::accept);
        EXPECT_EQ(accept.v, row.speaking);
        EXPECT_EQ(accept.nonce->size(), SyncChannel::nonceBytes);
        EXPECT_EQ(accept.build, row.sent);
    }
}

TEST(SessionHostTest, TwoPushesThenTheFinalAck) {
    Session session;
    // The peer reported below carries this 6 and this build, and not the 7 from the hello.
    session.pipe.then(session.phone.open(6, 977));
    session.pipe.then(session.phone.sealed(hello(7)));
    session.pipe.then(session.phone.sealed(push(1, 3, 1)));
    session.pipe.then(session.phone.sealed(push(2, 1, 1)));
    SyncAck final;
    final.macMark = "m1";
    final.seq = 2;
    // Having both a mark and an answer to the Mac's changes makes the session call the store twice
    // at the end, the answer first and the mark second.
    final.macChanges = SyncMacChangesAck{5, 4, 1, 0};
    session.pipe.then(session.phone.sealed(final));

    // The pushes hold four and two entries, yet the first number expected is 2, so it is not the
    // number of entries sent.
    EXPECT_EQ(session.serve(), Outcome::synced(2, 0, false));
    EXPECT_EQ(session.store.calls, (std::vector<std::string>{"secrets", "delta", "applyPush", "applyPush",
                                                             "macChangesAnswered", "acknowledged"}));
    EXPECT_EQ(session.store.answer, (SyncMacChangesAck{5, 4, 1, 0}));
    EXPECT_EQ(session.store.ackedMark, "m1");
    EXPECT_EQ(session.heard, (std::vector<SyncPeerHeard>{{6, 977}}));

    std::vector<SyncMessage> fromMac = session.phone.fromMac();
    // The delta and one ack for each push. The phone's final ack gets no reply, or there would be
    // a fourth message.
    ASSERT_EQ(fromMac.size(), 3u);
    EXPECT_EQ(fromMac[0].delta()->macMark, "m1");
    EXPECT_EQ(fromMac[1].ack()->seq, 1);
    EXPECT_EQ(fromMac[2].ack()->seq, 2);
}

TEST(SessionHostTest, AnEmptyAckTouchesNothing) {
    Session session;
    session.pipe.then(session.phone.open(7, std::nullopt));
    session.pipe.then(session.phone.sealed(hello(7)));
    // With neither a mark nor an answer set, the ack just ends the session, and the store is not
    // called again after the delta.
    session.pipe.then(session.phone.sealed(SyncAck{}));
    EXPECT_EQ(session.serve(), Outcome::synced(0, 0, false));
    EXPECT_EQ(session.store.calls, (std::vector<std::string>{"secrets", "delta"}));
    EXPECT_EQ(session.heard, (std::vector<SyncPeerHeard>{{7, std::nullopt}}));
}

TEST(SessionHostTest, EntryCountLeavesHeldSendsAndReconnectOut) {
    SyncPush counted = push(1, 2, 3);
    counted.items.stars.emplace_back("t1", true, kNow, SyncDevice::phone);
    // Present but empty, so it adds nothing to the count. The labels on the next line are two
    // default entries and add 2.
    counted.items.crews.emplace();
    counted.items.labels.emplace(2);
    counted.labelsRemoved = std::vector<std::string>{"a"};
    // These three, and the sends below, must leave the count as it is.
    counted.held = std::vector<std::string>{"x", "y", "z"};
    counted.sends = SyncSends{"2024-06", 4};
    // Two placements, one star, two labels, three removed flags and one removed label make 9.
    EXPECT_EQ(SyncHostSession::entryCount(counted), 2 + 1 + 2 + 3 + 1);
    EXPECT_EQ(SyncHostSession::entryCount(SyncPush{}), 0);
}

}  // namespace session_host_test
}  // namespace plimsy
