// The Mac's copy of what the paired phone last told it, together with the Mac's own edits
// that wait for the phone and what the Mac knows of the phone's abilities. A plain value:
// the Mac sync host owns the only live copy, serialises every call and writes it back.
//
// Stored form: one JSON object keyed by the field names, written with the wire coder (sorted
// keys, times in milliseconds since 1970). Absent optional fields are left out; a present
// queue is written even when empty, so whether a queue is absent or empty survives a round
// trip.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "people/base/date.h"
#include "people/mirror/mirror_outcome.h"
#include "people/mirror/sync_mac_change.h"
#include "people/model/placement.h"
#include "people/model/sync_context_edit.h"
#include "people/sync/book_counts.h"
#include "people/sync/records/sync_mac_changes.h"
#include "people/sync/records/sync_phone_records.h"
#include "people/sync/records/sync_reason_edit.h"
#include "people/sync/sync_messages.h"
#include "people/sync/sync_reconnect.h"

namespace plimsy {

struct SyncMirror {
    using Applied = SyncMirrorApplied;
    using PlacingError = SyncMacPlacingError;
    using EditError = SyncMacEditError;

    // Age in seconds (30 days) at which a tombstone is dropped.
    static constexpr double tombstoneDays = 2'592'000.0;

    std::string epoch;
    std::optional<std::int64_t> seq;
    std::map<std::string, SyncPlacement> placements;
    std::map<std::string, SyncFlag> flags;
    std::map<std::string, SyncName> names;
    std::map<std::string, SyncCrew> crews;
    std::map<std::string, SyncTombstone> tombstones;
    std::map<std::string, SyncStar> stars;
    std::optional<SyncCounts> phoneCounts;
    std::optional<SyncSends> phoneSends;
    std::optional<Date> lastPushAt;
    std::optional<std::map<std::string, SyncMacChange>> macOutbox;
    std::optional<std::int64_t> macSeq;
    std::optional<std::int64_t> phoneVersion;
    std::optional<SyncMacChangesAck> macLastAnswer;
    std::optional<std::int64_t> macDropped;
    std::optional<std::map<std::string, SyncPersonLabels>> labels;
    std::optional<std::map<std::string, SyncMacEdit>> macEdits;
    std::optional<std::map<std::string, std::string>> macNewCrews;
    std::optional<bool> phoneTakesUnplaced;
    std::optional<std::vector<std::string>> phoneHeld;
    std::optional<std::map<std::string, SyncMacReasonEdit>> macReasons;
    std::optional<bool> phoneTakesReasons;
    std::optional<std::map<std::string, SyncMacContextEdit>> macContexts;
    std::optional<bool> phoneTakesContext;
    std::optional<SyncReconnectFromPhone> phoneReconnect;
    std::optional<std::map<std::string, SyncReconnectAct>> macReconnectActs;
    std::optional<bool> phoneTakesReconnect;

    SyncMirror() = default;
    explicit SyncMirror(std::string epoch) : epoch(std::move(epoch)) {}

    bool operator==(const SyncMirror&) const = default;

    // --- Record and views ---------------------------------------------------------------

    SyncCounts counts() const;
    // The phone's placements and flags, each by id; no stars or names, no crews or labels.
    SyncItems restore() const;
    // Labels of people with at least one of the phone's placements.
    std::map<std::string, SyncPersonLabels> placedLabels() const;
    // Placed people none of whose keys is among the Mac's card keys.
    std::int64_t placedOnlyOnPhone(const std::set<std::string>& macCardKeys) const;
    bool editsUnplaced() const { return phoneTakesUnplaced == true; }

    // --- Merging the phone's pushes -----------------------------------------------------

    Applied apply(const SyncPush& push, Date now);
    // Drops every tombstone aged tombstoneDays or more.
    void prune(Date now);

    // --- Exchange with the phone --------------------------------------------------------

    std::optional<SyncMacChanges> macChanges() const;
    void macAnswered(const SyncMacChangesAck& answer);
    std::int64_t macHeard(const SyncHello& hello);
    std::int64_t macHeardPhoneVersion(std::int64_t version);
    std::int64_t macHeardUnplaced(bool takes);
    std::int64_t macHeardReasons(bool takes);
    std::int64_t macHeardContext(bool takes);
    std::int64_t macHeardReconnect(bool takes);
    // Whether the hello would change what the mirror records of the phone.
    bool macHears(const SyncHello& hello) const;
    // Keeps only the Mac-made crews that a pending crews edit names; an emptied map goes.
    void pruneMacNewCrews();

