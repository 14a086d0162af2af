/*
 * Runs whole pulls of the phone against the Mac's real host session, the host on its own thread
 * and fake stores on both sides. A watching pipe on the phone's end opens a copy of each sealed
 * message, so tests can check the order of frames and what they held. An Exchange is set up first,
 * pulled, and then read: its pull joins the host before it returns, so stores and records are no
 * longer shared by then. The tests cover what is sent, what each version leaves out, what the
 * ledger keeps for the next pull, and which failures end a pull. Bad answers to the opening come
 * from a scripted pipe instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "people/handles/handle_key.h"
#include "people/sessions/sync_host_session.h"
#include "people/sessions/sync_phone_session.h"
#include "people/sync/records/sync_digest.h"
#include "people/sync/sync_channel.h"
#include "people/sync/sync_pake.h"
#include "people/sync/sync_wire.h"
#include "people/tests/memory_phone_store.h"
#include "people/tests/session_test_support.h"

namespace plimsy {
namespace session_phone_pull_test {

using testing::FakeHostStore;
using testing::MemoryPhoneStore;
using testing::MemoryPipe;
using testing::ScriptedPipe;

// Lies 99.5 seconds before kNow, so the time of the Mac's data and the time of the pull cannot be
// mixed up unnoticed. The half second shows that fractions survive the trip.
const Date kGenerated = Date::since1970(1'700'000'000.5);
const Date kNow = Date::since1970(1'700'000'100);

// The phone's end of the connection, naming every frame as it passes: "open", "accept", and for
// sealed frames the message inside ("hello", "delta", "push", "ack"), each with its direction.
// It can hide the Mac's version in the accept, as a Mac of the first version sends it.
class WatchedPipe : public SyncPipe {
public:
    // Keeps a reference to the inner pipe, which must outlive every send and receive.
    WatchedPipe(SyncPipe& inner, SyncSecrets secrets, bool hideMacVersion)
        : inner_(inner), secrets_(std::move(secrets)), hideMacVersion_(hideMacVersion) {}

    // The phone's thread alone calls send and receive, so these lists need no lock. `sentFrames`
    // holds every frame the phone sent, while `sent` holds just the opened messages: the open is
    // sentFrames[0], but the hello is sent[0].
    std::vector<std::string> order;
    std::vector<SyncFrame> sentFrames;
    std::vector<SyncMessage> sent;
    std::vector<SyncMessage> received;

    void send(const SyncFrame& frame) override {
        sentFrames.push_back(frame);
        // Kept until the accept brings the other nonce, as a channel needs both.
        if (frame.t == SyncFrame::Kind::open) phoneNonce_ = frame.nonce;
        if (frame.t == SyncFrame::Kind::sealed && macSide_) {
            // The phone's frames are opened with the channel in the Mac's role, and the Mac's
            // frames with the one in the phone's role. The sealed frame itself is passed on as it
            // came.
            sent.push_back(SyncMessage::decode(macSide_->open(*frame.box)));
            order.push_back("phone " + std::string(caseName(sent.back().kind())));
        } else {
            order.push_back("phone " + std::string(rawValue(frame.t)));
        }
        inner_.send(frame);
    }

    SyncFrame receive() override {
        SyncFrame frame = inner_.receive();
        if (frame.t == SyncFrame::Kind::accept && frame.nonce && phoneNonce_) {
            // Builds both ends of the channel from the same key and nonces as the sessions use,
            // one for each direction. This has to happen at the accept, before the first sealed
            // frame goes by.
            macSide_.emplace(secrets_.sealKey, *phoneNonce_, *frame.nonce, SyncPAKE::Role::mac);
            phoneSide_.emplace(secrets_.sealKey, *phoneNonce_, *frame.nonce, SyncPAKE::Role::phone);
            // Changes only what the phone sees; the host still speaks its own version.
            if (hideMacVersion_) frame.v.reset();
        }
        if (frame.t == SyncFrame::Kind::sealed && phoneSide_) {
            received.push_back(SyncMessage::decode(phoneSide_->open(*frame.box)));
            order.push_back("mac " + std::string(caseName(received.back().kind())));
        } else {
            order.push_back("mac " + std::string(rawValue(frame.t)));
        }
        return frame;
    }

private:
    SyncPipe& inner_;
    SyncSecrets secrets_;
    bool hideMacVersion_;
    std::optional<Bytes> phoneNonce_;
    // Empty until an accept with a nonce has arrived; a sealed frame before that would be listed
    // by its frame kind only.
    std::optional<SyncChannel> macSide_;
    std::optional<SyncChannel> phoneSide_;
};

// One item of each of the four kinds, which is where the pushed count of 4 comes from. The times
// are fixed, so two calls give equal digests and the tests can compare them with a saved ledger.
SyncItems sampleItems() {
    SyncItems items;
    SyncPlacement placement;
    placement.id = "k1|friend";
    placement.keys = {"k1"};
    placement.layer = Layer::friend_;
    placement.actedAt = kNow;
    items.placements = {placement};
    SyncName name;
    name.id = "k1";
    name.keys = {"k1"};
    name.firstName = "Ann";
    name.fullName = "Ann Lee";
    name.actedAt = kNow;
    items.names = {name};
    SyncCrew crew;
    crew.id = "c1";
    crew.name = "Golf";
    crew.members = {"k1"};
    crew.actedAt = kNow;
    // Crews and labels are optional parts of the items: VersionGates tells an absent list from an
    // empty one.
    items.crews = std::vector<SyncCrew>{crew};
    SyncPersonLabels labels;
    labels.id = "k1";
    labels.keys = {"k1"};
    labels.tags = {"golf"};
    labels.actedAt = kNow;
    items.labels = std::vector<SyncPersonLabels>{labels};
    return items;
}

SyncMacChanges sampleChanges() {
    SyncMacChanges changes;
    // The same number opens the store's answer, SyncMacChangesAck{3, 1, 0, 0}.
    changes.upTo = 3;
    SyncPlacement placement;
    placement.id = "k2|family";
    placement.keys = {"k2"};
    placement.layer = Layer::family;
    placement.actedAt = kNow;
    placement.device = SyncDevice::mac;
    changes.placements = {placement};
    SyncLabelEdit edit;
    edit.id = "k2|tags";
    edit.keys = {"k2"};
    edit.after = {"chess"};
    edit.actedAt = kNow;
    changes.labels = std::vector<SyncLabelEdit>{edit};
    changes.newCrews = std::vector<SyncNewCrew>{{"mac:1", "Chess"}};
    return changes;
}

// Mark "m2", epoch "e1" and number 4 are what the ledger tests are set against: a ledger number of
// 4 agrees with this delta, 9 is ahead of it, and the push that follows is number 5.
SyncDelta sampleDelta() {
    SyncDelta delta;
    delta.macMark = "m2";
    delta.epoch = "e1";
    delta.seq = 4;
    // Differs from the 10 in the Mac's ack, so a test can tell which of the two counts was kept.
    delta.mirrorCounts.placements = 9;
    delta.generatedAt = kGenerated;
    delta.contactKeys = std::vector<std::string>{"k1", "k2"};
    delta.contactKeysDigest = "ckd";
    delta.macChanges = sampleChanges();
    BookCounts book;
    book.talkedTo = 12;
    delta.bookCounts = book;
    SyncLinkedInDelta linkedIn;
    linkedIn.mark = "l2";
    linkedIn.rows.resize(2);
    linkedIn.rows[0].profileURL = "https://www.linkedin.com/in/a";
    linkedIn.rows[1].profileURL = "https://www.linkedin.com/in/b";
    delta.linkedIn = linkedIn;
    return delta;
}

// One pull against the Mac's host session over an in-memory connection.
struct Exchange {
    SyncSecrets secrets = testing::sampleSecrets();
    FakeHostStore mac;
    MemoryPhoneStore phone;
    // These settings are read when pull() starts, so a test changes them before that.
    std::int64_t macSpeaks = SyncWire::version;
    bool hideMacVersion = false;
    std::optional<std::int64_t> macBuild = 901;
    // Written by the host's thread during the pull; read it only after pull() has returned.
    std::optional<SyncPeerHeard> heard;
    // Stays after the pull for its records. Its inner pipe dies with pull(), so nothing may be
    // sent or received through it afterwards.
    std::unique_ptr<WatchedPipe> watched;

    // Starts as a finished pairing, with the same secrets on both sides, a Mac that accepts each
    // push under its own number, and a phone whose ledger is still blank.
    Exchange() {
        mac.stored = secrets;
        mac.makeDelta = [](const SyncHello&) { return sampleDelta(); };
        mac.takePush = [](const SyncPush& push) {
            SyncAck ack;
            ack.seq = push.seq;
            SyncCounts counts;
            counts.placements = 10;
            ack.counts = counts;
            return ack;
        };
        phone.items = SyncPhoneItems{sampleItems(), SyncCounts{1, 1, 0, 0, 1, 0}};
        phone.macAnswer = SyncMacChangesAck{3, 1, 0, 0};
    }

    // Runs both sides to their end and returns the phone's result or throws its failure. The Mac's
    // side is read from `mac` and `heard` afterwards.
    SyncPhoneSession::PullResult pull(std::int64_t speaking, SyncWants wants = SyncWants::app(),
                                      LinkedInSwitchSync linkedInSwitch = LinkedInSwitchSync::standard()) {
        auto [phoneEnd, macEnd] = MemoryPipe::makePair();
        std::exception_ptr macError;
        std::thread host([&, end = macEnd.get()] {
            try {
                SyncHostSession::serve(
                    *end, mac, [] { return kNow; }, macSpeaks, macBuild,
                    [&](const SyncPeerHeard& peer) { heard = peer; });
            } catch (...) {
                // An exception that left the thread's function would end the whole test program.
                macError = std::current_exception();
            }
            // Reached whether serve returned or threw, so the phone's end learns that no more
            // frames will come.
            end->close();
        });
        watched = std::make_unique<WatchedPipe>(*phoneEnd, secrets, hideMacVersion);
        std::exception_ptr phoneError;
        std::optional<SyncPhoneSession::PullResult> result;
        try {
            result = SyncPhoneSession::pull(
                *watched, secrets, phone, wants, [] { return kNow; }, speaking, 55, true, true, true,
                linkedInSwitch, true);
        } catch (...) {
            // Held back for now: leaving here with the host thread still joinable would terminate
            // the program.
            phoneError = std::current_exception();
        }
        // Must come before the join. If the phone stopped halfway, the host may still be waiting
        // for a frame, and closing lets it end.
        phoneEnd->close();
        host.join();
        if (phoneError) std::rethrow_exception(phoneError);
        return *result;
    }

    // The hello is the first sealed message, so this needs a pull that got past the accept.
    const SyncHello& hello() const { return *watched->sent.at(0).hello(); }
    // Null if the phone pushed nothing. The pointer leads into the watched records and is good
    // until the next pull on this Exchange.
    const SyncPush* push() const {
        for (const auto& message : watched->sent) {
            if (message.push()) return message.push();
        }
        return nullptr;
    }
    // Only for pulls that reached their end, where the phone's last message is the ack.
    const SyncAck& finalAck() const { return *watched->sent.back().ack(); }
};

TEST(SessionPhonePullTest, FullPullKeepsLedgerAndReportsWhatHappened) {
    Exchange run;
    run.phone.linkedInPart = SyncLinkedInHelloPart{SyncLinkedInHello{}, SyncLinkedInLedger{}};
    run.phone.linkedInPart->hello.mark = "l1";
    run.phone.linkedInNext = SyncLinkedInLedger(std::string("l2"));
    run.phone.sends = SyncSends{"2023-11", 4};
    SyncPhoneSession::PullResult result = run.pull(7);

    EXPECT_EQ(run.watched->order,
              (std::vector<std::string>{"phone open", "mac accept", "phone hello", "mac delta", "phone push",
                                        "mac ack", "phone ack"}));
    // The ledger is read first and saved last, after everything else has been applied. A failure
    // on the way therefore leaves the old ledger in place.
    EXPECT_EQ(run.phone.calls,
              (std::vector<std::string>{"ledger", "keepsMacSignals", "linkedInHello", "keepsReconnect",
                                        "applyDelta", "applyLinkedIn", "applyMacChanges", "currentItems",
                                        "heldKeys", "sendsThisMonth", "saveLedger"}));
    EXPECT_EQ(run.mac.calls, (std::vector<std::string>{"secrets", "delta", "applyPush", "macChangesAnswered",
                                                       "acknowledged"}));
    EXPECT_EQ(run.mac.ackedMark, "m2");
    EXPECT_EQ(run.mac.answer, (SyncMacChangesAck{3, 1, 0, 0}));

    // First pull of this pairing: no mark, epoch or seq asked with.
    const SyncHello& hello = run.hello();
    EXPECT_EQ(hello.macMark, std::nullopt);
    EXPECT_EQ(hello.epoch, std::nullopt);
    EXPECT_EQ(hello.seq, std::nullopt);
    EXPECT_EQ(hello.linkedIn->mark, "l1");
    // The standard switch gives no stamp, so the hello leaves the field out.
    EXPECT_EQ(hello.linkedInSwitch, std::nullopt);

    const SyncPush* push = run.push();
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->epoch, "e1");
    EXPECT_EQ(push->seq, 5);  // continues the Mac's number
    EXPECT_EQ(push->sends, (SyncSends{"2023-11", 4}));
    EXPECT_EQ(run.finalAck().macMark, "m2");
    // The phone's closing ack settles the Mac's mark and answers its edits; number and counts
    // belong to the Mac's ack of the push.
    EXPECT_EQ(run.finalAck().seq, std::nullopt);
    EXPECT_EQ(run.finalAck().counts, std::nullopt);
    EXPECT_EQ(run.finalAck().macChanges, (SyncMacChangesAck{3, 1, 0, 0}));

    SyncPullResult expected;
    // One placement, one name, one crew and one set of labels.
    expected.pushed = 4;
    expected.removed = 0;
    expected.macDataAt = kGenerated;
    expected.mirrorCounts.placements = 10;  // the ack's counts replace the delta's
    expected.macChanges = SyncMacChangesAck{3, 1, 0, 0};
    expected.macBuild = 901;
    expected.linkedInRows = 2;
    expected.bookCounts = sampleDelta().bookCounts;
    EXPECT_EQ(result, expected);

    const SyncPhoneLedger& ledger = run.phone.stored;
    EXPECT_EQ(run.phone.saves, 1);
    EXPECT_EQ(ledger.fingerprint, HandleKey::fingerprint(run.secrets.handleSalt));
    EXPECT_EQ(ledger.macMark, "m2");
    EXPECT_EQ(ledger.epoch, "e1");
    EXPECT_EQ(ledger.seq, 5);
    // The digests of what the Mac has now accepted. The next pull compares the phone's items with
    // them to find what changed.
    EXPECT_EQ(ledger.acked, SyncPhoneLedger::entries(sampleItems()).digests());
    EXPECT_EQ(ledger.macCardKeys, (std::vector<std::string>{"k1", "k2"}));
    EXPECT_EQ(ledger.contactKeysDigest, "ckd");
    EXPECT_EQ(ledger.mirrorCounts, expected.mirrorCounts);
    EXPECT_EQ(ledger.lastPullAt, kNow);
    EXPECT_EQ(ledger.lastMacDataAt, kGenerated);
    EXPECT_EQ(ledger.linkedIn, SyncLinkedInLedger(std::string("l2")));
    EXPECT_EQ(ledger.bookCounts, sampleDelta().bookCounts);

    // The next pull asks from where this one ended, and pushes nothing that did not change.
    Exchange again;
    again.phone.stored = ledger;
    again.mac.makeDelta = [](const SyncHello&) {
        SyncDelta delta = sampleDelta();
        // Matches the ledger's 5. Left at the sample's 4, the Mac would seem to have gone back,
        // and everything would be pushed again, as LedgerEdges shows.
        delta.seq = 5;  // the Mac took push 5
        return delta;
    };
    again.pull(7);
    EXPECT_EQ(again.hello().macMark, "m2");
    EXPECT_EQ(again.hello().epoch, "e1");
    EXPECT_EQ(again.hello().seq, 5);
    // The push itself still goes, with no items in it.
    EXPECT_TRUE(again.push()->items.isEmpty());
    EXPECT_TRUE(again.push()->removed.empty());
    EXPECT_EQ(again.phone.ackedSeen, ledger.acked);
}

TEST(SessionPhonePullTest, VersionGates) {
    struct Case {
        std::int64_t speaking;
        std::optional<std::int64_t> macVersion;  // absent: an accept without a version
        bool openBuild;
        bool editFlags;
        bool linkedIn;
        bool changeLabels;  // the Mac's label edits reach the store
        bool crewsAndLabels;
        bool fullNames;
        bool held;
        std::int64_t macVersionSeen;
    };
    // In the first five rows both sides speak the same version, so they show at which version a
    // field appears. The last row tells apart whose version decides: speaking 7 to a Mac that
    // names none, the phone still sends its build, the edit flags and the LinkedIn part, but drops
    // crews, labels, full names and held keys. Such a Mac counts as version 1.
    const Case cases[] = {
        {3, 3, false, false, false, false, true, false, false, 3},
        {4, 4, false, true, false, true, true, false, true, 4},
        {5, 5, false, true, false, true, true, true, true, 5},
        {6, 6, true, true, false, true, true, true, true, 6},
        {7, 7, true, true, true, true, true, true, true, 7},
        {7, std::nullopt, true, true, true, true, false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("speaking " + std::to_string(c.speaking) + ", Mac " +
                     (c.macVersion ? std::to_string(*c.macVersion) : "without a version"));
        Exchange run;
        // For the row without a version the host still speaks the current one; the watching pipe
        // takes the number out of the accept.
        run.macSpeaks = c.macVersion.value_or(SyncWire::version);
        run.hideMacVersion = !c.macVersion;
        run.phone.linkedInPart = SyncLinkedInHelloPart{};
        // Out of order on purpose: the push must carry them sorted, as k1, k9.
        run.phone.held = std::vector<std::string>{"k9", "k1"};
        // Without the pairing's own fingerprint the rest of the stored ledger would be dropped.
        run.phone.stored.fingerprint = run.secrets.fingerprint();
        run.phone.stored.macCardKeys = std::vector<std::string>{"k1", "k9"};
        run.pull(c.speaking);

        const SyncFrame& open = run.watched->sentFrames.at(0);
        EXPECT_EQ(open.v, c.speaking);
        EXPECT_EQ(open.build.has_value(), c.openBuild);
        EXPECT_EQ(run.heard->build.has_value(), c.openBuild);
        const SyncHello& hello = run.hello();
        EXPECT_EQ(hello.v, c.speaking);
        // Below version 4 the flags are absent, not false.
        EXPECT_EQ(hello.unplaced, c.editFlags ? std::optional<bool>(true) : std::nullopt);
        EXPECT_EQ(hello.reasons, c.editFlags ? std::optional<bool>(true) : std::nullopt);
        EXPECT_EQ(hello.context, c.editFlags ? std::optional<bool>(true) : std::nullopt);
        EXPECT_EQ(hello.reconnect, std::nullopt);  // the store keeps no reconnect state
        EXPECT_EQ(hello.linkedIn.has_value(), c.linkedIn);

        ASSERT_TRUE(run.phone.changesSeen.has_value());
        EXPECT_EQ(run.phone.changesSeen->placements.size(), 1u);
        // Label edits and new crews are in the Mac's delta in every row; below version 4 the store
        // is handed the changes without them, while the placement still gets through.
        EXPECT_EQ(run.phone.changesSeen->labels.has_value(), c.changeLabels);
        EXPECT_EQ(run.phone.changesSeen->newCrews.has_value(), c.changeLabels);

        EXPECT_EQ(run.phone.macVersionSeen, c.macVersionSeen);
        const SyncPush* push = run.push();
        ASSERT_NE(push, nullptr);
        EXPECT_EQ(push->items.crews.has_value(), c.crewsAndLabels);
        EXPECT_EQ(push->items.labels.has_value(), c.crewsAndLabels);
        EXPECT_EQ(push->items.names.at(0).fullName.has_value(), c.fullNames);
        EXPECT_EQ(push->held.has_value(), c.held);
        if (c.held) {
            EXPECT_EQ(*push->held, (std::vector<std::string>{"k1", "k9"}));
            // The digest covers the sorted keys, so the order in which the store lists them does
            // not matter on the next pull.
            EXPECT_EQ(run.phone.stored.heldDigest, SyncDigest::of({"k1", "k9"}));
        }
    }
}

TEST(SessionPhonePullTest, LedgerEdges) {
    // A ledger of another pairing is dropped whole.
    {
        Exchange run;
        run.phone.stored.fingerprint = "00000000";
        run.phone.stored.macMark = "old";
        run.phone.stored.epoch = "e0";
        run.phone.stored.seq = 8;
        // This entry is not among the phone's items, so it would show up as a removal if the old
        // ledger were still used.
        run.phone.stored.acked = {{"p:x|friend", "d"}};
        run.pull(7);
        EXPECT_EQ(run.hello().macMark, std::nullopt);
        EXPECT_EQ(run.hello().epoch, std::nullopt);
        EXPECT_EQ(run.hello().seq, std::nullopt);
        EXPECT_EQ(run.push()->removed.size(), 0u);
        EXPECT_EQ(run.phone.ackedSeen, (std::map<std::string, std::string>{}));
    }
    // The phone lost the Mac's data: the hello asks from the start, the ledger keeps its mark until
    // the final ack.
    {
        Exchange run;
        run.phone.keepsSignals = false;
        run.phone.stored.fingerprint = run.secrets.fingerprint();
        run.phone.stored.macMark = "m1";
        run.mac.makeDelta = [](const SyncHello&) {
            SyncDelta delta = sampleDelta();
            delta.threadsOnly = true;
            return delta;
        };
        run.pull(7);
        EXPECT_EQ(run.hello().macMark, std::nullopt);
        EXPECT_EQ(run.finalAck().macMark, std::nullopt);  // threads only: nothing settled
        // Neither moved to the delta's "m2" nor cleared. The case below, where a full read is
        // needed, does clear it.
        EXPECT_EQ(run.phone.stored.macMark, "m1");
        EXPECT_EQ(run.phone.stored.lastMacDataAt, std::nullopt);
    }
    // The store needs a full read: no mark settled, and the ledger forgets its own.
    {
        Exchange run;
        run.phone.stored.fingerprint = run.secrets.fingerprint();
        run.phone.stored.macMark = "m1";
        run.phone.deltaResult.needsFullRead = true;
        SyncPhoneSession::PullResult result = run.pull(7);
        EXPECT_TRUE(result.delta.needsFullRead);
        EXPECT_EQ(run.finalAck().macMark, std::nullopt);
        // With no mark left, the next hello asks from the start.
        EXPECT_EQ(run.phone.stored.macMark, std::nullopt);
        EXPECT_EQ(run.mac.ackedMark, std::nullopt);
    }
    // Held keys the Mac already has are not sent again.
    {
        Exchange run;
        run.phone.stored.fingerprint = run.secrets.fingerprint();
        // Epoch and number agree with the sample delta, so the ledger's word on what the Mac holds
        // stands, and the equal digest is enough to leave the keys out.
        run.phone.stored.epoch = "e1";
        run.phone.stored.seq = 4;
        run.phone.stored.macCardKeys = std::vector<std::string>{"k1"};
        run.phone.stored.heldDigest = SyncDigest::of({"k1"});
        run.phone.held = std::vector<std::string>{"k1"};
        run.pull(7);
        EXPECT_EQ(run.push()->held, std::nullopt);
        EXPECT_EQ(run.phone.stored.heldDigest, SyncDigest::of({"k1"}));
    }
    // A Mac mirror whose number went back (a new mirror under the same epoch) voids what the
    // ledger says the Mac holds.
    {
        Exchange run;
        run.phone.stored.fingerprint = run.secrets.fingerprint();
        run.phone.stored.epoch = "e1";
        // Ahead of the delta's 4, which is how the phone notices the new mirror.
        run.phone.stored.seq = 9;
        run.phone.stored.acked = SyncPhoneLedger::entries(sampleItems()).digests();
        run.pull(7);
        // Follows the Mac's number, 4 + 1, and not the ledger's 9.
        EXPECT_EQ(run.push()->seq, 5);
        // Sent again although its digest equals the one in the ledger.
        EXPECT_EQ(run.push()->items.placements.size(), 1u);
        // Only the push ignores the old digests; the store is still shown them.
        EXPECT_EQ(run.phone.ackedSeen, SyncPhoneLedger::entries(sampleItems()).digests());
    }
}

TEST(SessionPhonePullTest, PullWithoutPushOrItems) {
    // Rows without a push: no LinkedIn, switch or reconnect asked, no Mac edits applied, no book
    // counts kept, only the final ack.
    {
        Exchange run;
        // The LinkedIn part, reconnect state and switch are all given here, so their absence from
        // the calls below comes from what was asked for and not from empty stores.
        run.phone.linkedInPart = SyncLinkedInHelloPart{};
        run.phone.reconnectKept = true;
        int stamps = 0;
        int adopts = 0;
        LinkedInSwitchSync linkedInSwitch{
            [&]() -> std::optional<LinkedInSwitchStamp> {
                ++stamps;
                return LinkedInSwitchStamp{true, kNow, LinkedInSwitchStamp::By::member};
            },
            [&](const std::optional<LinkedInSwitchStamp>&) {
                // Answers that something changed, so a single call would also show in
                // `linkedInSwitchChanged`.
                ++adopts;
                return true;
            }};
        SyncPhoneSession::PullResult result =
            run.pull(7, SyncWants{true, true, true, false, false}, linkedInSwitch);
        EXPECT_EQ(run.watched->order, (std::vector<std::string>{"phone open", "mac accept", "phone hello",
                                                                "mac delta", "phone ack"}));
        EXPECT_EQ(run.phone.calls,
                  (std::vector<std::string>{"ledger", "keepsMacSignals", "applyDelta", "saveLedger"}));
        // Neither counter can be negative, so a sum of 0 means neither callback ran.
        EXPECT_EQ(stamps + adopts, 0);
        EXPECT_FALSE(result.linkedInSwitchChanged);
        EXPECT_EQ(result.bookCounts, std::nullopt);
        EXPECT_EQ(run.phone.stored.bookCounts, std::nullopt);
        EXPECT_EQ(run.finalAck().macMark, "m2");
    }
    // Nothing to push: the final ack still goes, and nothing counts as pushed.
    {
        Exchange run;
        run.phone.items.reset();
        SyncPhoneSession::PullResult result = run.pull(7);
        EXPECT_EQ(run.watched->order.back(), "phone ack");
        EXPECT_EQ(run.push(), nullptr);
        EXPECT_EQ(result.pushed, std::nullopt);
        EXPECT_EQ(result.removed, 0);
        // The epoch is kept only with an acknowledged push, while the mark moves on without one.
        EXPECT_EQ(run.phone.stored.epoch, std::nullopt);
        EXPECT_EQ(run.phone.stored.macMark, "m2");
    }
}

// Also catches plain exceptions, since the store's own failures arrive as their text, such as
// "applyDelta failed". The protocol errors come first because handlers are tried in order. A run
// that succeeds gives "none", so a failure that did not happen shows as a mismatch.
std::string failureOf(const std::function<void()>& run) {
    try {
        run();
        return "none";
    } catch (const SyncProtocolError& error) {
        if (error.kind() == SyncProtocolError::Kind::refused)
            return "refused(" + error.refusal()->text() + ")";
        if (error.kind() == SyncProtocolError::Kind::unexpected) return "unexpected(" + error.detail() + ")";
        return error.what();
    } catch (const std::exception& error) {
        return error.what();
    }
}

TEST(SessionPhonePullTest, FailuresLeaveTheStoredLedger) {
    // The Mac acknowledges another push: nothing of it is kept.
    {
        Exchange run;
        run.phone.stored.fingerprint = run.secrets.fingerprint();
        run.phone.stored.macMark = "m1";
        run.mac.takePush = [](const SyncPush& push) {
            SyncAck ack;
            // The push is number 5 and the answer says 6.
            ack.seq = push.seq + 1;
            return ack;
        };
        EXPECT_EQ(failureOf([&] { run.pull(7); }), "unexpected(ack)");
        EXPECT_EQ(run.phone.saves, 0);
        // The delta was already applied to the store by then, but the mark moves only with a saved
        // ledger, so the next pull asks from "m1" again.
        EXPECT_EQ(run.phone.stored.macMark, "m1");
        EXPECT_TRUE(run.phone.stored.acked.empty());
    }
    // A store failure that ends the pull, and ones that are dropped.
    {
        Exchange run;
        // Names the store calls that throw.
        run.phone.failing = {"applyDelta"};
        EXPECT_EQ(failureOf([&] { run.pull(7); }), "applyDelta failed");
        EXPECT_EQ(run.phone.saves, 0);
    }
    {
        Exchange run;
        run.phone.failing = {"linkedInHello", "heldKeys", "reconnectPush", "applyLinkedIn"};
        // The next lines give each failing call something to work on, so that the pull really
        // reaches it.
        run.phone.linkedInPart = SyncLinkedInHelloPart{};
        run.phone.reconnectKept = true;
        run.phone.held = std::vector<std::string>{"k1"};
        run.phone.stored.fingerprint = run.secrets.fingerprint();
        run.phone.stored.macCardKeys = std::vector<std::string>{"k1"};
        run.mac.makeDelta = [](const SyncHello&) {
            SyncDelta delta = sampleDelta();
            delta.reconnect = SyncReconnectFromMac{};  // nothing in it: not handed to the store
            return delta;
        };
        SyncPhoneSession::PullResult result = run.pull(7);
        EXPECT_EQ(std::count(run.phone.calls.begin(), run.phone.calls.end(), "applyReconnect"), 0);
        EXPECT_EQ(result.reconnectActs, std::nullopt);
        EXPECT_EQ(run.hello().linkedIn, std::nullopt);
        // The hello asks for reconnect data because the store keeps it; only the phone's own part
        // of it failed and is missing from the push.
        EXPECT_EQ(run.hello().reconnect, true);
        EXPECT_EQ(run.push()->held, std::nullopt);
        EXPECT_EQ(run.push()->reconnect, std::nullopt);
        // The Mac did send rows, but none count because storing them failed.
        EXPECT_EQ(result.linkedInRows, std::nullopt);
        EXPECT_EQ(run.phone.saves, 1);
    }
    // Opening answered badly.
    const std::pair<std::function<SyncFrame()>, std::string> openings[] = {
        {[] {
             // A refusal without a reason is read by where it comes: here it means an unknown
             // pairing, while during pairing it means no code.
             SyncFrame refused;
             refused.t = SyncFrame::Kind::refused;
             return refused;
         },
         "refused(unknownPairing)"},
        {[] { return SyncFrame::refused(SyncRefusal::busy()); }, "refused(busy)"},
        {[] {
             // The missing version alone would not be unexpected; VersionGates completes a pull
             // without one.
             SyncFrame accept;
             accept.t = SyncFrame::Kind::accept;
             accept.nonce = Bytes(16, 1);
             return accept;
         },
         "unexpected(accept)"},
        {[] {
             SyncFrame other;
             other.t = SyncFrame::Kind::pairReply;
             return other;
         },
         "unexpected(accept)"},
    };
    for (const auto& [answer, expected] : openings) {
        SCOPED_TRACE(expected);
        ScriptedPipe pipe;
        pipe.then(answer);
        MemoryPhoneStore phone;
        EXPECT_EQ(failureOf([&] {
                      SyncPhoneSession::pull(
                          pipe, testing::sampleSecrets(), phone, SyncWants::app(), [] { return kNow; }, 7, 1,
                          true, true, true, LinkedInSwitchSync::standard(), true);
                  }),
                  expected);
        // Not even the ledger is read before the accept has been taken, so a failed opening leaves
        // the store untouched.
        EXPECT_TRUE(phone.calls.empty());
    }
}

}  // namespace session_phone_pull_test
}  // namespace plimsy
