// Crews and the sends counted against them: the rows that name people by contact key, the
// crew values derived from them at every reading, the crew edits, recent sends, drift and the
// change feed. Every change steps the revision by one and then sends one change.
#include <algorithm>

#include "people/base/crypto.h"
#include "people/crews/crew_naming.h"
#include "people/crews/picker_ordering.h"
#include "people/handoff/url.h"
#include "people/repository/orbit_error.h"
#include "people/store/in_memory_orbit_repository.h"
#include "people/store/store_text.h"

namespace plimsy {

namespace {
constexpr std::string_view noOneToSave = "no one to save";
constexpr std::string_view smartNeedsFilter = "a smart crew needs a filter";
constexpr std::string_view needsName = "a crew needs a name";
constexpr std::string_view smartEditsFilter = "a smart crew edits its filter";
constexpr std::string_view noOneLeft = "no one left \u2014 delete the crew instead";
constexpr std::string_view onlySmartFilter = "only a smart crew has a filter";
constexpr std::string_view noRecipients = "no recipients";

// A missing name and one of only spaces and tabs both give nullopt. The save methods take that as
// a wish for a generated name, renameCrew() refuses it, and keepAsCrew() leaves the present name
// alone.
std::optional<std::string> trimmedName(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    auto trimmed = store_text::trimSpacesAndTabs(*name);
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

// Hand-picked and smart crews before automatic ones, then the older, then the smaller id.
bool autoCrewOrder(const InMemoryOrbitRepository::CrewRow* a, const InMemoryOrbitRepository::CrewRow* b) {
    // The flags differ when exactly one crew is automatic, and that one sorts last. The final
    // comparison by id settles equal creation times, so the choice in recordSendBody() does not
    // depend on the order of the rows.
    const bool aAuto = a->kind == CrewKind::automatic;
    const bool bAuto = b->kind == CrewKind::automatic;
    if (aAuto != bAuto) return !aAuto;
    if (a->created != b->created) return a->created < b->created;
    return a->id < b->id;
}
}  // namespace

// --- Rows ---

bool InMemoryOrbitRepository::isListable(const std::string& personID) const {
    return isCrewEligibleBody(personID);
}

// Keeps the caller's order and the first of any repeat, and silently drops people who are not
// listable: a, b, a gives a, b. Each ref stores the person id along with the contact key, and the
// key is what later readings look up.
std::vector<InMemoryOrbitRepository::MemberRef> InMemoryOrbitRepository::memberRefs(
    const std::vector<std::string>& personIDs) const {
    std::vector<MemberRef> refs;
    std::set<std::string> kept;
    for (const auto& id : personIDs) {
        if (!isListable(id) || !kept.insert(id).second) continue;
        refs.push_back({id, contactIdentifierBody(id)});
    }
    return refs;
}

// Gathers the ranks and the key-to-person map once, so that a whole list of crews can share them.
// It describes the store at this moment, so the callers build a new one for each locked operation
// and do not keep it.
InMemoryOrbitRepository::CrewLookup InMemoryOrbitRepository::crewLookup() const {
    return {currentRanks(), personIDsByContactKey()};
}

Crew InMemoryOrbitRepository::crewFrom(const CrewRow& row, const CrewLookup& lookup) const {
    Crew crew;
    crew.id = row.id;
    crew.name = row.name;
    crew.kind = row.kind;
    crew.filter = row.filter;
    crew.showInShareSheet = row.show;
    crew.whatsAppLink = row.whatsApp;
    crew.createdAt = row.created;
    crew.lastSentAt = row.lastSent;
    crew.nameIsAuto = row.nameIsAuto;
    crew.starred = row.starred;
    const auto& ranks = lookup.ranks;
    // A smart crew's people are worked out afresh from its filter, closest first, and its stored
    // member list is not read. The early return also leaves missingCount at its default.
    if (row.kind == CrewKind::smart && row.filter) {
        auto rows = candidateRows(*row.filter, "");
        sortClosest(rows, ranks);
        for (const auto& pickerRow : rows) crew.members.push_back(crewMember(pickerRow.id));
        crew.autoName = CrewNaming::smart(*row.filter);
        return crew;
    }
    // Members are found by contact key, not by the stored person id, so a ref follows its key to
    // whoever holds it now. With four refs, one whose key finds nobody and one whose person is not
    // listable, the crew shows two members and missingCount grows by one, since the unlistable
    // person is left out without being counted.
    for (const auto& ref : row.members) {
        const auto found = lookup.byKey.find(ref.cid);
        if (found == lookup.byKey.end()) {
            ++crew.missingCount;
        } else if (isListable(found->second)) {
            crew.members.push_back(crewMember(found->second));
        }
    }
    crew.autoName = CrewNaming::automatic(crew.members, ranks);
    return crew;
}

// Reads the stored row, so a caller must write its new members or filter there first. A crew with
// a name the user gave is left alone. It sends no change itself; the caller sends one that covers
// both edits.
void InMemoryOrbitRepository::refreshAutoName(const std::string& crewID) {
    const auto found = crewRows_.find(crewID);
    if (found == crewRows_.end() || !found->second.nameIsAuto) return;
    found->second.name = crewFrom(found->second).autoName;
}

// The result refers to the stored row, so an edit through it takes effect at once and it must not
// be used after the row is erased. The callers hold the lock throughout. An unknown id throws
// before they have changed anything.
InMemoryOrbitRepository::CrewRow& InMemoryOrbitRepository::requireCrew(const std::string& crewID) {
    const auto found = crewRows_.find(crewID);
    if (found == crewRows_.end()) throw OrbitError::unknownCrew(crewID);
    return found->second;
}

// Call this last, with the lock held and the rows already edited. The revision moves before the
// change goes out, so whoever reads the store in answer to the change finds the new number and the
// new rows.
void InMemoryOrbitRepository::stepAndSend(CrewChange::Kind kind, const std::string& crewID) {
    ++crewRev_;
    broadcaster_.send(CrewChange{kind, crewID});
}

// Gives the crew's present members as a set of contact keys, which recordSendBody() compares with
// the recipients. Members whose key finds nobody do not count: a crew of A, B and a vanished C
// compares as A and B, so a send to those two matches it.
std::set<std::string> InMemoryOrbitRepository::crewMemberKeys(const CrewRow& row,
                                                              const CrewLookup& lookup) const {
    std::set<std::string> keys;
    if (row.kind == CrewKind::smart && row.filter) {
        for (const auto& member : crewFrom(row, lookup).members) {
            if (member.contactIdentifier) keys.insert(*member.contactIdentifier);
        }
        return keys;
    }
    // The members crewFrom() would list, without making their names.
    for (const auto& ref : row.members) {
        const auto found = lookup.byKey.find(ref.cid);
        if (found != lookup.byKey.end() && isListable(found->second)) {
            keys.insert(crewMember(found->second).contactIdentifier.value_or(""));
        }
    }
    keys.erase("");
    return keys;
}

// Splits the crews in two: true gives the automatic ones, false the hand-picked and smart ones
// together. The sort works on the finished crew values, so each must be built before the order is
// known.
std::vector<Crew> InMemoryOrbitRepository::sortedCrews(bool automatic) const {
    std::vector<Crew> list;
    const auto lookup = crewLookup();
    for (const auto& [id, row] : crewRows_) {
        if ((row.kind == CrewKind::automatic) != automatic) continue;
        list.push_back(crewFrom(row, lookup));
    }
    std::sort(list.begin(), list.end(), PickerOrdering::crewOrder);
    return list;
}

// --- Reading ---

std::vector<Crew> InMemoryOrbitRepository::crews() {
    std::lock_guard lock(mutex_);
    return sortedCrews(false);
}

// An unknown id gives nullopt here, where the edits throw. Automatic crews can be read this way
// too, though crews() leaves them out.
std::optional<Crew> InMemoryOrbitRepository::crew(const std::string& crewID) {
    std::lock_guard lock(mutex_);
    const auto found = crewRows_.find(crewID);
    if (found == crewRows_.end()) return std::nullopt;
    return crewFrom(found->second);
}

std::vector<Crew> InMemoryOrbitRepository::searchCrews(const std::string& text) {
    std::lock_guard lock(mutex_);
    const auto query = store_text::trimSpacesAndTabs(text);
    // A blank query finds nothing rather than listing every crew. Matches keep the order of
    // sortedCrews(), only the crew's name is compared, not its members' names, and automatic crews
    // are not searched.
    if (query.empty()) return {};
    std::vector<Crew> found;
    for (auto& crew : sortedCrews(false)) {
        if (PickerOrdering::matches(query, {crew.name})) found.push_back(std::move(crew));
    }
    return found;
}

// --- Saving and editing ---

Crew InMemoryOrbitRepository::saveCrew(const std::optional<std::string>& name,
                                       const std::vector<std::string>& members) {
    std::lock_guard lock(mutex_);
    // The check for an empty list comes after the filtering, so a list made up wholly of people
    // who are not listable throws as well, and nothing is saved.
    auto refs = memberRefs(members);
    if (refs.empty()) throw OrbitError::invalidCrew(std::string(noOneToSave));
    const auto given = trimmedName(name);
    std::vector<CrewMember> named;
    // memberRefs() sets pid on each ref it makes, so it can be dereferenced here without a test.
    for (const auto& ref : refs) named.push_back(crewMember(*ref.pid));
    CrewRow row;
    row.id = newUuidString();
    row.name = given ? *given : CrewNaming::automatic(named, currentRanks());
    row.kind = CrewKind::handPicked;
    row.members = std::move(refs);
    row.created = now_();
    // Records whether the name was generated. While this is true, refreshAutoName() may replace
    // the name when the members change.
    row.nameIsAuto = !given;
    // The id is copied because the row is moved into the map on the next line. The crew returned
    // is then built from the stored row, just as a later reading would build it.
    const auto id = row.id;
    crewRows_[id] = std::move(row);
    stepAndSend(CrewChange::Kind::saved, id);
    return crewFrom(crewRows_.at(id));
}

Crew InMemoryOrbitRepository::saveSmartCrew(const std::optional<std::string>& name,
                                            const PeopleFilter& filter) {
    std::lock_guard lock(mutex_);
    // An inactive filter is refused before anything is stored. No members are saved with the crew:
    // crewFrom() runs the filter at each reading, so who belongs can change without any edit to
    // the crew or step of the revision.
    if (!filter.isActive()) throw OrbitError::invalidCrew(std::string(smartNeedsFilter));
    const auto given = trimmedName(name);
    CrewRow row;
    row.id = newUuidString();
    row.name = given ? *given : CrewNaming::smart(filter);
    row.kind = CrewKind::smart;
    row.filter = filter;
    row.created = now_();
    row.nameIsAuto = !given;
    const auto id = row.id;
    crewRows_[id] = std::move(row);
    stepAndSend(CrewChange::Kind::saved, id);
    return crewFrom(crewRows_.at(id));
}

void InMemoryOrbitRepository::renameCrew(const std::string& crewID, const std::string& to) {
    std::lock_guard lock(mutex_);
    auto& row = requireCrew(crewID);
    const auto given = trimmedName(to);
    // A blank name throws and the old name stays. To go back to a generated name, use
    // useAutoCrewName().
    if (!given) throw OrbitError::invalidCrew(std::string(needsName));
    row.name = *given;
    // Without this, the next change of members or filter would overwrite the name the user just
    // gave.
    row.nameIsAuto = false;
    stepAndSend(CrewChange::Kind::updated, crewID);
}

void InMemoryOrbitRepository::setCrewMembers(const std::string& crewID,
                                             const std::vector<std::string>& members) {
    std::lock_guard lock(mutex_);
    auto& row = requireCrew(crewID);
    if (row.kind == CrewKind::smart) throw OrbitError::invalidCrew(std::string(smartEditsFilter));
    const auto byKey = personIDsByContactKey();
    // Members whose key finds nobody now are not shown to the user as people, so their absence
    // from the new list does not mean they were removed. They are carried over at the end: with A,
    // B and a vanished C stored, setting A and D stores A, D, C, and C shows again once its key
    // finds someone.
    std::vector<MemberRef> missing;
    for (const auto& ref : row.members) {
        if (!byKey.contains(ref.cid)) missing.push_back(ref);
    }
    auto refs = memberRefs(members);
    // An empty new list is refused only when no vanished member remains to be kept; otherwise the
    // crew lives on with those alone.
    if (refs.empty() && missing.empty()) throw OrbitError::invalidCrew(std::string(noOneLeft));
    refs.insert(refs.end(), missing.begin(), missing.end());
    row.members = std::move(refs);
    // Must follow the assignment above, because the new name is made from the members in the
    // stored row.
    refreshAutoName(crewID);
    stepAndSend(CrewChange::Kind::updated, crewID);
}

void InMemoryOrbitRepository::setCrewFilter(const std::string& crewID, const PeopleFilter& filter) {
    std::lock_guard lock(mutex_);
    auto& row = requireCrew(crewID);
    // Both checks come before the assignment, so a refused call leaves the filter, the name and
    // the revision as they were.
    if (row.kind != CrewKind::smart) throw OrbitError::invalidCrew(std::string(onlySmartFilter));
    if (!filter.isActive()) throw OrbitError::invalidCrew(std::string(smartNeedsFilter));
    row.filter = filter;
    refreshAutoName(crewID);
    stepAndSend(CrewChange::Kind::updated, crewID);
}

void InMemoryOrbitRepository::deleteCrew(const std::string& crewID) {
    std::lock_guard lock(mutex_);
    requireCrew(crewID);
    crewRows_.erase(crewID);
    // Past sends outlive their crew. Their link to it is cleared so that no send row names a crew
    // that has been erased.
    for (auto& send : sendRows_) {
        if (send.crewID == crewID) send.crewID = std::nullopt;
    }
    stepAndSend(CrewChange::Kind::deleted, crewID);
}

// Setting the value the crew already has still steps the revision and sends a change. The same
// holds for the link and star setters below.
void InMemoryOrbitRepository::setShowInShareSheet(const std::string& crewID, bool show) {
    std::lock_guard lock(mutex_);
    requireCrew(crewID).show = show;
    stepAndSend(CrewChange::Kind::updated, crewID);
}

void InMemoryOrbitRepository::setWhatsAppLink(const std::string& crewID,
                                              const std::optional<std::string>& link) {
    std::lock_guard lock(mutex_);
    requireCrew(crewID).whatsApp = link;
    stepAndSend(CrewChange::Kind::updated, crewID);
}

void InMemoryOrbitRepository::setCrewStarred(const std::string& crewID, bool starred) {
    std::lock_guard lock(mutex_);
    requireCrew(crewID).starred = starred;
    stepAndSend(CrewChange::Kind::updated, crewID);
}

Crew InMemoryOrbitRepository::keepAsCrew(const std::string& crewID, const std::optional<std::string>& name) {
    std::lock_guard lock(mutex_);
    auto& row = requireCrew(crewID);
    // Only an automatic crew is converted. For the other kinds the name argument is ignored, no
    // change is sent and the crew comes back as it stands. The new kind moves the crew from
    // recentSends() to crews().
    if (row.kind == CrewKind::automatic) {
        row.kind = CrewKind::handPicked;
        row.show = true;
        // Without a usable name the generated one stays and nameIsAuto is left as it was, so the
        // name can go on following the members.
        if (auto given = trimmedName(name)) {
            row.name = *given;
            row.nameIsAuto = false;
        }
        stepAndSend(CrewChange::Kind::saved, crewID);
    }
    return crewFrom(row);
}

void InMemoryOrbitRepository::useAutoCrewName(const std::string& crewID) {
    std::lock_guard lock(mutex_);
    // The flag must be set first, since refreshAutoName() passes over crews whose name is not
    // automatic.
    requireCrew(crewID).nameIsAuto = true;
    refreshAutoName(crewID);
    stepAndSend(CrewChange::Kind::updated, crewID);
}

// --- Sends, drift and the feed ---

std::vector<Crew> InMemoryOrbitRepository::recentSends() {
    std::lock_guard lock(mutex_);
    // The window is closed at its old end: a send exactly recentSendSeconds ago still counts, and
    // only an earlier one drops out. An automatic crew without a send time is left out.
    const auto cutoff = now_().adding(-recentSendSeconds);
    std::vector<Crew> list;
    const auto lookup = crewLookup();
    for (const auto& [id, row] : crewRows_) {
        if (row.kind != CrewKind::automatic || !row.lastSent || *row.lastSent < cutoff) continue;
        list.push_back(crewFrom(row, lookup));
    }
    std::sort(list.begin(), list.end(), PickerOrdering::crewOrder);
    return list;
}

// Both forms of recordSend() take the lock and leave the work to recordSendBody(), which expects
// it to be held. This form passes an empty address map, so its send row stores no addresses.
Send InMemoryOrbitRepository::recordSend(const std::vector<std::string>& recipients, PayloadKind payloadKind,
                                         const std::optional<std::string>& crewID,
                                         const std::optional<std::string>& link) {
    std::lock_guard lock(mutex_);
    return recordSendBody(recipients, {}, payloadKind, crewID, link);
}

Send InMemoryOrbitRepository::recordSend(const std::vector<std::string>& recipients,
                                         const std::map<std::string, std::string>& addresses,
                                         PayloadKind payloadKind, const std::optional<std::string>& crewID,
                                         const std::optional<std::string>& link) {
    std::lock_guard lock(mutex_);
    return recordSendBody(recipients, addresses, payloadKind, crewID, link);
}

// Settles the recipients, then the crew, then writes the send. The crew is the one named by the
// caller if its members are exactly the recipients, else an existing crew that matches, else a new
// automatic one. Nothing is written before the check for an empty list, so a refused send leaves
// no trace.
Send InMemoryOrbitRepository::recordSendBody(const std::vector<std::string>& recipients,
                                             const std::map<std::string, std::string>& addresses,
                                             PayloadKind payloadKind,
                                             const std::optional<std::string>& crewID,
                                             const std::optional<std::string>& link) {
    std::vector<std::string> kept;
    std::set<std::string> seen;
    for (const auto& id : recipients) {
        // The test is for a card, not for isListable(), so a send may include people a crew would
        // not list. Repeats and unknown ids drop out and the order stays: a, a, x with no card for
        // x keeps just a.
        if (cards_.contains(id) && seen.insert(id).second) kept.push_back(id);
    }
    if (kept.empty()) throw OrbitError::invalidCrew(std::string(noRecipients));
    // keys runs parallel to kept, so the same position names the same person in both; the loops
    // below rely on it. keySet holds the same keys without order, for comparing with a crew's
    // members.
    std::vector<std::string> keys;
    for (const auto& id : kept) keys.push_back(contactIdentifierBody(id));
    const std::set<std::string> keySet(keys.begin(), keys.end());

    const auto lookup = crewLookup();
    CrewRow* used = nullptr;
    // Naming a crew is only a proposal. If the crew has A, B and C but the send goes to A and B,
    // it is not counted against that crew. An unknown id is no error either; both cases fall
    // through to the search below. A smart crew can be used only when named here, as the search
    // skips that kind.
    if (crewID) {
        if (auto given = crewRows_.find(*crewID);
            given != crewRows_.end() && crewMemberKeys(given->second, lookup) == keySet) {
            used = &given->second;
        }
    }
    if (!used) {
        std::vector<CrewRow*> matching;
        for (auto& [id, row] : crewRows_) {
            if (row.kind != CrewKind::smart && crewMemberKeys(row, lookup) == keySet)
                matching.push_back(&row);
        }
        // Several crews can have the same members. A hand-picked one made today is chosen over an
        // automatic one made last month, because kind is compared before age.
        if (!matching.empty()) used = *std::min_element(matching.begin(), matching.end(), autoCrewOrder);
    }
    // The clock is read once, so a new crew's creation time, the crew's last send and the send row
    // all carry the same moment.
    const auto at = now_();
    // Must be noted before used is pointed at the new row. It later picks between a saved and an
    // updated change and goes back to the caller.
    const bool createdAuto = used == nullptr;
    if (createdAuto) {
        CrewRow row;
        row.id = newUuidString();
        std::vector<CrewMember> named;
        for (const auto& id : kept) {
            if (isListable(id)) named.push_back(crewMember(id));
        }
        row.name = CrewNaming::automatic(named, lookup.ranks);
        row.kind = CrewKind::automatic;
        for (std::size_t position = 0; position < kept.size(); ++position) {
            row.members.push_back({kept[position], keys[position]});
        }
        row.show = false;
        row.created = at;
        row.nameIsAuto = true;
        const auto id = row.id;
        // The assignment yields the row inside the map, so used points at stored data and not at
        // the local row, which is gone after this block.
        used = &(crewRows_[id] = std::move(row));
    }
    used->lastSent = at;

    SendRow send;
    send.id = newUuidString();
    send.crewID = used->id;
    send.at = at;
    send.kind = payloadKind;
    send.recipients = keys;
    // Only the key derived from the link goes into the row, not the link's own text.
    if (link) send.linkKey = PickerOrdering::linkKey(Url::parse(*link));
    // The caller gives addresses by person id, but they are stored by contact key, like the
    // recipients. A person without an address, or with one that cannot be normalized, is skipped
    // here and still counts as a recipient.
    for (std::size_t position = 0; position < kept.size(); ++position) {
        const auto given = addresses.find(kept[position]);
        if (given == addresses.end()) continue;
        if (auto normal = store_text::normalizedAddress(given->second))
            send.addresses[keys[position]] = *normal;
    }
    // Built before the row is moved into sendRows_, because it needs the row's id.
    const Send result{send.id,    used->id, at, payloadKind, static_cast<std::int64_t>(kept.size()),
                      createdAuto};
    sendRows_.push_back(std::move(send));
    stepAndSend(createdAuto ? CrewChange::Kind::saved : CrewChange::Kind::updated, used->id);
    return result;
}

std::optional<CrewDrift> InMemoryOrbitRepository::crewDrift(const std::string& crewID) {
    std::lock_guard lock(mutex_);
    const auto& row = requireCrew(crewID);
    // Sends are appended as they are recorded, so the first match from the back is the latest. A
    // crew with no send on record gives nullopt, while an unknown crew has already thrown.
    const auto last = std::find_if(sendRows_.rbegin(), sendRows_.rend(),
                                   [&crewID](const SendRow& send) { return send.crewID == crewID; });
    if (last == sendRows_.rend()) return std::nullopt;
    const auto lookup = crewLookup();
    const auto crew = crewFrom(row, lookup);
    const std::set<std::string> sentKeys(last->recipients.begin(), last->recipients.end());
    std::set<std::string> memberKeys;
    for (const auto& member : crew.members) {
        if (member.contactIdentifier) memberKeys.insert(*member.contactIdentifier);
    }
    CrewDrift drift;
    drift.lastSentAt = last->at;
    // Compares by contact key in both directions. If the last send went to A and B and the crew is
    // now B and C, then added is C, removed is A and lastSentIDs is A and B.
    for (const auto& member : crew.members) {
        if (sentKeys.empty() || !sentKeys.contains(member.contactIdentifier.value_or("")))
            drift.added.push_back(member);
    }
    for (const auto& key : last->recipients) {
        const auto found = lookup.byKey.find(key);
        // Recipients who can no longer be found or listed appear neither as removed nor in
        // lastSentIDs, which can therefore be shorter than the recipients of the send.
        if (found == lookup.byKey.end() || !isListable(found->second)) continue;
        auto member = crewMember(found->second);
        if (memberKeys.empty() || !memberKeys.contains(member.contactIdentifier.value_or(""))) {
            drift.removed.push_back(member);
        }
        drift.lastSentIDs.push_back(member.personID);
    }
    return drift;
}

std::int64_t InMemoryOrbitRepository::crewsRevision() {
    std::lock_guard lock(mutex_);
    return crewRev_;
}

std::shared_ptr<CrewChangeStream> InMemoryOrbitRepository::crewChanges() {
    return broadcaster_.stream();
}

}  // namespace plimsy
