// Turns the parts of one local read, already reduced to salted keys, into a head-start bundle,
// converts group threads into bundle threads and makes the bytes of the sealed file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/base/date.h"
#include "people/headstart/head_start_bundle.h"
#include "signals/headstart/thread_list.h"
#include "signals/reading/signal_rows.h"

namespace plimsy {

// Everything of a bundle except its rows.
struct BundleMeta {
    std::string pairingNonce;
    std::string saltFingerprint;
    Date generatedAt;
    std::optional<Date> since;
    bool messages = false;
    bool calls = false;
    bool contacts = false;
    std::optional<std::vector<std::vector<std::string>>> rankCheckTop150;
    std::optional<std::vector<HeadStartBundle::Thread>> threads;
    std::optional<std::vector<HeadStartBundle::Unsaved>> unsaved;
};

namespace BundleWriter {

// Rows in the given order; unsaved numbers only ride along with a thread list. Instants in
// `timeZone` (empty: the current zone).
HeadStartBundle bundle(const std::vector<SignalRow>& rows, const BundleMeta& meta,
                       const std::string& timeZone = {});

// One record per thread in the given order (callers sort first).
std::vector<HeadStartBundle::Thread> threads(const std::vector<MacGroupThread>& threads,
                                             const ThreadPins& pins, const std::string& salt,
                                             SaltedKeyMemo* keys, const std::string& timeZone = {});

// The bytes of the head-start file; sealing refusals pass through.
std::string fileBytes(const HeadStartBundle& bundle, std::string_view salt);

}  // namespace BundleWriter

}  // namespace plimsy
