/*
 * Holds a phone's records in memory and merges the desktop's edits into them. applyMacChanges
 * drives the work: it hands each label, reason or context edit to a take method, which compares
 * the edit with the held value, writes the result back through keepLabels or setCrews, and reports
 * whether it was taken. Those writes land in side_.push, the same data that items and currentItems
 * give out, so a taken edit is part of the next push. Rows and Reconnect acts from the desktop are
 * only counted and printed.
 */
#include "tools/plimsy-phone/stand_in_phone.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace plimsy {

void printLine(const std::string& line) {
    // Written with fputs and not as a printf format, so a percent sign in a name or reason prints
    // as it is.
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

namespace {

// One common key is enough to treat two key lists as the same person, so the lists need not be
// equal.
bool sharesKey(const std::vector<std::string>& keys, const std::vector<std::string>& others) {
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
        return std::find(others.begin(), others.end(), key) != others.end();
    });
}

std::string joined(const std::vector<std::string>& values) {
    if (values.empty()) return "nothing";
    std::string text;
    for (const std::string& value : values) text += (text.empty() ? "" : ", ") + value;
    return text;
}

}  // namespace

SyncDeltaResult StandInPhone::applyDelta(const SyncDelta& delta, const std::string&, Date) {
    SyncDeltaResult result;
    // Only the number of rows is reported; the rows themselves are not stored. A delta without a
    // bundle counts as 0.
    result.rows = delta.bundle ? static_cast<std::int64_t>(delta.bundle->rows.size()) : 0;
    say_("pulled: " + std::to_string(result.rows) + " rows" + (delta.full ? " (a full read)" : ""));
    return result;
}

SyncPersonLabels StandInPhone::labelsOf(const std::vector<std::string>& keys) const {
    // value_or copies the list, and the match is returned by value, so callers may replace the
    // held record while still using the one they got.
    for (const SyncPersonLabels& record : side_.push.items.labels.value_or(std::vector<SyncPersonLabels>{}))
        if (sharesKey(record.keys, keys)) return record;
    return SyncPersonLabels(keys, {}, std::nullopt, Date{}, SyncDevice::phone);
}

void StandInPhone::keepLabels(SyncPersonLabels record) {
    auto& labels = side_.push.items.labels;
    if (!labels) labels.emplace();
    // Erasing comes before the push because the comparison reads record.id, which the move below
    // may leave empty.
    std::erase_if(*labels, [&](const SyncPersonLabels& held) { return held.id == record.id; });
    labels->push_back(std::move(record));
}

std::vector<std::string> StandInPhone::crewsOf(const std::vector<std::string>& keys) const {
    std::vector<std::string> ids;
    // Smart crews are left out here and in setCrews, so an edit is compared only with memberships
    // it can change. An unset smart flag counts as not smart.
    for (const SyncCrew& crew : side_.push.items.crews.value_or(std::vector<SyncCrew>{}))
        if (crew.smart != true && sharesKey(crew.members, keys)) ids.push_back(crew.id);
    return SyncMacEditing::normalized(SyncLabelEdit::Field::crews, ids);
}

// Makes the person's crews equal to edit.after. For a person in A and B and an edit to B and C,
// with C named in newCrewNames, C is first created empty; then A loses the person's keys, B is
// left as it was with its old stamp, and C gains the person. The caller must have ruled out empty
// edit.keys, since the first key is read.
void StandInPhone::setCrews(const SyncLabelEdit& edit,
                            const std::map<std::string, std::string>& newCrewNames) {
    auto& crews = side_.push.items.crews;
    if (!crews) crews.emplace();
    const std::set<std::string> wanted(edit.after.begin(), edit.after.end());
    for (const std::string& id : wanted) {
        const bool known =
            std::any_of(crews->begin(), crews->end(), [&](const SyncCrew& crew) { return crew.id == id; });
        if (known) continue;
        const auto name = newCrewNames.find(id);
        if (name == newCrewNames.end()) continue;  // a crew the phone never had: nothing to join
        crews->emplace_back(id, name->second, std::vector<std::string>{}, edit.actedAt, edit.device);
    }
    for (SyncCrew& crew : *crews) {
        if (crew.smart == true) continue;
        const bool member = sharesKey(crew.members, edit.keys);
        const bool wants = wanted.contains(crew.id);
        // Crews whose membership already agrees are skipped, so they keep their own time and
        // device.
        if (member == wants) continue;
        if (wants) {
            // One key is enough to join, as membership is tested by any shared key. Leaving must
            // erase every key of the edit, or a remaining one would still count as membership.
            crew.members.push_back(edit.keys.front());
        } else {
            std::erase_if(crew.members, [&](const std::string& key) {
                return std::find(edit.keys.begin(), edit.keys.end(), key) != edit.keys.end();
            });
        }
        crew.actedAt = edit.actedAt;
        crew.device = edit.device;
    }
    // Runs last because a crew created above has no members until the loop has added them. It
    // looks at the whole list, not only at the crews this edit touched.
    std::erase_if(*crews, [](const SyncCrew& crew) { return crew.count() == 0; });
}

