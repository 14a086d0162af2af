/*
 * Keeps the Mac's copy of what the phone says about people and lays the Mac's own waiting edits
 * over it. A push is merged record by record, the later action winning, with tombstones standing
 * in for removed records. Mac edits, apart from stars, leave the phone's maps alone and wait in
 * queues, numbered from one counter; macChanges sends them, macAnswered drops those the phone has
 * answered, and the view methods show the phone's word with the rest applied. The phone's hello
 * sets the version and the capability flags, which decide what is sent, what is refused and which
 * waiting edits are dropped. One form at the end stores the whole state as JSON.
 */
#include "people/mirror/sync_mirror.h"

#include <algorithm>

#include "people/base/json_coding.h"
#include "people/mirror/mirror_filters.h"
#include "people/model/context_line.h"
#include "people/model/member_tag.h"
#include "people/sync/record_form.h"
#include "people/sync/records/sync_digest.h"
#include "people/sync/sync_person_key.h"

namespace plimsy {

using json::Json;

namespace {

// People are matched by overlap, not by equal lists: {a, b} and {b, c} share b and so name one
// person. An empty list matches nobody.
bool sharesKey(const std::vector<std::string>& keys, const std::set<std::string>& set) {
    return std::any_of(keys.begin(), keys.end(),
                       [&set](const std::string& key) { return set.contains(key); });
}

// Keys for which SyncPersonKey::id gives nothing yield an empty string, so a caller can append a
// suffix without a check.
std::string personID(const std::vector<std::string>& keys) {
    return SyncPersonKey::id(keys).value_or(std::string{});
}

// Two placements are the same when both are absent or their digests agree.
bool samePlacement(const std::optional<SyncPlacement>& a, const std::optional<SyncPlacement>& b) {
    // When just one of the two is absent they differ: a placement against none is a real change,
    // either way round.
    if (!a || !b) return !a && !b;
    return a->digest() == b->digest();
}

// One tombstone map serves four kinds of record, so the kind is part of the key. Without it, the
// removal of a flag would stand in the way of a crew with the same id.
std::string tombstoneKey(SyncTombstone::Kind kind, const std::string& id) {
    return std::string(rawValue(kind)) + ":" + id;
}

// The held stamp of a record and its tombstone: the tombstone's only when strictly later.
template <class Record>
std::optional<SyncStamp> heldStamp(const std::map<std::string, Record>& records,
                                   const std::map<std::string, SyncTombstone>& tombstones,
                                   const std::string& id, const std::string& stoneKey) {
    // Stays absent when neither a record nor a tombstone is held, so the caller compares the
    // incoming stamp with nothing. When both carry the same time, the record's stamp stands.
    std::optional<SyncStamp> held;
    if (auto it = records.find(id); it != records.end()) held = it->second.stamp();
    if (auto it = tombstones.find(stoneKey); it != tombstones.end()) {
        if (!held || it->second.actedAt > held->at) held = it->second.stamp();
    }
    return held;
}

// Takes in pushed records one at a time, each against what is held at that moment. If a push names
// an id twice, the second is therefore measured against the first once that is stored. A winner
// replaces the held record whole, with no merging of fields, and its tombstone goes, so that an id
// is not both present and removed.
template <class Record>
void mergeRecords(std::vector<Record>& pushed, std::map<std::string, Record>& records,
                  std::map<std::string, SyncTombstone>& tombstones, SyncTombstone::Kind kind, Date now,
                  SyncMirrorApplied& applied) {
    for (const Record& record : pushed) {
        std::string stoneKey = tombstoneKey(kind, record.id);
        if (LastActionWins::incomingWins(record.stamp(), heldStamp(records, tombstones, record.id, stoneKey),
                                         now)) {
            records[record.id] = record;
            tombstones.erase(stoneKey);
            ++applied.accepted;
        } else {
            ++applied.ignored;
        }
    }
}

// Brings a time beyond now plus the slack back to now itself, not to the edge of the slack, so
// that a phone clock running far ahead does not put a distant future stamp into the mirror. A time
// exactly at the edge, or before it, stays as it came.
template <class Record>
void capTimes(std::vector<Record>& records, Date now) {
    for (Record& record : records)
        if (record.actedAt > now.adding(LastActionWins::futureSlack)) record.actedAt = now;
}

// Merges one removal and tells whether it won. The tombstone is stored even when no record with
// that id was held, so that an older record arriving later is still measured against the removal.
// A tombstone that loses changes nothing.
template <class Record>
bool removeRecord(std::map<std::string, Record>& records, const SyncTombstone& stone,
                  std::map<std::string, SyncTombstone>& tombstones, Date now) {
    std::string stoneKey = tombstoneKey(stone.kind, stone.id);
    if (!LastActionWins::incomingWins(stone.stamp(), heldStamp(records, tombstones, stone.id, stoneKey), now))
        return false;
    records.erase(stone.id);
    tombstones[stoneKey] = stone;
    return true;
}

template <class Map>
std::int64_t entries(const std::optional<Map>& map) {
    return map ? static_cast<std::int64_t>(map->size()) : 0;
}

}  // namespace

// --- Record and views ---------------------------------------------------------------------

SyncCounts SyncMirror::counts() const {
    // Counts the phone's own maps, without the Mac's waiting edits. A person placed in two layers
    // adds two placements but one to people, since the set holds person ids. An unstarred thread
    // stays in the star map as a record, so stars are counted by their state and not by the size
    // of the map.
    SyncCounts out;
    out.placements = static_cast<std::int64_t>(placements.size());
    std::set<std::string> people;
    for (const auto& [id, placement] : placements)
        if (auto person = SyncPersonKey::id(placement.keys)) people.insert(*person);
    out.people = static_cast<std::int64_t>(people.size());
    out.stars =
        std::count_if(stars.begin(), stars.end(), [](const auto& entry) { return entry.second.starred; });
    out.flags = static_cast<std::int64_t>(flags.size());
    out.names = static_cast<std::int64_t>(names.size());
    out.photos = std::count_if(names.begin(), names.end(),
                               [](const auto& entry) { return entry.second.photo.has_value(); });
    return out;
}

// Gives back placements and flags only, read from the phone's maps, so a Mac change still waiting
// is not part of it. The lists are in id order, which makes the result the same for the same
// content.
SyncItems SyncMirror::restore() const {
    SyncItems items;
    items.placements = SyncMirrorRules::byID(placements);
    items.flags = SyncMirrorRules::byID(flags);
    return items;
}

// Looks labels up by the person id made from a placement's keys, not by shared keys. A label
// record stored under another id is left out, even if one of its keys belongs to a placed person.
std::map<std::string, SyncPersonLabels> SyncMirror::placedLabels() const {
    if (!labels || labels->empty()) return {};
    std::set<std::string> people;
    for (const auto& [id, placement] : placements)
        if (auto person = SyncPersonKey::id(placement.keys)) people.insert(*person);
    return SyncMirrorRules::keyed(*labels, people);
}

// Groups the placements by person first, so someone in three layers counts once. Of several
// placements, the key list of the last in id order is the one compared. With people {a, b} and {c}
// and Mac cards holding b, the result is 1: only c has no card.
std::int64_t SyncMirror::placedOnlyOnPhone(const std::set<std::string>& macCardKeys) const {
    std::map<std::string, std::vector<std::string>> people;
    for (const auto& [id, placement] : placements)
        if (auto person = SyncPersonKey::id(placement.keys)) people[*person] = placement.keys;
    return std::count_if(people.begin(), people.end(),
                         [&macCardKeys](const auto& entry) { return !sharesKey(entry.second, macCardKeys); });
}

// --- Merging the phone's pushes -----------------------------------------------------------

SyncMirror::Applied SyncMirror::apply(const SyncPush& original, Date now) {
    // The times are capped on a copy, because the caller's push is const. All capping comes before
    // the first merge, so the stored records carry the capped times as well.
    SyncPush push = original;
    SyncItems& items = push.items;
    capTimes(items.placements, now);
    capTimes(items.flags, now);
    capTimes(items.names, now);
    capTimes(items.stars, now);
    if (items.crews) capTimes(*items.crews, now);
    if (items.labels) capTimes(*items.labels, now);
    capTimes(push.removed, now);

    Applied applied;
    // Records are merged before the removals further down. When one push holds both for an id, the
    // removal is compared with the record just stored, and the stamps decide which of them
    // remains.
    mergeRecords(items.placements, placements, tombstones, SyncTombstone::Kind::placement, now, applied);
    mergeRecords(items.flags, flags, tombstones, SyncTombstone::Kind::flag, now, applied);
    mergeRecords(items.names, names, tombstones, SyncTombstone::Kind::name, now, applied);
    // Absent crews are merged as an empty list, which changes nothing. A crew missing from a push
    // is not thereby removed; that takes a tombstone.
    std::vector<SyncCrew> pushedCrews = items.crews.value_or(std::vector<SyncCrew>{});
    mergeRecords(pushedCrews, crews, tombstones, SyncTombstone::Kind::crew, now, applied);

    // Stars have no tombstones: taking a star away is itself a record with starred false, so the
    // held star alone supplies the stamp to compare with.
    for (const SyncStar& star : items.stars) {
        auto held = stars.find(star.thread);
        std::optional<SyncStamp> heldStampValue;
        if (held != stars.end()) heldStampValue = held->second.stamp();
        if (!LastActionWins::incomingWins(star.stamp(), heldStampValue, now)) {
            ++applied.ignored;
            continue;
        }
        // Must come before the assignment below, since held points at the very entry that is
        // overwritten there. A thread seen for the first time is reported even when it arrives
        // unstarred; a newer record with the same state is stored but not reported.
        if (held == stars.end() || held->second.starred != star.starred) applied.starsChanged.push_back(star);
        stars[star.thread] = star;
        ++applied.accepted;
    }

    for (const SyncTombstone& stone : push.removed) {
        bool won = false;
        switch (stone.kind) {
            case SyncTombstone::Kind::placement:
                won = removeRecord(placements, stone, tombstones, now);
                break;
            case SyncTombstone::Kind::flag:
                won = removeRecord(flags, stone, tombstones, now);
                break;
            case SyncTombstone::Kind::name:
                won = removeRecord(names, stone, tombstones, now);
                break;
            case SyncTombstone::Kind::crew:
                won = removeRecord(crews, stone, tombstones, now);
                break;
        }
        ++(won ? applied.accepted : applied.ignored);
    }

    // When the push mentions labels in neither way, the held map stays as it is, absent included.
    // A push with an empty list turns an absent map into a present empty one, a difference that
    // phoneWordDiffers reports.
    if (items.labels || push.labelsRemoved) {
        std::map<std::string, SyncPersonLabels> merged =
            labels.value_or(std::map<std::string, SyncPersonLabels>{});
        for (const SyncPersonLabels& record : items.labels.value_or(std::vector<SyncPersonLabels>{})) {
            // A record without an id has no place in the map. It is passed over and counted
            // neither as accepted nor as ignored.
            if (record.id.empty()) continue;
            if (auto held = merged.find(record.id); held != merged.end()) {
                if (!LastActionWins::incomingWins(record.stamp(), held->second.stamp(), now)) {
                    ++applied.ignored;
                    continue;
                }
            }
            // An empty record is the phone's way of clearing a person's labels, so the entry goes
            // instead of being stored blank. No tombstone is kept for labels: the next record with
            // this id is taken without a comparison.
            if (record.isEmpty())
                merged.erase(record.id);
            else
                merged[record.id] = record;
            ++applied.accepted;
        }
        // These removals carry an id and no time, so they are carried out without a comparison,
        // after the records, and win over a record in the same push. Each counts as accepted, even
        // if nothing was held under the id.
        for (const std::string& id : push.labelsRemoved.value_or(std::vector<std::string>{})) {
            merged.erase(id);
            ++applied.accepted;
        }
        labels = std::move(merged);
    }

    // A push that leaves out the held keys keeps the earlier ones. The number, the counts and the
    // push time below are replaced each time, with no comparison against the old values.
    if (push.held) phoneHeld = push.held;
    seq = push.seq;
    phoneCounts = push.counts;
    lastPushAt = now;
    prune(now);
    return applied;
}

// A tombstone goes as soon as its age reaches the limit, not just past it. From then on, an old
// record with that id meets no held stamp and is merged like a new one.
void SyncMirror::prune(Date now) {
    std::erase_if(tombstones, [now](const auto& entry) {
        return now.secondsSince1970 - entry.second.actedAt.secondsSince1970 >= tombstoneDays;
    });
}

// --- Exchange with the phone --------------------------------------------------------------

std::optional<SyncMacChanges> SyncMirror::macChanges() const {
    // The outbox is not checked against the phone's version here, because macHeardPhoneVersion
    // empties it when an older phone speaks. The other three queues are taken only if the phone is
    // known to read them; a queue left out goes on waiting.
    std::vector<SyncMacChange> outbox =
        macOutbox ? SyncMirrorRules::bySeq(*macOutbox) : std::vector<SyncMacChange>{};
    std::vector<SyncMacEdit> edits;
    if (phoneVersion && *phoneVersion >= 4 && macEdits) edits = SyncMirrorRules::bySeq(*macEdits);
    std::vector<SyncMacReasonEdit> reasons;
    if (phoneTakesReasons == true && macReasons) reasons = SyncMirrorRules::bySeq(*macReasons);
    std::vector<SyncMacContextEdit> contexts;
    if (phoneTakesContext == true && macContexts) contexts = SyncMirrorRules::bySeq(*macContexts);
    if (outbox.empty() && edits.empty() && reasons.empty() && contexts.empty()) return std::nullopt;

    SyncMacChanges out;
    // upTo covers only the queues that are really sent. With placement changes 3 and 5 and a
    // context edit 7 that the phone does not take, it is 5, so the answer does not claim edit 7.
    for (const auto& change : outbox) out.upTo = std::max(out.upTo, change.seq);
    for (const auto& edit : edits) out.upTo = std::max(out.upTo, edit.seq);
    for (const auto& edit : reasons) out.upTo = std::max(out.upTo, edit.seq);
    for (const auto& edit : contexts) out.upTo = std::max(out.upTo, edit.seq);

    // Collects the Mac's new crews that the sent edits put someone into. Only their names travel,
    // so a crews edit never arrives without the name of a crew it creates.
    std::set<std::string> named;
    for (const auto& edit : edits)
        if (edit.edit.field == SyncLabelEdit::Field::crews)
            for (const std::string& id : edit.edit.after)
                if (SyncNewCrew::isNew(id)) named.insert(id);
    std::vector<SyncNewCrew> newCrews;
    if (macNewCrews)
        for (const auto& [id, name] : SyncMirrorRules::keyed(*macNewCrews, named))
            newCrews.push_back({id, name});

    // A waiting change without a placement becomes a tombstone. Its id is the same "person|layer"
    // id that the phone's placement has, which is how the removal finds its record.
    for (const auto& change : outbox) {
        if (change.placement)
            out.placements.push_back(*change.placement);
        else
            out.removed.emplace_back(SyncTombstone::Kind::placement, change.id, change.actedAt,
                                     SyncDevice::mac);
    }
    std::vector<SyncLabelEdit> labelEdits;
    for (const auto& edit : edits) labelEdits.push_back(edit.edit);
    std::vector<SyncReasonEdit> reasonEdits;
    for (const auto& edit : reasons) reasonEdits.push_back(edit.edit);
    std::vector<SyncContextEdit> contextEdits;
    for (const auto& edit : contexts) contextEdits.push_back(edit.edit);
    // Each optional list is set only when it has entries, so a kind with nothing to send is absent
    // from the message and not an empty list.
    if (!labelEdits.empty()) out.labels = std::move(labelEdits);
    if (!newCrews.empty()) out.newCrews = std::move(newCrews);
    if (!reasonEdits.empty()) out.reasons = std::move(reasonEdits);
    if (!contextEdits.empty()) out.contexts = std::move(contextEdits);
    return out;
}

// Drops waiting edits by number alone. If edit 5 was sent and the person was changed again before
// the answer came, the replacement carries 6 and outlives an answer up to 5. The version and
// capability conditions match those in macChanges, so a queue that was not sent is not cleared by
// a higher number from another queue.
void SyncMirror::macAnswered(const SyncMacChangesAck& answer) {
    if (macOutbox) macOutbox = SyncMirrorRules::unanswered(*macOutbox, answer.upTo);
    if (phoneVersion && *phoneVersion >= 4) {
        if (macEdits) macEdits = SyncMirrorRules::unanswered(*macEdits, answer.upTo);
        pruneMacNewCrews();
    }
    if (phoneTakesReasons == true && macReasons)
        macReasons = SyncMirrorRules::unanswered(*macReasons, answer.upTo);
    if (phoneTakesContext == true && macContexts) {
        macContexts = SyncMirrorRules::unanswered(*macContexts, answer.upTo);
        if (macContexts->empty()) macContexts.reset();
    }
    macLastAnswer = answer;
}

// Forgets the names of new crews that no waiting crews edit lists any more. It reads macEdits as
// it stands, so it has to run after that queue has changed. The set may also hold ids of the
// phone's crews; they do no harm, because keyed only picks entries of macNewCrews. The map becomes
// absent when nothing is left.
void SyncMirror::pruneMacNewCrews() {
    if (!macNewCrews || macNewCrews->empty()) return;
    std::set<std::string> named;
    if (macEdits)
        for (const auto& [key, edit] : *macEdits)
            if (edit.edit.field == SyncLabelEdit::Field::crews)
                named.insert(edit.edit.after.begin(), edit.edit.after.end());
    macNewCrews = SyncMirrorRules::keyed(*macNewCrews, named);
    if (macNewCrews->empty()) macNewCrews.reset();
}

namespace {

// Leaves the total absent until something has really been dropped, so absent and zero do not both
// come into use.
void addDropped(std::optional<std::int64_t>& total, std::int64_t dropped) {
    if (dropped > 0) total = total.value_or(0) + dropped;
}

}  // namespace

// Notes the version and drops what such a phone cannot take: up to version 2 both placement
// changes and label edits, at 3 the label edits alone, from 4 on neither. With two changes and one
// edit waiting, version 3 returns 1 and keeps both changes. The names of new crews go with the
// label edits, which alone refer to them.
std::int64_t SyncMirror::macHeardPhoneVersion(std::int64_t version) {
    phoneVersion = version;
    std::int64_t dropped = 0;
    if (version <= 2 && macOutbox && !macOutbox->empty()) {
        dropped += static_cast<std::int64_t>(macOutbox->size());
        macOutbox->clear();
    }
    if (version <= 3 && macEdits && !macEdits->empty()) {
        dropped += static_cast<std::int64_t>(macEdits->size());
        macEdits->clear();
        macNewCrews.reset();
    }
    addDropped(macDropped, dropped);
    return dropped;
}

// When the phone takes no labels for unplaced people, drops the label edits of those who are not
// placed. It goes by the Mac's view, so an edit for someone whose placement is itself still
// waiting is kept, and one for someone with a waiting removal from their only layer is not.
std::int64_t SyncMirror::macHeardUnplaced(bool takes) {
    if (takes) {
        phoneTakesUnplaced = true;
        return 0;
    }
    // A refusal is stored as absent and not as false. macHears relies on this when it takes a
    // present flag to mean that the phone said yes.
    phoneTakesUnplaced.reset();
    if (!macEdits || macEdits->empty()) return 0;
    auto kept = SyncMirrorRules::touchingPlaced(*macEdits, SyncMirrorRules::placedKeySets(macView()));
    auto dropped = static_cast<std::int64_t>(macEdits->size() - kept.size());
    if (dropped == 0) return 0;
    macEdits = std::move(kept);
    pruneMacNewCrews();
    addDropped(macDropped, dropped);
    return dropped;
}

// Unlike the unplaced rule, this one looks at no person: if the phone takes no reasons, the whole
// queue goes and is added to the dropped total.
std::int64_t SyncMirror::macHeardReasons(bool takes) {
    if (takes) {
        phoneTakesReasons = true;
        return 0;
    }
    phoneTakesReasons.reset();
    if (!macReasons || macReasons->empty()) return 0;
    auto dropped = static_cast<std::int64_t>(macReasons->size());
    macReasons.reset();
    addDropped(macDropped, dropped);
    return dropped;
}

std::int64_t SyncMirror::macHeardContext(bool takes) {
    if (takes) {
        phoneTakesContext = true;
        return 0;
    }
    phoneTakesContext.reset();
    if (!macContexts || macContexts->empty()) return 0;
    auto dropped = static_cast<std::int64_t>(macContexts->size());
    macContexts.reset();
    addDropped(macDropped, dropped);
    return dropped;
}

// A phone that no longer takes reconnect acts also loses its last reported reconnect state, even
// when no act was waiting. The return value counts the acts alone.
std::int64_t SyncMirror::macHeardReconnect(bool takes) {
    if (takes) {
        phoneTakesReconnect = true;
        return 0;
    }
    phoneTakesReconnect.reset();
    phoneReconnect.reset();
    if (!macReconnectActs || macReconnectActs->empty()) return 0;
    auto dropped = static_cast<std::int64_t>(macReconnectActs->size());
    macReconnectActs.reset();
    addDropped(macDropped, dropped);
    return dropped;
}

// The version is handled first, because it may empty the label edits; macHeardUnplaced then finds
// none left, and no edit is counted twice. Below version 4 the capabilities in the hello are
// passed on as false, whatever it says.
std::int64_t SyncMirror::macHeard(const SyncHello& hello) {
    std::int64_t dropped = macHeardPhoneVersion(hello.v);
    bool modern = hello.v >= 4;
    dropped += macHeardUnplaced(modern && hello.unplaced == true);
    dropped += macHeardReasons(modern && hello.reasons == true);
    dropped += macHeardContext(modern && hello.context == true);
    dropped += macHeardReconnect(modern && hello.reconnect == true);
    return dropped;
}

// Tells whether the hello differs from the version and flags held, without changing anything. An
// absent flag and a false one in the hello mean the same here. Below version 4 any flag still held
// is a difference, since macHeard would clear it.
bool SyncMirror::macHears(const SyncHello& hello) const {
    if (!phoneVersion || *phoneVersion != hello.v) return true;
    const std::optional<bool>* fields[] = {&phoneTakesUnplaced, &phoneTakesReasons, &phoneTakesContext,
                                           &phoneTakesReconnect};
    if (hello.v < 4)
        return std::any_of(std::begin(fields), std::end(fields), [](auto* f) { return f->has_value(); });
    // The two arrays are paired by index, so a capability has to stand at the same position in
    // both and the loop's bound has to match their length.
    const std::optional<bool>* said[] = {&hello.unplaced, &hello.reasons, &hello.context, &hello.reconnect};
    for (std::size_t i = 0; i < 4; ++i) {
        bool takes = *said[i] == true;
        if (takes && *fields[i] != true) return true;
        if (!takes && fields[i]->has_value()) return true;
    }
    return false;
}

// --- Mac placement edits and views --------------------------------------------------------

std::int64_t SyncMirror::nextSeq() {
    // The first number is 1. All queues draw on this one counter, which lets a single upTo answer
    // them together; an edit that is replaced or withdrawn simply leaves a gap.
    macSeq = macSeq.value_or(0) + 1;
    return *macSeq;
}

// Finds the key list under which a person is already known, because the placement id is built from
// it. If the phone has placed {a, b} and a Mac card holds {b, c}, the change must carry the id of
// {a, b}, or the person would be placed twice. Waiting changes are asked first, then placements,
// then names, each in id order and in whatever layer; failing all, the given keys serve. Sorting
// and the set make the result independent of the caller's order and of duplicates. Without keys
// there is no target.
std::optional<SyncMirror::Target> SyncMirror::macTarget(const std::vector<std::string>& keys,
                                                        Layer layer) const {
    std::set<std::string> given(keys.begin(), keys.end());
    if (given.empty()) return std::nullopt;
    std::optional<std::vector<std::string>> chosen;
    if (macOutbox)
        for (const auto& [id, change] : *macOutbox)
            if (sharesKey(change.keys, given)) {
                chosen = change.keys;
                break;
            }
    if (!chosen)
        for (const auto& [id, placement] : placements)
            if (sharesKey(placement.keys, given)) {
                chosen = placement.keys;
                break;
            }
    if (!chosen)
        for (const auto& [id, name] : names)
            if (sharesKey(name.keys, given)) {
                chosen = name.keys;
                break;
            }
    std::vector<std::string> list = chosen ? *chosen : std::vector<std::string>(given.begin(), given.end());
    std::sort(list.begin(), list.end());
    return Target{personID(list) + "|" + std::string(rawValue(layer)), list};
}

// Makes one waiting change out of the wanted state, and returns false when the Mac already shows
// that state.
bool SyncMirror::macQueue(const std::string& id, const std::vector<std::string>& keys, Layer layer,
                          const std::optional<SyncPlacement>& placement, Date at) {
    if (samePlacement(macEffective(id), placement)) return false;
    std::map<std::string, SyncMacChange> outbox = macOutbox.value_or(std::map<std::string, SyncMacChange>{});
    std::optional<SyncPlacement> phone;
    if (auto it = placements.find(id); it != placements.end()) phone = it->second;
    // Going back to what the phone holds withdraws the waiting change. If the phone has ring A and
    // the Mac went to B and then back to A, nothing is left to send. The comparison is with the
    // phone's own placement, not with the waiting one.
    if (samePlacement(phone, placement)) {
        outbox.erase(id);
    } else {
        // The replacement always gets a new number. Keeping the old one would let an answer to the
        // earlier change delete this one unsent.
        outbox[id] = SyncMacChange{nextSeq(), id, keys, layer, placement, at};
    }
    macOutbox = std::move(outbox);
    return true;
}

namespace {

// The placement the Mac asks for: device mac, kind only on business.
SyncPlacement macPlacement(const std::vector<std::string>& keys, Layer layer, Ring ring,
                           std::optional<Pull> pull, const std::optional<std::string>& kind, Date at) {
    // On business the kind is present, blank when none is known; in every other layer it is
    // absent, whatever the caller passes.
    SyncPlacement out(keys, layer, ring, pull, at, SyncDevice::mac);
    out.kind = layer == Layer::business ? std::optional<std::string>(kind.value_or("")) : std::nullopt;
    return out;
}

}  // namespace

// Sets the ring and keeps the rest of an existing placement. A given pull wins, then the one in
// effect, then hold. With no pull given, someone new to the layer therefore gets hold, while
// someone moved between rings keeps theirs. The kind is carried over too, so a move does not lose
// it.
bool SyncMirror::macPlace(const std::vector<std::string>& keys, Layer layer, Ring ring,
                          std::optional<Pull> pull, Date at) {
    auto target = macTarget(keys, layer);
    if (!target) throw PlacingError(PlacingError::Kind::noKeys);
    auto effective = macEffective(target->id);
    std::optional<Pull> newPull = pull ? pull : (effective && effective->pull ? effective->pull : Pull::hold);
    std::optional<std::string> kind = effective ? effective->kind : std::nullopt;
    return macQueue(target->id, target->keys, layer,
                    macPlacement(target->keys, layer, ring, newPull, kind, at), at);
}

// Works only on someone placed in this layer by the Mac's view; a waiting removal therefore counts
// as not placed. An absent pull means hold, not a placement without a pull.
bool SyncMirror::macSetPull(const std::vector<std::string>& keys, Layer layer, std::optional<Pull> pull,
                            Date at) {
    auto target = macTarget(keys, layer);
    if (!target) throw PlacingError(PlacingError::Kind::noKeys);
    auto effective = macEffective(target->id);
    if (!effective) throw PlacingError(PlacingError::Kind::notPlaced);
    return macQueue(
        target->id, target->keys, layer,
        macPlacement(target->keys, layer, effective->ring, pull.value_or(Pull::hold), effective->kind, at),
        at);
}

// An absent kind is sent as a blank word, which clears the kind while the person stays in
// business.
bool SyncMirror::macSetBusinessKind(const std::vector<std::string>& keys, std::optional<BusinessKind> kind,
                                    Date at) {
    auto target = macTarget(keys, Layer::business);
    if (!target) throw PlacingError(PlacingError::Kind::noKeys);
    auto effective = macEffective(target->id);
    if (!effective) throw PlacingError(PlacingError::Kind::notPlaced);
    std::string word = kind ? std::string(rawValue(*kind)) : std::string{};
    SyncPlacement placement =
        macPlacement(target->keys, Layer::business, effective->ring, effective->pull, word, at);
    // Puts back the pull in effect after construction, so that whatever the constructor makes of
    // an absent pull, setting the kind leaves the pull as it was.
    placement.pull = effective->pull;
    return macQueue(target->id, target->keys, Layer::business, placement, at);
}

// Someone who is not in the layer is no error: wanted and effective are both absent, and the
// result is false. If the placement was itself only waiting, the phone has none, so macQueue
// withdraws the change and sends no removal.
bool SyncMirror::macRemove(const std::vector<std::string>& keys, Layer layer, Date at) {
    auto target = macTarget(keys, layer);
    if (!target) throw PlacingError(PlacingError::Kind::noKeys);
    return macQueue(target->id, target->keys, layer, std::nullopt, at);
}

// Writes straight into the star map, with no queue, number or time comparison. A star set on the
// Mac therefore appears neither in macWaiting nor in macChanges, and a later push is measured
// against it as against any held star.
void SyncMirror::macStar(const std::string& thread, bool starred, Date at) {
    stars[thread] = SyncStar(thread, starred, at, SyncDevice::mac);
}

// A waiting change has the last word even when it is a removal: the absent placement is returned
// as it is. Falling through to the phone's map would show the person as still placed.
std::optional<SyncPlacement> SyncMirror::macEffective(const std::string& placementID) const {
    if (macOutbox)
        if (auto it = macOutbox->find(placementID); it != macOutbox->end()) return it->second.placement;
    if (auto it = placements.find(placementID); it != placements.end()) return it->second;
    return std::nullopt;
}

// Gives for the whole map what macEffective gives for one id: waiting placements replace or add
// entries, and waiting removals take them out.
std::map<std::string, SyncPlacement> SyncMirror::macView() const {
    std::map<std::string, SyncPlacement> view = placements;
    if (macOutbox)
        for (const auto& [id, change] : *macOutbox) {
            if (change.placement)
                view[change.id] = *change.placement;
            else
                view.erase(change.id);
        }
    return view;
}

// Counts all four edit queues, including edits the phone cannot take at present and macChanges
// would hold back. Reconnect acts are not among them.
std::int64_t SyncMirror::macWaiting() const {
    return entries(macOutbox) + entries(macEdits) + entries(macReasons) + entries(macContexts);
}

// Gathers every key by which the mirror knows somebody. Placements come from the Mac's view, so a
// person placed by a waiting change is included, and one with a waiting removal is still found if
// a flag, name, label, crew or held key names them.
std::set<std::string> SyncMirror::phoneKeyIndex() const {
    std::set<std::string> out;
    for (const auto& [id, placement] : macView()) out.insert(placement.keys.begin(), placement.keys.end());
    for (const auto& [id, flag] : flags) out.insert(flag.keys.begin(), flag.keys.end());
    for (const auto& [id, name] : names) out.insert(name.keys.begin(), name.keys.end());
    if (labels)
        for (const auto& [id, record] : *labels) out.insert(record.keys.begin(), record.keys.end());
    for (const auto& [id, crew] : crews) out.insert(crew.members.begin(), crew.members.end());
    if (phoneHeld) out.insert(phoneHeld->begin(), phoneHeld->end());
    return out;
}

// --- Mac label edits and views ------------------------------------------------------------

SyncMirror::Target SyncMirror::macLabelTarget(const std::vector<std::string>& keys) const {
    // Finds the person a label edit belongs to, in falling order: a placement, a label record, an
    // edit already waiting, and at last the given keys themselves if the mirror knows one of them.
    // The key list found, not the caller's, makes the id, so edits from different cards of one
    // person meet in one entry. Having no keys, being unplaced when the phone needs a placement,
    // and being unknown are separate errors.
    std::set<std::string> given(keys.begin(), keys.end());
    if (given.empty()) throw EditError(EditError::Kind::noKeys);
    // The first placement of the Mac's view, in id order, that shares a key, found without
    // building the view: the phone's placements and the Mac's waiting changes walked side by side.
    std::optional<std::vector<std::string>> chosen;
    // An empty map to refer to when there is no outbox; the walk below then needs neither a copy
    // nor a special case.
    static const std::map<std::string, SyncMacChange> noChanges;
    const auto& outbox = macOutbox ? *macOutbox : noChanges;
    auto phone = placements.begin();
    auto mac = outbox.begin();
    while (!chosen && (phone != placements.end() || mac != outbox.end())) {
        const SyncPlacement* effective = nullptr;
        if (mac == outbox.end() || (phone != placements.end() && phone->first < mac->first)) {
            effective = &phone->second;
            ++phone;
        } else {
            // The same id on both sides means the Mac's change replaces the phone's placement, so
            // both move on. Phone ids A and C against Mac changes B and C, with C a removal, give
            // A, then B, and nothing for C.
            if (phone != placements.end() && phone->first == mac->first) ++phone;
            if (mac->second.placement) effective = &*mac->second.placement;
            ++mac;
        }
        if (effective && sharesKey(effective->keys, given)) chosen = effective->keys;
    }
    if (!chosen) {
        // Only a phone that takes labels for unplaced people lets the search go on past
        // placements. An unknown capability counts as no.
        if (phoneTakesUnplaced != true) throw EditError(EditError::Kind::notPlaced);
        if (labels)
            for (const auto& [id, record] : *labels)
                if (sharesKey(record.keys, given)) {
                    chosen = record.keys;
                    break;
                }
    }
    // Someone known only by keys may have a waiting edit already. Its keys are used again, oldest
    // edit first, so that a second edit joins the first and does not open another entry.
    if (!chosen && macEdits)
        for (const SyncMacEdit& edit : SyncMirrorRules::bySeq(*macEdits))
            if (sharesKey(edit.edit.keys, given)) {
                chosen = edit.edit.keys;
                break;
            }
    if (!chosen) {
        std::set<std::string> known = phoneKeyIndex();
        if (!sharesKey(keys, known)) throw EditError(EditError::Kind::notOnPhone);
        chosen = std::vector<std::string>(given.begin(), given.end());
    }
    std::vector<std::string> list = *chosen;
    std::sort(list.begin(), list.end());
    return Target{personID(list), list};
}

// The pointer leads into the labels map and lasts only until that record or the map is replaced.
// With several matches, the first in id order is used.
const SyncPersonLabels* SyncMirror::phoneLabels(const std::vector<std::string>& keys) const {
    if (!labels) return nullptr;
    std::set<std::string> given(keys.begin(), keys.end());
    for (const auto& [id, record] : *labels)
        if (sharesKey(record.keys, given)) return &record;
    return nullptr;
}

// Gives each field as a list, so that one edit type fits all three: a city is a list of one, or
// empty when there is none. Smart crews are left out, as macSetCrews refuses to change membership
// in them.
std::vector<std::string> SyncMirror::phoneValue(SyncLabelEdit::Field field,
                                                const std::vector<std::string>& keys) const {
    switch (field) {
        case SyncLabelEdit::Field::tags: {
            const SyncPersonLabels* record = phoneLabels(keys);
            return record ? record->tags : std::vector<std::string>{};
        }
        case SyncLabelEdit::Field::city: {
            const SyncPersonLabels* record = phoneLabels(keys);
            if (record && record->city) return {*record->city};
            return {};
        }
        case SyncLabelEdit::Field::crews: {
            std::set<std::string> given(keys.begin(), keys.end());
            std::vector<std::string> out;
            for (const auto& [id, crew] : crews)
                if (crew.smart != true && sharesKey(crew.members, given)) out.push_back(id);
            std::sort(out.begin(), out.end());
            return out;
        }
    }
    return {};
}

std::optional<std::string> SyncMirror::phoneReason(const std::vector<std::string>& keys) const {
    const SyncPersonLabels* record = phoneLabels(keys);
    return record ? record->reason : std::nullopt;
}

std::optional<std::string> SyncMirror::phoneContext(const std::vector<std::string>& keys) const {
    const SyncPersonLabels* record = phoneLabels(keys);
    return record ? record->context : std::nullopt;
}

// Queues one edit per person and field; false means that the value shown is already the wanted
// one.
bool SyncMirror::macSetLabel(SyncLabelEdit::Field field, const Target& target,
                             const std::vector<std::string>& values, Date at) {
    std::string key = target.id + "|" + std::string(rawValue(field));
    std::map<std::string, SyncMacEdit> edits = macEdits.value_or(std::map<std::string, SyncMacEdit>{});
    auto pending = edits.find(key);
    // A waiting edit keeps its first `before` through later changes. If the phone has tags [a] and
    // the Mac sets [a, b] and then [c], one edit remains, from [a] to [c]. Setting [a] again
    // matches `before` and withdraws it.
    std::vector<std::string> before =
        pending != edits.end() ? pending->second.edit.before : phoneValue(field, target.keys);
    const std::vector<std::string>& shown = pending != edits.end() ? pending->second.edit.after : before;
    if (SyncMacEditing::same(field, shown, values)) return false;
    if (SyncMacEditing::same(field, before, values)) {
        edits.erase(key);
    } else {
        // Keeps the keys of the edit being replaced, so that the person it names does not shift
        // while it waits.
        std::vector<std::string> keys = pending != edits.end() ? pending->second.edit.keys : target.keys;
        std::sort(keys.begin(), keys.end());
        std::int64_t number = nextSeq();
        edits[key] = SyncMacEdit{number, SyncLabelEdit(keys, field, before, values, at, SyncDevice::mac)};
    }
    macEdits = std::move(edits);
    // Runs after the new queue is in place, because a replaced or withdrawn crews edit may have
    // been the last to name a new crew.
    pruneMacNewCrews();
    return true;
}

bool SyncMirror::macSetTags(const std::vector<std::string>& keys, const std::vector<std::string>& tags,
                            Date at) {
    return macSetLabel(SyncLabelEdit::Field::tags, macLabelTarget(keys), tags, at);
}

bool SyncMirror::macSetCity(const std::vector<std::string>& keys, const std::optional<std::string>& city,
                            Date at) {
    // An absent city clears the field, whereas text with nothing in it is refused as blank. That
    // check precedes the search for the person, so blank is the error reported when both would
    // fail.
    if (!city) return macSetLabel(SyncLabelEdit::Field::city, macLabelTarget(keys), {}, at);
    if (!SyncPersonLabels::cleanText(*city)) throw EditError(EditError::Kind::blank);
    return macSetLabel(SyncLabelEdit::Field::city, macLabelTarget(keys), {*city}, at);
}

// Takes the whole wanted list but checks only the crews that are joined or left, so a membership
// that stays as it is cannot block the edit. All checks come before the queue is touched, and a
// refusal leaves no trace.
bool SyncMirror::macSetCrews(const std::vector<std::string>& keys, const std::vector<std::string>& crewIDs,
                             Date at) {
    Target target = macLabelTarget(keys);
    std::vector<std::string> current = macValue(SyncLabelEdit::Field::crews, target.keys);
    std::map<std::string, SyncCrew> view = macCrewsView();
    std::vector<std::string> added = SyncMacEditing::added(SyncLabelEdit::Field::crews, current, crewIDs);
    std::vector<std::string> removed = SyncMacEditing::removed(SyncLabelEdit::Field::crews, current, crewIDs);
    std::vector<std::string> touched = added;
    touched.insert(touched.end(), removed.begin(), removed.end());
    for (const std::string& id : touched) {
        auto crew = view.find(id);
        if (crew == view.end()) throw EditError(EditError::Kind::unknownCrew);
        if (crew->second.smart == true) throw EditError(EditError::Kind::smartCrew);
    }
    // A phone crew may not lose its last member. The count comes from the Mac's view: in a crew of
    // two with one removal already waiting, the second person is refused. A new crew is exempt,
    // because it vanishes once no edit names it.
    for (const std::string& id : removed) {
        if (SyncNewCrew::isNew(id)) continue;
        auto crew = view.find(id);
        if (crew == view.end() || crew->second.count() <= 1) throw EditError(EditError::Kind::lastInCrew);
    }
    return macSetLabel(SyncLabelEdit::Field::crews, target, crewIDs, at);
}

// Blank names and unknown people are refused before a number is drawn or a name stored.
std::string SyncMirror::macNewCrew(const std::vector<std::string>& keys, const std::string& name, Date at) {
    std::optional<std::string> cleaned = SyncPersonLabels::cleanText(name);
    if (!cleaned) throw EditError(EditError::Kind::blank);
    Target target = macLabelTarget(keys);
    std::vector<std::string> list = macValue(SyncLabelEdit::Field::crews, target.keys);
    // The counter never hands out a number twice, so neither does this id repeat. The edit that
    // follows draws its own: with the counter at 6, the crew takes 7 and the edit 8.
    std::string id = std::string(SyncNewCrew::prefix) + std::to_string(nextSeq());
    auto newCrews = macNewCrews.value_or(std::map<std::string, std::string>{});
    newCrews[id] = *cleaned;
    macNewCrews = std::move(newCrews);
    list.push_back(id);
    // The name is already stored at this point. macSetLabel drops names that no edit lists, but
    // only after it has queued the edit that lists this one.
    macSetLabel(SyncLabelEdit::Field::crews, target, list, at);
    return id;
}

namespace {

// Contexts are compared letter by letter, unlike reasons, which reasonsMatch compares by their
// key.
bool contextsMatch(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a == b;
}

// The common body of the reason and context edits.
template <class Queued, class Edit>
bool setLine(std::optional<std::map<std::string, Queued>>& queue, const std::string& key,
             const std::vector<std::string>& resolvedKeys, const std::optional<std::string>& phoneLine,
             const std::optional<std::string>& wanted,
             bool (*match)(const std::optional<std::string>&, const std::optional<std::string>&),
             std::int64_t (*next)(void*), void* mirror, Date at) {
    // Works on a copy of the queue and stores it at the end, so an early return changes nothing.
    // The next number comes through a plain function pointer and the mirror as void*, which lets a
    // free function reach the mirror's counter.
    std::map<std::string, Queued> map = queue.value_or(std::map<std::string, Queued>{});
    auto pending = map.find(key);
    // A waiting edit's `before` is kept when it has one. If it was made when the phone had no
    // line, the phone's present line is used: a line that arrived since then becomes the state the
    // edit starts from.
    std::optional<std::string> before =
        pending != map.end() && pending->second.edit.before ? pending->second.edit.before : phoneLine;
    std::optional<std::string> shown = pending != map.end() ? pending->second.edit.after : before;
    if (match(wanted, shown)) return false;
    // Returning to the starting line withdraws the waiting edit. Nothing is sent, and no number is
    // drawn.
    if (match(wanted, before)) {
        map.erase(key);
    } else {
        std::vector<std::string> keys = pending != map.end() ? pending->second.edit.keys : resolvedKeys;
        std::sort(keys.begin(), keys.end());
        std::int64_t number = next(mirror);
        map[key] = Queued{number, Edit(keys, before, wanted, at, SyncDevice::mac)};
    }
    // The last edit withdrawn makes the queue absent, whereas macSetLabel may leave an empty map
    // behind.
    if (map.empty())
        queue.reset();
    else
        queue = std::move(map);
    return true;
}

}  // namespace

// Two reasons are the same when their tag keys agree, so a change that the key does not show
// queues nothing. Absent matches only absent.
bool reasonsMatch(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (!a || !b) return !a && !b;
    return MemberTag::key(*a) == MemberTag::key(*b);
}

// Refused at once if the phone does not take reasons, before the person is looked up. Absent text,
// and text of which MemberTag::clean leaves nothing, both ask for the reason to be cleared.
bool SyncMirror::macSetReason(const std::vector<std::string>& keys, const std::optional<std::string>& reason,
                              Date at) {
    if (phoneTakesReasons != true) throw EditError(EditError::Kind::phoneNeedsUpdate);
    Target target = macLabelTarget(keys);
    std::optional<std::string> wanted = reason ? MemberTag::clean(*reason) : std::nullopt;
    return setLine<SyncMacReasonEdit, SyncReasonEdit>(
        macReasons, target.id + "|" + std::string(SyncReasonEdit::idSuffix), target.keys,
        phoneReason(target.keys), wanted, reasonsMatch,
        [](void* self) { return static_cast<SyncMirror*>(self)->nextSeq(); }, this, at);
}

// Follows macSetReason step by step with its own capability flag and queue, so a reason and a
// context for one person wait and are answered separately.
bool SyncMirror::macSetContext(const std::vector<std::string>& keys,
                               const std::optional<std::string>& context, Date at) {
    if (phoneTakesContext != true) throw EditError(EditError::Kind::phoneNeedsUpdate);
    Target target = macLabelTarget(keys);
    std::optional<std::string> wanted = ContextLine::clean(context);
    return setLine<SyncMacContextEdit, SyncContextEdit>(
        macContexts, target.id + "|" + std::string(SyncContextEdit::idSuffix), target.keys,
        phoneContext(target.keys), wanted, contextsMatch,
        [](void* self) { return static_cast<SyncMirror*>(self)->nextSeq(); }, this, at);
}

// Reading must also work for people who may not be edited, so a refusal from macLabelTarget is
// caught and the phone's value for the given keys is returned. Otherwise the waiting edit's result
// comes before the phone's value.
std::vector<std::string> SyncMirror::macValue(SyncLabelEdit::Field field,
                                              const std::vector<std::string>& keys) const {
    Target target;
    try {
        target = macLabelTarget(keys);
    } catch (const EditError&) {
        return phoneValue(field, keys);
    }
    if (macEdits)
        if (auto it = macEdits->find(target.id + "|" + std::string(rawValue(field))); it != macEdits->end())
            return it->second.edit.after;
    return phoneValue(field, target.keys);
}

namespace {

// Searches by shared key and not by id, so an edit is still found when the person's id has changed
// since it was queued. If several touch the person, the highest number is the latest word.
template <class Queued>
const Queued* newestTouching(const std::optional<std::map<std::string, Queued>>& queue,
                             const std::vector<std::string>& keys) {
    if (!queue) return nullptr;
    std::set<std::string> given(keys.begin(), keys.end());
    const Queued* best = nullptr;
    for (const auto& [key, edit] : *queue)
        if (sharesKey(edit.edit.keys, given) && (best == nullptr || edit.seq > best->seq)) best = &edit;
    return best;
}

}  // namespace

// A waiting edit that clears the reason returns absent from here. Only when no edit touches the
// person is the phone's reason used.
std::optional<std::string> SyncMirror::macReason(const std::vector<std::string>& keys) const {
    if (const auto* edit = newestTouching(macReasons, keys)) return edit->edit.after;
    return phoneReason(keys);
}

std::optional<std::string> SyncMirror::macContext(const std::vector<std::string>& keys) const {
    if (const auto* edit = newestTouching(macContexts, keys)) return edit->edit.after;
    return phoneContext(keys);
}

// Builds the crews as they will stand once the waiting edits are applied. New crews go in first,
// empty, because the edits that fill them are skipped for a crew the view does not hold.
std::map<std::string, SyncCrew> SyncMirror::macCrewsView() const {
    std::map<std::string, SyncCrew> view = crews;
    if (macNewCrews)
        for (const auto& [id, name] : *macNewCrews) {
            SyncCrew crew;
            crew.id = id;
            crew.name = name;
            crew.actedAt = Date::since1970(0);
            crew.device = SyncDevice::mac;
            view[id] = crew;
        }
    if (!macEdits) return view;
    for (const SyncMacEdit& pending : SyncMirrorRules::bySeq(*macEdits)) {
        const SyncLabelEdit& edit = pending.edit;
        if (edit.field != SyncLabelEdit::Field::crews || edit.keys.empty()) continue;
        std::set<std::string> editKeys(edit.keys.begin(), edit.keys.end());
        std::string person = personID(edit.keys);
        // Applies only the difference between before and after, so crews the edit did not touch
        // keep what the phone says. From [A, B] to [B, C], the person joins C, leaves A, and B is
        // left alone. A crew the phone has since removed is passed over.
        for (const std::string& id : SyncMacEditing::added(edit.field, edit.before, edit.after)) {
            auto crew = view.find(id);
            if (crew == view.end() || sharesKey(crew->second.members, editKeys)) continue;
            // Joining adds one key, the person id, and only if none of the person's keys is there
            // yet. Leaving takes out every key of theirs, since the crew may list them under
            // another one.
            crew->second.members.push_back(person);
            std::sort(crew->second.members.begin(), crew->second.members.end());
        }
        for (const std::string& id : SyncMacEditing::removed(edit.field, edit.before, edit.after)) {
            auto crew = view.find(id);
            if (crew == view.end()) continue;
            std::erase_if(crew->second.members,
                          [&editKeys](const std::string& key) { return editKeys.contains(key); });
        }
    }
    return view;
}

namespace {

enum class LabelPart { tags, city, reason, context };

// Rebuilds a person's label record with one part replaced and the other three carried over, so
// edits of different parts add up.
void applyToView(std::map<std::string, SyncPersonLabels>& view, const std::vector<std::string>& keys,
                 LabelPart part, const std::vector<std::string>& values,
                 const std::optional<std::string>& text, Date at) {
    std::set<std::string> editKeys(keys.begin(), keys.end());
    const SyncPersonLabels* found = nullptr;
    for (const auto& [id, record] : view)
        if (sharesKey(record.keys, editKeys)) {
            found = &record;
            break;
        }
    std::vector<std::string> tags = found ? found->tags : std::vector<std::string>{};
    std::optional<std::string> city = found ? found->city : std::nullopt;
    std::optional<std::string> reason = found ? found->reason : std::nullopt;
    std::optional<std::string> context = found ? found->context : std::nullopt;
    switch (part) {
        case LabelPart::tags:
            tags = values;
            break;
        case LabelPart::city:
            city = values.empty() ? std::nullopt : std::optional<std::string>(values.front());
            break;
        case LabelPart::reason:
            reason = text;
            break;
        case LabelPart::context:
            context = text;
            break;
    }
    // Uses the id and keys of the record found, so an edit with other keys does not give the
    // person a second entry. Both are copied before the view changes, because found points into
    // it.
    std::string key = found ? found->id : personID(keys);
    SyncPersonLabels record(found ? found->keys : keys, tags, city, at, SyncDevice::mac, reason, context);
    // Clearing the last remaining part removes the record, just as apply treats an empty one from
    // the phone.
    if (record.isEmpty())
        view.erase(key);
    else
        view[key] = record;
}

}  // namespace

// Applies the waiting edits to the phone's labels, each queue in number order so that a later edit
// overrides an earlier one. Crews edits are skipped, since membership is shown by macCrewsView.
std::map<std::string, SyncPersonLabels> SyncMirror::macLabelsView() const {
    std::map<std::string, SyncPersonLabels> view = labels.value_or(std::map<std::string, SyncPersonLabels>{});
    if (macEdits)
        for (const SyncMacEdit& pending : SyncMirrorRules::bySeq(*macEdits)) {
            const SyncLabelEdit& edit = pending.edit;
            if (edit.field == SyncLabelEdit::Field::crews) continue;
            applyToView(view, edit.keys,
                        edit.field == SyncLabelEdit::Field::tags ? LabelPart::tags : LabelPart::city,
                        edit.after, std::nullopt, edit.actedAt);
        }
    if (macReasons)
        for (const SyncMacReasonEdit& pending : SyncMirrorRules::bySeq(*macReasons))
            applyToView(view, pending.edit.keys, LabelPart::reason, {}, pending.edit.after,
                        pending.edit.actedAt);
    if (macContexts)
        for (const SyncMacContextEdit& pending : SyncMirrorRules::bySeq(*macContexts))
            applyToView(view, pending.edit.keys, LabelPart::context, {}, pending.edit.after,
                        pending.edit.actedAt);
    // When the phone takes no labels for unplaced people, they are left out of the view, in line
    // with macLabelTarget, which refuses to edit them.
    if (phoneTakesUnplaced == true) return view;
    return SyncMirrorRules::touchingPlaced(view, SyncMirrorRules::placedKeySets(macView()));
}

// --- Reconnect acts -----------------------------------------------------------------------

void SyncMirror::macReconnect(const SyncReconnectAct& act) {
    // An act with the same id replaces the waiting one. Acts take no edit number, since
    // reconnectLanded clears them by id.
    auto acts = macReconnectActs.value_or(std::map<std::string, SyncReconnectAct>{});
    acts[act.id] = act;
    macReconnectActs = std::move(acts);
}

// Taking back an act that is not waiting does nothing. The queue becomes absent with its last act.
void SyncMirror::macReconnectUndo(const std::string& actID) {
    if (!macReconnectActs) return;
    macReconnectActs->erase(actID);
    if (macReconnectActs->empty()) macReconnectActs.reset();
}

std::vector<SyncReconnectAct> SyncMirror::macReconnectWaiting() const {
    std::vector<SyncReconnectAct> out;
    if (macReconnectActs)
        for (const auto& [id, act] : *macReconnectActs) out.push_back(act);
    // Oldest act first; the id settles equal times, so the order does not depend on how the acts
    // were added.
    std::stable_sort(out.begin(), out.end(), [](const SyncReconnectAct& a, const SyncReconnectAct& b) {
        if (a.at != b.at) return a.at < b.at;
        return a.id < b.id;
    });
    return out;
}

// The phone's state replaces the earlier one whole, and the acts it lists as done stop waiting. An
// id in that list that is not waiting here is passed over.
void SyncMirror::reconnectLanded(const SyncReconnectFromPhone& state) {
    phoneReconnect = state;
    if (!macReconnectActs) return;
    for (const std::string& id : state.done) macReconnectActs->erase(id);
    if (macReconnectActs->empty()) macReconnectActs.reset();
}

// --- Stored form --------------------------------------------------------------------------

namespace {

using namespace recordform;

// The quoted keys are what a stored mirror is written and read by: a member can be renamed without
// touching stored data, but a changed key no longer finds the old value. A new member is neither
// stored nor restored until it has a row here.
const recordform::Form<SyncMirror> mirrorForm{
    {"epoch", &SyncMirror::epoch, text},
    {"seq", &SyncMirror::seq, integer},
    {"placements", &SyncMirror::placements, textMap<coded<SyncPlacement>>},
    {"flags", &SyncMirror::flags, textMap<coded<SyncFlag>>},
    {"names", &SyncMirror::names, textMap<coded<SyncName>>},
    {"crews", &SyncMirror::crews, textMap<coded<SyncCrew>>},
    {"tombstones", &SyncMirror::tombstones, textMap<coded<SyncTombstone>>},
    {"stars", &SyncMirror::stars, textMap<coded<SyncStar>>},
    {"phoneCounts", &SyncMirror::phoneCounts, coded<SyncCounts>},
    {"phoneSends", &SyncMirror::phoneSends, coded<SyncSends>},
    {"lastPushAt", &SyncMirror::lastPushAt, wireDate},
    {"macOutbox", &SyncMirror::macOutbox, textMap<coded<SyncMacChange>>},
    {"macSeq", &SyncMirror::macSeq, integer},
    {"phoneVersion", &SyncMirror::phoneVersion, integer},
    {"macLastAnswer", &SyncMirror::macLastAnswer, coded<SyncMacChangesAck>},
    {"macDropped", &SyncMirror::macDropped, integer},
    {"labels", &SyncMirror::labels, textMap<coded<SyncPersonLabels>>},
    {"macEdits", &SyncMirror::macEdits, textMap<coded<SyncMacEdit>>},
    {"macNewCrews", &SyncMirror::macNewCrews, textMap<text>},
    {"phoneTakesUnplaced", &SyncMirror::phoneTakesUnplaced, flag},
    {"phoneHeld", &SyncMirror::phoneHeld, list<text>},
    {"macReasons", &SyncMirror::macReasons, textMap<coded<SyncMacReasonEdit>>},
    {"phoneTakesReasons", &SyncMirror::phoneTakesReasons, flag},
    {"macContexts", &SyncMirror::macContexts, textMap<coded<SyncMacContextEdit>>},
    {"phoneTakesContext", &SyncMirror::phoneTakesContext, flag},
    {"phoneReconnect", &SyncMirror::phoneReconnect, coded<SyncReconnectFromPhone>},
    {"macReconnectActs", &SyncMirror::macReconnectActs, textMap<coded<SyncReconnectAct>>},
    {"phoneTakesReconnect", &SyncMirror::phoneTakesReconnect, flag},
};

}  // namespace

PLIMSY_RECORD_JSON(SyncMirror, mirrorForm)

std::string encodeSyncMirror(const SyncMirror& mirror) {
    // The conversion goes through the to_json made by the macro above, so writing and
    // decodeSyncMirror share the one table.
    Json json = mirror;
    return json::encode(json);
}

SyncMirror decodeSyncMirror(std::string_view text) {
    return mirrorForm.decode(text);
}

}  // namespace plimsy