    // --- Mac placement edits and views --------------------------------------------------
    // Every edit returns whether the Mac's view changed; a failed edit writes nothing.

    bool macPlace(const std::vector<std::string>& keys, Layer layer, Ring ring, std::optional<Pull> pull,
                  Date at);
    bool macSetPull(const std::vector<std::string>& keys, Layer layer, std::optional<Pull> pull, Date at);
    bool macSetBusinessKind(const std::vector<std::string>& keys, std::optional<BusinessKind> kind, Date at);
    bool macRemove(const std::vector<std::string>& keys, Layer layer, Date at);
    void macStar(const std::string& thread, bool starred, Date at);

    std::optional<SyncPlacement> macEffective(const std::string& placementID) const;
    std::map<std::string, SyncPlacement> macView() const;
    std::int64_t macWaiting() const;
    std::set<std::string> phoneKeyIndex() const;

    // --- Mac label edits and views ------------------------------------------------------

    bool macSetTags(const std::vector<std::string>& keys, const std::vector<std::string>& tags, Date at);
    bool macSetCity(const std::vector<std::string>& keys, const std::optional<std::string>& city, Date at);
    bool macSetCrews(const std::vector<std::string>& keys, const std::vector<std::string>& crewIDs, Date at);
    // Returns the new crew's id ("mac:" and a number).
    std::string macNewCrew(const std::vector<std::string>& keys, const std::string& name, Date at);
    bool macSetReason(const std::vector<std::string>& keys, const std::optional<std::string>& reason,
                      Date at);
    bool macSetContext(const std::vector<std::string>& keys, const std::optional<std::string>& context,
                       Date at);

    std::vector<std::string> macValue(SyncLabelEdit::Field field, const std::vector<std::string>& keys) const;
    std::optional<std::string> macReason(const std::vector<std::string>& keys) const;
    std::optional<std::string> macContext(const std::vector<std::string>& keys) const;
    std::map<std::string, SyncCrew> macCrewsView() const;
    std::map<std::string, SyncPersonLabels> macLabelsView() const;

    // --- Reconnect acts -----------------------------------------------------------------

    void macReconnect(const SyncReconnectAct& act);
    void macReconnectUndo(const std::string& actID);
    std::vector<SyncReconnectAct> macReconnectWaiting() const;
    void reconnectLanded(const SyncReconnectFromPhone& state);

private:
    struct Target {
        std::string id;
        std::vector<std::string> keys;
    };
    std::optional<Target> macTarget(const std::vector<std::string>& keys, Layer layer) const;
    bool macQueue(const std::string& id, const std::vector<std::string>& keys, Layer layer,
                  const std::optional<SyncPlacement>& placement, Date at);
    std::int64_t nextSeq();

    Target macLabelTarget(const std::vector<std::string>& keys) const;
    std::vector<std::string> phoneValue(SyncLabelEdit::Field field,
                                        const std::vector<std::string>& keys) const;
    const SyncPersonLabels* phoneLabels(const std::vector<std::string>& keys) const;
    std::optional<std::string> phoneReason(const std::vector<std::string>& keys) const;
    std::optional<std::string> phoneContext(const std::vector<std::string>& keys) const;
    bool macSetLabel(SyncLabelEdit::Field field, const Target& target, const std::vector<std::string>& values,
                     Date at);
};

// Whether two reasons match: both absent, or both present and equal once folded and with
// white-space runs collapsed.
bool reasonsMatch(const std::optional<std::string>& a, const std::optional<std::string>& b);

// The stored form. Decoding fails (json::JsonError) when a required key is missing or any
// value has the wrong type; unknown keys are ignored.
void to_json(nlohmann::json& json, const SyncMirror& value);
void from_json(const nlohmann::json& json, SyncMirror& value);

// The stored JSON text (wire coder) and back.
std::string encodeSyncMirror(const SyncMirror& mirror);
SyncMirror decodeSyncMirror(std::string_view text);

}  // namespace plimsy
