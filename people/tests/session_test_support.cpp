/*
 * Backs session tests with fakes that drive either side of a sync conversation. ScriptedPhone
 * builds steps that a ScriptedPipe runs one per receive, and it derives its channel from the
 * frames the pipe has recorded, so the session under test must send its accept frame before a
 * sealed step runs. MemoryPipe instead joins two live sessions through a pair of locked queues.
 * FakeHostStore answers from settable fields or hooks and logs the calls it gets.
 */
#include "people/tests/session_test_support.h"

#include <stdexcept>

#include "people/sync/sync_errors.h"
#include "people/sync/sync_pake.h"

namespace plimsy::testing {

SyncFrame ScriptedPipe::receive() {
    ++receives;
    if (script.empty()) throw SyncProtocolError::closed();
    // The step leaves the queue before it runs, so a step that throws is used up too and the next
    // receive moves on.
    Step step = std::move(script.front());
    script.pop_front();
    return step();
}

std::pair<std::unique_ptr<MemoryPipe>, std::unique_ptr<MemoryPipe>> MemoryPipe::makePair() {
    auto a = std::make_shared<Line>();
    auto b = std::make_shared<Line>();
    // The lines are crossed: what one end writes to b, the other reads from b. The constructor is
    // private, so make_unique could not call it.
    return {std::unique_ptr<MemoryPipe>(new MemoryPipe(a, b)),
            std::unique_ptr<MemoryPipe>(new MemoryPipe(b, a))};
}

void MemoryPipe::send(const SyncFrame& frame) {
    std::lock_guard lock(out_->mutex);
    if (out_->closed) throw SyncProtocolError::closed();
    out_->frames.push_back(frame);
    out_->changed.notify_all();
}

SyncFrame MemoryPipe::receive() {
    std::unique_lock lock(in_->mutex);
    in_->changed.wait(lock, [&] { return !in_->frames.empty() || in_->closed; });
    // Empty here means closed as well, since the wait ended; frames queued before the close are
    // still handed out first.
    if (in_->frames.empty()) throw SyncProtocolError::closed();
    SyncFrame frame = std::move(in_->frames.front());
    in_->frames.pop_front();
    return frame;
}

void MemoryPipe::close() {
    // One line is locked at a time, so two ends closing at once cannot deadlock. Marking both
    // wakes readers on either side.
    for (const auto& line : {in_, out_}) {
        std::lock_guard lock(line->mutex);
        line->closed = true;
        line->changed.notify_all();
    }
}

std::optional<std::string> FakeHostStore::pendingCode() {
    calls.push_back("pendingCode");
    return code;
}

bool FakeHostStore::isLocked() {
    calls.push_back("isLocked");
    return locked;
}

std::int64_t FakeHostStore::recordWrongCode() {
    calls.push_back("recordWrongCode");
    return triesLeft;
}

SyncSecrets FakeHostStore::completePairing(Date now) {
    calls.push_back("completePairing");
    SyncSecrets secrets = makeSecrets ? makeSecrets(now) : SyncSecrets::fresh(stored, now);
    stored = secrets;
    return secrets;
}

SyncSecrets FakeHostStore::completePairing(Date now, std::optional<std::int64_t> version) {
    // Logging is left to the other overload, so a pairing adds one entry to calls whichever is
    // used.
    phoneVersion = version;
    return completePairing(now);
}

std::optional<SyncSecrets> FakeHostStore::secrets() {
    calls.push_back("secrets");
    return stored;
}

SyncDelta FakeHostStore::delta(const SyncHello& hello, Date) {
    calls.push_back("delta");
    if (makeDelta) return makeDelta(hello);
    SyncDelta delta;
    delta.macMark = "m1";
    delta.epoch = "e1";
    return delta;
}

SyncAck FakeHostStore::applyPush(const SyncPush& push, Date) {
    calls.push_back("applyPush");
    // Kept before the hook runs, so a push whose hook throws is still on record.
    pushes.push_back(push);
    if (takePush) return takePush(push);
    SyncAck ack;
    ack.seq = push.seq;
    return ack;
}

void FakeHostStore::acknowledged(const std::string& macMark) {
    calls.push_back("acknowledged");
    ackedMark = macMark;
}

void FakeHostStore::macChangesAnswered(const SyncMacChangesAck& macAnswer) {
    calls.push_back("macChangesAnswered");
    answer = macAnswer;
}

SyncSecrets sampleSecrets() {
    SyncSecrets secrets;
    secrets.handleSalt = std::string(64, 'a');
    secrets.sealKey = Bytes(32, 7);
    secrets.pairingID = std::string(32, 'b');
    secrets.bundleNonce = std::string(32, 'c');
    secrets.pairedAt = Date::since1970(1'700'000'000);
    return secrets;
}

// The pipe is held by reference and must outlive the phone. The nonce is drawn once, because open
// and channel must use the same one.
ScriptedPhone::ScriptedPhone(SyncSecrets secrets, ScriptedPipe& pipe)
    : secrets_(std::move(secrets)), pipe_(pipe), nonce_(SyncPAKE::randomBytes(SyncChannel::nonceBytes)) {}

SyncFrame ScriptedPhone::open(std::optional<std::int64_t> v, std::optional<std::int64_t> build) const {
    SyncFrame frame;
    frame.t = SyncFrame::Kind::open;
    frame.v = v;
    frame.build = build;
    frame.pairingID = secrets_.pairingID;
    frame.nonce = nonce_;
    return frame;
}

SyncChannel& ScriptedPhone::channel() {
    if (!channel_) {
        for (const SyncFrame& frame : pipe_.sent) {
            if (frame.t == SyncFrame::Kind::accept && frame.nonce) {
                channel_.emplace(secrets_.sealKey, nonce_, *frame.nonce, SyncPAKE::Role::phone);
                break;
            }
        }
        if (!channel_) throw std::logic_error("no accept frame was sent");
    }
    return *channel_;
}

ScriptedPipe::Step ScriptedPhone::sealed(SyncMessage message) {
    // Sealing waits until the step runs, when the accept nonce is known. The step holds this, so
    // the phone must outlive the script.
    return [this, message] {
        SyncFrame frame;
        frame.t = SyncFrame::Kind::sealed;
        frame.box = channel().seal(message.encoded());
        return frame;
    };
}

std::vector<SyncMessage> ScriptedPhone::fromMac() {
    // opened_ persists between calls, so a frame is opened once while the returned list keeps
    // growing.
    for (; opened_ < pipe_.sent.size(); ++opened_) {
        const SyncFrame& frame = pipe_.sent[opened_];
        if (frame.t == SyncFrame::Kind::sealed)
            fromMac_.push_back(SyncMessage::decode(channel().open(*frame.box)));
    }
    return fromMac_;
}

}  // namespace plimsy::testing
