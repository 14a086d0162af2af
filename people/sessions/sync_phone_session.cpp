#include "people/sessions/sync_phone_session.h"

#include "people/sync/sync_pake.h"
#include "people/sync/sync_wire.h"

namespace plimsy::SyncPhoneSession {

namespace {

[[noreturn]] void throwRefused(const SyncFrame& frame) {
    throw SyncProtocolError::refused(frame.refusal.value_or(SyncRefusal::noCode()));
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

}  // namespace plimsy::SyncPhoneSession
