// The phone's side of a sample: what the paired phone would hold about the sample's people,
// keyed under a pairing's handle salt, so the people join, the orbit and the pages meet a
// realistic phone. Derived from the generated summary, the salt and the seed only.
//
// About 70% of the people saved on cards are placed, over every Type, Ring, Pull and business
// kind (some in two Types); about 60 tags in a long tail; phone cities; context lines; fuller
// names than the cards'; crews (one of them smart, one with members the Mac is not told
// about); people only the phone knows; the three flags (deferred, excluded, that's me); and a
// running Reconnect snapshot with its outreach book (sample_phone_reconnect.h).
//
// Two forms: the push the phone would send (SamplePhoneSide::push, for the phone-side client
// or SyncMirror::apply), and a paired state folder holding the mirror sealed under a pairing's
// secrets (writeSamplePairedState), as the Mac sync host keeps it.
//
//   auto summary = generateSampleSource(root, SampleSourceOptions::small());
//   auto phone = makeSamplePhoneSide(summary, secrets.handleSalt);
//   writeSamplePairedState(stateDir, phone, secrets);  // then the host opens it with `secrets`
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "people/base/date.h"
#include "people/mirror/sync_mirror.h"
#include "people/sync/sync_messages.h"
#include "people/sync/sync_secrets.h"
#include "tools/sample-source/sample_source.h"

namespace plimsy {

struct SamplePhoneSideOptions {
    uint64_t seed = 1;
    double placedShare = 0.7;  // of the people saved on cards
    int tags = 60;             // distinct tags in the pool
    int crews = 6;
    int phoneOnly = 8;  // placed people only the phone knows
    // Of the placements, the share put in the Inner ring whatever their turn: a crowded centre,
    // whose cells hold more people than the map has dots for.
    double innerShare = 0;
    std::string epoch = "sample-phone";
    // Tags, cities, context lines and crew names in the hostile form of sample_outside_names.h.
    bool outsideNames = false;
};

struct SamplePhoneSide {
    std::string salt;
    SyncPush push;                              // every record, acted at the sample's time, sequence 1
    SyncMirror mirror;                          // an empty mirror of the epoch with the push applied
    std::int64_t placedCardPeople = 0;          // card people with at least one placement
    std::vector<std::string> phoneOnlyHandles;  // one handle per phone-only person
};

// Never fails; the same summary, salt and options give the same records.
SamplePhoneSide makeSamplePhoneSide(const SampleSourceSummary& summary, const std::string& salt,
                                    const SamplePhoneSideOptions& options = {});

// Writes the mirror sealed under the secrets as "sync-mirror.sealed" in the state folder (made
// when missing), the way the Mac sync host writes it, after the phone told its protocol
// version (`phoneVersion`, 4 or more lets the Mac edit labels). The secrets themselves go to
// the caller's secrets store; nothing secret is written here. Throws SampleSourceError.
void writeSamplePairedState(const std::filesystem::path& stateDir, const SamplePhoneSide& phone,
                            const SyncSecrets& secrets, std::int64_t phoneVersion = 7);

}  // namespace plimsy
