#include "people/sessions/sync_phone_session.h"

#include <algorithm>
#include <exception>
#include <map>
#include <utility>

#include "people/handles/handle_key.h"
#include "people/sessions/sync_host_session.h"
#include "people/sessions/sync_sealed.h"
#include "people/sync/records/sync_digest.h"
#include "people/sync/sync_channel.h"
#include "people/sync/sync_pake.h"
#include "people/sync/sync_wire.h"

namespace plimsy::SyncPhoneSession {

namespace {

[[noreturn]] void throwRefused(const SyncFrame& frame) {
    throw SyncProtocolError::refused(frame.refusal.value_or(SyncRefusal::noCode()));
}

// The Mac's records of an old protocol cannot take what later versions added.
SyncItems shapedForMac(SyncItems items, std::int64_t macVersion) {
    if (macVersion < SyncWire::macLabelsVersion) {
        items.crews.reset();
        items.labels.reset();
        return items.withoutFullNames();
    }
    if (macVersion < SyncWire::macFullNamesVersion) return items.withoutFullNames();
    return items;
}

}  // namespace

SyncSecrets pair(std::string_view code, SyncPipe& pipe) {
    SyncPAKE::Party party(code, SyncPAKE::Role::phone, SyncPAKE::randomBytes(SyncPAKE::sidBytes));

    SyncFrame start;
    start.t = SyncFrame::Kind::pairStart;
    start.v = SyncWire::version;
    start.sid = party.sid();
    start.share = party.share();
    pipe.send(start);

    SyncFrame reply = pipe.receive();
    if (reply.t == SyncFrame::Kind::refused) throwRefused(reply);
    if (reply.t != SyncFrame::Kind::pairReply || !reply.sid || !reply.share)
        throw SyncProtocolError::unexpected("pairReply");
    SyncPAKE::Session session = party.finish(*reply.share, *reply.sid);

    SyncFrame confirm;
    confirm.t = SyncFrame::Kind::pairConfirm;
    confirm.tag = session.tag(SyncPAKE::Role::phone);
    pipe.send(confirm);

    SyncFrame done = pipe.receive();
    if (done.t == SyncFrame::Kind::refused) throwRefused(done);
    if (done.t != SyncFrame::Kind::pairDone || !done.tag || !done.box)
        throw SyncProtocolError::unexpected("pairDone");
    if (!session.verify(*done.tag, SyncPAKE::Role::mac))
        throw SyncPAKE::Failure(SyncPAKE::Failure::wrongCode);
    return session.openSecrets(*done.box);
}

PullResult pull(SyncPipe& pipe, const SyncSecrets& secrets, SyncPhoneStore& store, const SyncWants& wants,
                const std::function<Date()>& now, std::int64_t speaking, std::optional<std::int64_t> build,
                bool unplaced, bool reasons, bool context, const LinkedInSwitchSync& linkedInSwitch,
                bool reconnect) {
    const std::string& salt = secrets.handleSalt;
    const bool fullPull = wants.rows && wants.push;

    // Opening.
    Bytes phoneNonce = SyncPAKE::randomBytes(SyncChannel::nonceBytes);
    SyncFrame open;
    open.t = SyncFrame::Kind::open;
    open.v = speaking;
    open.pairingID = secrets.pairingID;
    open.nonce = phoneNonce;
    if (speaking >= SyncWire::senderBuildVersion) open.build = build;
    pipe.send(open);

    SyncFrame accept = pipe.receive();
    if (accept.t == SyncFrame::Kind::refused)
        throw SyncProtocolError::refused(accept.refusal.value_or(SyncRefusal::unknownPairing()));
    if (accept.t != SyncFrame::Kind::accept || !accept.nonce ||
        accept.nonce->size() != SyncChannel::nonceBytes)
        throw SyncProtocolError::unexpected("accept");
    const std::int64_t macVersion = accept.v.value_or(1);
    SyncChannel channel(secrets.sealKey, phoneNonce, *accept.nonce, SyncPAKE::Role::phone);

    // The hello.
    SyncPhoneLedger ledger = store.ledger();
    const std::string fingerprint = HandleKey::fingerprint(salt);
    if (ledger.fingerprint != fingerprint) {
        // Another pairing's salt: nothing the old ledger says holds for this Mac.
        ledger = SyncPhoneLedger();
        ledger.fingerprint = fingerprint;
    }
    const bool keepsSignals = store.keepsMacSignals(fingerprint, secrets.bundleNonce);

    SyncHello hello(speaking, keepsSignals ? ledger.macMark : std::nullopt, ledger.epoch,
                    ledger.epoch ? std::optional<std::int64_t>(ledger.seq) : std::nullopt,
                    ledger.contactKeysDigest, wants, now());
    if (speaking >= SyncWire::macEditsVersion) {
        if (unplaced) hello.unplaced = true;
        if (reasons) hello.reasons = true;
        if (context) hello.context = true;
    }
    bool reconnectKept = false;
    if (fullPull) {
        if (speaking >= SyncWire::linkedInVersion) {
            try {
                if (auto part = store.linkedInHello(ledger.linkedIn, salt, now())) {
                    hello.linkedIn = std::move(part->hello);
                    ledger.linkedIn = std::move(part->ledger);
                }
            } catch (const std::exception&) {
                // The pull goes on without a LinkedIn part.
            }
        }
        if (linkedInSwitch.stamp) hello.linkedInSwitch = linkedInSwitch.stamp();
        if (speaking >= SyncWire::macEditsVersion && reconnect && store.keepsReconnect()) {
            reconnectKept = true;
            hello.reconnect = true;
        }
    }
    const std::optional<std::string> helloEpoch = hello.epoch;
    const bool helloHasLinkedIn = hello.linkedIn.has_value();
    sendSealed(SyncMessage(std::move(hello)), channel, pipe);

    SyncMessage answer = receiveSealed(channel, pipe);
    const SyncDelta* deltaPointer = answer.delta();
    if (!deltaPointer) throw SyncProtocolError::unexpected("delta");
    const SyncDelta& delta = *deltaPointer;

    // Taking the delta.
    PullResult result;
    if (fullPull) {
        if (linkedInSwitch.adopt) result.linkedInSwitchChanged = linkedInSwitch.adopt(delta.linkedInSwitch);
        if (delta.bookCounts) {
            ledger.bookCounts = delta.bookCounts;
            result.bookCounts = delta.bookCounts;
        }
    }
    result.macBuild = accept.build;
    if (reconnectKept && delta.reconnect && !delta.reconnect->isEmpty()) {
        try {
            store.applyReconnect(*delta.reconnect, now());
            result.reconnectActs = static_cast<std::int64_t>(delta.reconnect->acts.size());
        } catch (const std::exception&) {
            // The reconnect part is left for the next pull.
        }
    }
    result.delta = store.applyDelta(delta, salt, now());
    result.macDataAt = delta.generatedAt;
    result.mirrorCounts = delta.mirrorCounts;
    if (delta.contactKeys) {
        ledger.macCardKeys = delta.contactKeys;
        ledger.contactKeysDigest = delta.contactKeysDigest;
    }
    ledger.mirrorCounts = delta.mirrorCounts;
    if (delta.restore && wants.restore) result.restored = store.restore(*delta.restore, salt, now());
    if (helloHasLinkedIn && delta.linkedIn) {
        try {
            if (auto next = store.applyLinkedIn(*delta.linkedIn, ledger.linkedIn, salt, now())) {
                ledger.linkedIn = std::move(next);
                result.linkedInRows = static_cast<std::int64_t>(delta.linkedIn->rows.size());
            }
        } catch (const std::exception&) {
            // The LinkedIn ledger stays as it was.
        }
    }

    // Push or ack.
    if (wants.push) {
        if (speaking >= SyncWire::macPlacingVersion && wants.rows && delta.macChanges) {
            SyncMacChanges changes = *delta.macChanges;
            if (speaking < SyncWire::macEditsVersion) {
                changes.labels.reset();
                changes.newCrews.reset();
            }
            if (!changes.isEmpty()) {
                const bool sameEpoch = helloEpoch && *helloEpoch == delta.epoch;
                static const std::map<std::string, std::string> none;
                result.macChanges =
                    store.applyMacChanges(changes, sameEpoch ? ledger.acked : none, salt, now());
            }
        }

        if (std::optional<SyncPhoneItems> current = store.currentItems(salt, now(), macVersion)) {
            SyncItems items = shapedForMac(std::move(current->items), macVersion);

            const std::int64_t macSeq = delta.seq.value_or(0);
            const bool keepsAcked = helloEpoch && *helloEpoch == delta.epoch && ledger.seq <= macSeq;
            if (!keepsAcked) {
                ledger.acked.clear();
                ledger.heldDigest.reset();
            }
            ledger.seq = macSeq;
            ledger.epoch = delta.epoch;

            const Date pushedAt = now();
            SyncPhoneLedger::Push next = ledger.push(items, delta.epoch, pushedAt, current->counts);
            SyncPush& push = next.push;

            std::optional<std::string> newHeldDigest;
            if (unplaced && macVersion >= SyncWire::macEditsVersion && ledger.macCardKeys) {
                try {
                    if (auto held = store.heldKeys(ledger.macCardKeys, salt)) {
                        std::vector<std::string> keys = std::move(*held);
                        std::sort(keys.begin(), keys.end());
                        std::string digest = SyncDigest::of(keys);
                        if (ledger.heldDigest != digest) {
                            push.held = std::move(keys);
                            newHeldDigest = std::move(digest);
                        }
                    }
                } catch (const std::exception&) {
                    // No held keys this time.
                }
            }

            push.sends = store.sendsThisMonth(pushedAt);
            if (reconnectKept) {
                try {
                    push.reconnect = store.reconnectPush(now(), salt);
                } catch (const std::exception&) {
                    // The reconnect state goes with the next push.
                }
            }
            const std::int64_t pushSeq = push.seq;
            const std::int64_t entries = SyncHostSession::entryCount(push);
            const std::int64_t tombstones = static_cast<std::int64_t>(push.removed.size());
            sendSealed(SyncMessage(std::move(push)), channel, pipe);

            SyncMessage reply = receiveSealed(channel, pipe);
            const SyncAck* ack = reply.ack();
            if (!ack || !ack->seq || *ack->seq != pushSeq) throw SyncProtocolError::unexpected("ack");
            ledger.acked = std::move(next.acked);
            ledger.seq = pushSeq;
            if (newHeldDigest) ledger.heldDigest = std::move(newHeldDigest);
            if (ack->counts) {
                result.mirrorCounts = *ack->counts;
                ledger.mirrorCounts = *ack->counts;
            }
            result.pushed = entries;
            result.removed = tombstones;
        }
    }

    // The final ack.
    SyncAck final;
    final.macChanges = result.macChanges;
    if (!delta.threadsOnly) {
        if (!result.delta.needsFullRead) {
            final.macMark = delta.macMark;
            ledger.macMark = delta.macMark;
            ledger.lastMacDataAt = delta.generatedAt;
        } else {
            // The store lost track: the next hello asks for everything.
            ledger.macMark.reset();
        }
    }
    sendSealed(SyncMessage(std::move(final)), channel, pipe);

    ledger.lastPullAt = now();
    store.saveLedger(ledger);
    return result;
}

}  // namespace plimsy::SyncPhoneSession