bool StandInPhone::takeLabel(const SyncLabelEdit& edit,
                             const std::map<std::string, std::string>& newCrewNames) {
    // An edit without keys names no person, so it is refused and ends up counted under phoneWon.
    if (edit.keys.empty()) return false;
    if (edit.field == SyncLabelEdit::Field::crews) {
        if (!SyncMacEditing::macEditApplies(edit, crewsOf(edit.keys))) return false;
        setCrews(edit, newCrewNames);
        return true;
    }
    const SyncPersonLabels record = labelsOf(edit.keys);
    const bool tags = edit.field == SyncLabelEdit::Field::tags;
    // The city is put in a list of one or no values, so that tags and city pass through the same
    // check.
    const std::vector<std::string> current =
        tags ? record.tags
             : (record.city ? std::vector<std::string>{*record.city} : std::vector<std::string>{});
    if (!SyncMacEditing::macEditApplies(edit, current)) return false;
    std::optional<std::string> city = record.city;
    // An empty after clears the city; otherwise its first value becomes the city. For a tags edit
    // the held city stays.
    if (!tags) city = edit.after.empty() ? std::nullopt : std::optional<std::string>(edit.after.front());
    // keepLabels replaces the whole record, so the fields this edit does not touch must be carried
    // over or they would be lost. The keys are the held record's, which may differ from the
    // edit's, as one shared key was enough to find it.
    keepLabels(SyncPersonLabels(record.keys, tags ? edit.after : record.tags, city, edit.actedAt, edit.device,
                                record.reason, record.context));
    return true;
}

bool StandInPhone::takeReason(const SyncReasonEdit& edit) {
    if (edit.keys.empty()) return false;
    const SyncPersonLabels record = labelsOf(edit.keys);
    // Compared with the held reason before anything is written, so a refused edit leaves the
    // record and its stamp unchanged. An edit without an after value clears the reason.
    if (!edit.applies(record.reason)) return false;
    keepLabels(SyncPersonLabels(record.keys, record.tags, record.city, edit.actedAt, edit.device, edit.after,
                                record.context));
    return true;
}

bool StandInPhone::takeContext(const SyncContextEdit& edit) {
    if (edit.keys.empty()) return false;
    const SyncPersonLabels record = labelsOf(edit.keys);
    if (!edit.applies(record.context)) return false;
    keepLabels(SyncPersonLabels(record.keys, record.tags, record.city, edit.actedAt, edit.device,
                                record.reason, edit.after));
    return true;
}

std::optional<SyncMacChangesAck> StandInPhone::applyMacChanges(const SyncMacChanges& changes,
                                                               const std::map<std::string, std::string>&,
                                                               const std::string&, Date) {
    // Placements are taken without a comparison, so they never count as phoneWon. Two placements,
    // a removal of an id not held and one refused label edit give applied 2, unmatched 1 and
    // phoneWon 1.
    SyncMacChangesAck ack;
    ack.upTo = changes.upTo;
    std::vector<SyncPlacement>& placements = side_.push.items.placements;
    for (const SyncPlacement& placed : changes.placements) {
        say_("  the desktop placed " + placed.id + ": ring " + std::string(rawValue(placed.ring)));
        std::erase_if(placements, [&](const SyncPlacement& kept) { return kept.id == placed.id; });
        placements.push_back(placed);
        ++ack.applied;
    }
    // Removals run after placements, so an id both placed and removed in one batch ends up
    // removed, and each step adds to applied.
    for (const SyncTombstone& removed : changes.removed) {
        say_("  the desktop removed " + removed.id);
        const auto before = placements.size();
        std::erase_if(placements, [&](const SyncPlacement& kept) { return kept.id == removed.id; });
        if (placements.size() < before) {
            ++ack.applied;
        } else {
            ++ack.unmatched;
        }
    }

    const auto answer = [&](bool taken, const std::string& what) {
        say_("  the desktop " + what + (taken ? " (kept)" : " (not used: this phone changed it too)"));
        // The conditional picks the counter itself, not a copy, so the increment lands in ack.
        ++(taken ? ack.applied : ack.phoneWon);
    };
    // Gathered before the label edits, which need the names to create crews. A new crew that no
    // taken edit puts a person in is not added.
    std::map<std::string, std::string> newCrewNames;
    for (const SyncNewCrew& crew : changes.newCrews.value_or(std::vector<SyncNewCrew>{}))
        newCrewNames[crew.id] = crew.name;
    for (const SyncLabelEdit& edit : changes.labels.value_or(std::vector<SyncLabelEdit>{}))
        answer(takeLabel(edit, newCrewNames), "set the " + std::string(rawValue(edit.field)) + " of " +
                                                  edit.id + " to " + joined(edit.after));
    for (const SyncReasonEdit& edit : changes.reasons.value_or(std::vector<SyncReasonEdit>{}))
        answer(takeReason(edit), "set the reason of " + edit.id + " to " + edit.after.value_or("nothing"));
    for (const SyncContextEdit& edit : changes.contexts.value_or(std::vector<SyncContextEdit>{}))
        answer(takeContext(edit), "set the context of " + edit.id + " to " + edit.after.value_or("nothing"));
    return ack;
}

// side_ is left alone here, so reconnectPush goes on sending the snapshot it already had.
void StandInPhone::applyReconnect(const SyncReconnectFromMac& fromMac, Date) {
    if (!fromMac.acts.empty())
        say_("  the desktop sent " + std::to_string(fromMac.acts.size()) + " Reconnect acts (not kept)");
}

}  // namespace plimsy
