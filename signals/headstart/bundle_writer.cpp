#include "signals/headstart/bundle_writer.h"

namespace plimsy {

HeadStartBundle BundleWriter::bundle(const std::vector<SignalRow>& rows, const BundleMeta& meta,
                                     const std::string& timeZone) {
    std::vector<HeadStartBundle::Row> out;
    out.reserve(rows.size());
    for (const auto& row : rows) {
        out.push_back({row.h, row.calls, row.callsOut, row.msgs, row.msgsMe, row.msgs90d, row.groupChats,
                       row.lastAt, row.createdAt, row.lastMsgAt});
    }
    return HeadStartBundle(meta.pairingNonce, meta.saltFingerprint, meta.generatedAt, meta.since,
                           {meta.messages, meta.calls, meta.contacts}, std::move(out), meta.rankCheckTop150,
                           meta.threads, meta.threads ? meta.unsaved : std::nullopt, timeZone);
}

std::vector<HeadStartBundle::Thread> BundleWriter::threads(const std::vector<MacGroupThread>& threads,
                                                           const ThreadPins& pins, const std::string& salt,
                                                           SaltedKeyMemo* keys, const std::string& timeZone) {
    std::vector<HeadStartBundle::Thread> out;
    out.reserve(threads.size());
    for (const auto& thread : threads) {
        out.push_back(bundleThread(thread, salt, pins.count(thread.chatRowID) > 0, timeZone, keys));
    }
    return out;
}

std::string BundleWriter::fileBytes(const HeadStartBundle& bundle, std::string_view salt) {
    return bundle.fileBytes(salt);
}

}  // namespace plimsy
