#include "people/sessions/sync_host_session.h"

#include <utility>

#include "people/sessions/sync_sealed.h"
#include "people/sync/sync_channel.h"
#include "people/sync/sync_pake.h"
#include "people/sync/sync_wire.h"

namespace plimsy::SyncHostSession {

Outcome Outcome::paired(std::string fingerprint) {
    Outcome outcome(Kind::paired);
    outcome.fingerprint_ = std::move(fingerprint);
    return outcome;
}

Outcome Outcome::wrongCode(std::int64_t triesLeft) {
    Outcome outcome(Kind::wrongCode);
    outcome.number_ = triesLeft;
    return outcome;
}

Outcome Outcome::refused(SyncRefusal refusal) {
    Outcome outcome(Kind::refused);
    outcome.refusal_ = refusal;
    return outcome;
}

Outcome Outcome::synced(std::int64_t pushAccepted, std::int64_t deltaRows, bool full) {
    Outcome outcome(Kind::synced);
    outcome.number_ = pushAccepted;
    outcome.deltaRows_ = deltaRows;
    outcome.full_ = full;
    return outcome;
}

std::string Outcome::text() const {
    switch (kind_) {
        case Kind::paired:
            return "paired(fingerprint: \"" + fingerprint_ + "\")";
        case Kind::wrongCode:
            return "wrongCode(triesLeft: " + std::to_string(number_) + ")";
        case Kind::refused:
            return "refused(" + (refusal_ ? refusal_->text() : std::string("noCode")) + ")";
        case Kind::synced:
            return "synced(pushAccepted: " + std::to_string(number_) +
                   ", deltaRows: " + std::to_string(deltaRows_) + ", full: " + (full_ ? "true" : "false") +
                   ")";
    }
    return "";
}

std::int64_t entryCount(const SyncPush& push) {
    const SyncItems& items = push.items;
    std::size_t count =
        items.placements.size() + items.stars.size() + items.flags.size() + items.names.size();
    if (items.crews) count += items.crews->size();
    if (items.labels) count += items.labels->size();
    count += push.removed.size();
    if (push.labelsRemoved) count += push.labelsRemoved->size();
    return static_cast<std::int64_t>(count);
}

namespace {

Outcome refuse(SyncPipe& pipe, SyncRefusal refusal) {
    pipe.send(SyncFrame::refused(refusal));
    return Outcome::refused(refusal);
}

Outcome pair(SyncPipe& pipe, SyncHostStore& store, const std::function<Date()>& now, const SyncFrame& start) {
    if (store.isLocked()) return refuse(pipe, SyncRefusal::locked());
    std::optional<std::string> code = store.pendingCode();
    if (!code) return refuse(pipe, SyncRefusal::noCode());
    if (!start.sid || !start.share) throw SyncProtocolError::malformed("pairStart");

    SyncPAKE::Party party(*code, SyncPAKE::Role::mac, SyncPAKE::randomBytes(SyncPAKE::sidBytes));
    SyncPAKE::Session session = party.finish(*start.share, *start.sid);

    SyncFrame reply;
    reply.t = SyncFrame::Kind::pairReply;
    reply.v = SyncWire::version;
    reply.sid = party.sid();
    reply.share = party.share();
    pipe.send(reply);

    SyncFrame confirm = pipe.receive();
    if (confirm.t != SyncFrame::Kind::pairConfirm || !confirm.tag)
        throw SyncProtocolError::unexpected("pairConfirm");

    if (!session.verify(*confirm.tag, SyncPAKE::Role::phone)) {
        std::int64_t triesLeft = store.recordWrongCode();
        pipe.send(
            SyncFrame::refused(triesLeft == 0 ? SyncRefusal::locked() : SyncRefusal::wrongCode(triesLeft)));
        return Outcome::wrongCode(triesLeft);
    }
    pipe.proven();
    // Another phone that knew the code may have paired with it while this one waited to be served.
    if (store.pendingCode() != code) return refuse(pipe, SyncRefusal::noCode());

    SyncSecrets secrets = store.completePairing(now(), start.v);
    SyncFrame done;
    done.t = SyncFrame::Kind::pairDone;
    done.tag = session.tag(SyncPAKE::Role::mac);
    done.box = session.sealSecrets(secrets);
    pipe.send(done);
    return Outcome::paired(secrets.fingerprint());
}

Outcome exchange(SyncPipe& pipe, SyncHostStore& store, const std::function<Date()>& now,
                 const SyncFrame& open, SyncChannel& channel,
                 const std::function<void(const SyncPeerHeard&)>& heard) {
    SyncMessage first = receiveSealed(channel, pipe);
    pipe.proven();
    // Only a phone that holds the seal key gets this far; what its clear open frame claimed is
    // worth keeping from here on.
    if (heard) heard(SyncPeerHeard{open.v, open.build});
    const SyncHello* hello = first.hello();
    if (!hello) throw SyncProtocolError::unexpected("hello");

    std::optional<SyncDelta> delta;
    try {
        delta = store.delta(*hello, now());
    } catch (const SyncHostCantRead& cantRead) {
        if (open.v && *open.v >= SyncWire::macCantReadVersion)
            return refuse(pipe, SyncRefusal::macCantRead(cantRead.problem()));
        throw;
    } catch (const SyncProtocolError& error) {
        if (error.refusal() && error.refusal()->kind() == SyncRefusal::Kind::busy)
            return refuse(pipe, *error.refusal());
        throw;
    }
    std::int64_t deltaRows = delta->bundle ? static_cast<std::int64_t>(delta->bundle->rows.size()) : 0;
    bool full = delta->full;
    sendSealed(SyncMessage(std::move(*delta)), channel, pipe);

    std::int64_t pushAccepted = 0;
    for (;;) {
        std::optional<SyncMessage> message;
        try {
            message = receiveSealed(channel, pipe);
        } catch (const SyncProtocolError& error) {
            // A phone that hangs up after the delta (or after the Mac's ack) has what it wanted.
            if (error.kind() == SyncProtocolError::Kind::closed)
                return Outcome::synced(pushAccepted, deltaRows, full);
            throw;
        }
        if (const SyncPush* push = message->push()) {
            std::optional<SyncAck> answered;
            try {
                answered = store.applyPush(*push, now());
            } catch (const SyncProtocolError& error) {
                if (error.refusal() && error.refusal()->kind() == SyncRefusal::Kind::busy)
                    return refuse(pipe, *error.refusal());
                throw;
            }
            SyncAck ack = std::move(*answered);
            pushAccepted = entryCount(*push);
            sendSealed(SyncMessage(ack), channel, pipe);
            continue;
        }
        if (const SyncAck* ack = message->ack()) {
            if (ack->macChanges) store.macChangesAnswered(*ack->macChanges);
            if (ack->macMark) store.acknowledged(*ack->macMark);
            return Outcome::synced(pushAccepted, deltaRows, full);
        }
        throw SyncProtocolError::unexpected("push or ack");
    }
}

Outcome open(SyncPipe& pipe, SyncHostStore& store, const std::function<Date()>& now, const SyncFrame& frame,
             std::int64_t speaking, std::optional<std::int64_t> build,
             const std::function<void(const SyncPeerHeard&)>& heard) {
    std::optional<SyncSecrets> secrets;
    try {
        secrets = store.secrets();
    } catch (const SyncProtocolError& error) {
        // A store that cannot give the keys now (a locked keyring) says so: the phone comes back.
        if (error.refusal()) return refuse(pipe, *error.refusal());
        throw;
    }
    if (!secrets || !frame.pairingID || *frame.pairingID != secrets->pairingID)
        return refuse(pipe, SyncRefusal::unknownPairing());
    if (!frame.nonce || frame.nonce->size() != SyncChannel::nonceBytes)
        throw SyncProtocolError::malformed("open");

    Bytes macNonce = SyncPAKE::randomBytes(SyncChannel::nonceBytes);
    SyncFrame accept;
    accept.t = SyncFrame::Kind::accept;
    accept.v = speaking;
    accept.nonce = macNonce;
    accept.build = SyncBuild::said(build, speaking);
    pipe.send(accept);

    SyncChannel channel(secrets->sealKey, *frame.nonce, macNonce, SyncPAKE::Role::mac);
    return exchange(pipe, store, now, frame, channel, heard);
}

}  // namespace

Outcome serve(SyncPipe& pipe, SyncHostStore& store, const std::function<Date()>& now, std::int64_t speaking,
              std::optional<std::int64_t> build, const std::function<void(const SyncPeerHeard&)>& heard) {
    SyncFrame first = pipe.receive();
    if (first.v && *first.v < SyncWire::minVersion)
        return refuse(pipe, SyncRefusal::version(SyncWire::minVersion));
    switch (first.t) {
        case SyncFrame::Kind::pairStart:
            return pair(pipe, store, now, first);
        case SyncFrame::Kind::open:
            return open(pipe, store, now, first, speaking, build, heard);
        default:
            throw SyncProtocolError::unexpected("first frame");
    }
}

}  // namespace plimsy::SyncHostSession
