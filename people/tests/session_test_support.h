// Fakes for the session drivers' tests: a pipe that plays a script, an in-memory pipe pair for
// two sessions on two threads, a host store that records its calls, and a phone that seals.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "people/sync/records/sync_stores.h"
#include "people/sync/sync_channel.h"
#include "people/sync/sync_interfaces.h"
#include "people/sync/sync_messages.h"
#include "people/sync/sync_secrets.h"

namespace plimsy::testing {

// Answers each receive with the next step of its script; a step may look at what was sent so
// far, or throw. An exhausted script reads as a closed connection.
class ScriptedPipe : public SyncPipe {
public:
    using Step = std::function<SyncFrame()>;

    std::vector<SyncFrame> sent;
    std::deque<Step> script;
    int receives = 0;

    void then(Step step) { script.push_back(std::move(step)); }
    void then(SyncFrame frame) {
        script.push_back([frame] { return frame; });
    }

    // Runs when the session says its phone has proven itself, as a server's slot does.
    std::function<void()> onProven;

    void send(const SyncFrame& frame) override { sent.push_back(frame); }
    SyncFrame receive() override;
    void proven() override {
        if (onProven) onProven();
    }
};

// Two ends of one in-memory connection; closing either end makes the other's receive throw
// closed once the frames sent before are taken.
class MemoryPipe : public SyncPipe {
public:
    static std::pair<std::unique_ptr<MemoryPipe>, std::unique_ptr<MemoryPipe>> makePair();

    void send(const SyncFrame& frame) override;
    SyncFrame receive() override;
    void close();

private:
    struct Line {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<SyncFrame> frames;
        bool closed = false;
    };
    MemoryPipe(std::shared_ptr<Line> in, std::shared_ptr<Line> out)
        : in_(std::move(in)), out_(std::move(out)) {}

    std::shared_ptr<Line> in_;
    std::shared_ptr<Line> out_;
};

// A host store with settable answers that records each call by name, in order.
class FakeHostStore : public SyncHostStore {
public:
    bool locked = false;
    std::optional<std::string> code = std::string("ABCD2345");
    std::int64_t triesLeft = 4;
    std::optional<SyncSecrets> stored;
    std::function<SyncDelta(const SyncHello&)> makeDelta;
    std::function<SyncAck(const SyncPush&)> takePush;
    std::function<SyncSecrets(Date)> makeSecrets;

    std::vector<std::string> calls;
    std::optional<std::int64_t> phoneVersion = -1;  // -1 until completePairing is called
    std::vector<SyncPush> pushes;
    std::optional<SyncMacChangesAck> answer;
    std::optional<std::string> ackedMark;

    std::optional<std::string> pendingCode() override;
    bool isLocked() override;
    std::int64_t recordWrongCode() override;
    SyncSecrets completePairing(Date now) override;
    SyncSecrets completePairing(Date now, std::optional<std::int64_t> phoneVersion) override;
    std::optional<SyncSecrets> secrets() override;
    SyncDelta delta(const SyncHello& hello, Date now) override;
    SyncAck applyPush(const SyncPush& push, Date now) override;
    void acknowledged(const std::string& macMark) override;
    void macChangesAnswered(const SyncMacChangesAck& answer) override;
};

// Valid secrets with a fixed salt.
SyncSecrets sampleSecrets();

// The phone's side of an open, built from the frames the Mac sent on a scripted pipe.
class ScriptedPhone {
public:
    ScriptedPhone(SyncSecrets secrets, ScriptedPipe& pipe);

    // An open frame with this phone's 32-byte nonce.
    SyncFrame open(std::optional<std::int64_t> v, std::optional<std::int64_t> build) const;
    // A step that seals the message once the Mac's accept frame has been sent.
    ScriptedPipe::Step sealed(SyncMessage message);
    // The Mac's sealed messages so far, opened in order.
    std::vector<SyncMessage> fromMac();

private:
    SyncChannel& channel();

    SyncSecrets secrets_;
    ScriptedPipe& pipe_;
    Bytes nonce_;
    std::optional<SyncChannel> channel_;
    std::size_t opened_ = 0;
    std::vector<SyncMessage> fromMac_;
};

}  // namespace plimsy::testing
