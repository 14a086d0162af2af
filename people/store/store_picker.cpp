// The share picker's rows, the address each person is texted at, and the picker's two saved
// settings.
#include <algorithm>
#include <limits>
#include <unordered_map>

#include "people/crews/picker_ordering.h"
#include "people/handles/handle_key.h"
#include "people/handoff/url.h"
#include "people/model/context_line.h"
#include "people/store/in_memory_orbit_repository.h"
#include "people/store/signal_merge.h"
#include "people/store/store_text.h"

namespace plimsy {

namespace {
constexpr std::size_t snippetRadius = 28;
}  // namespace

// The order is that of allLayers, whatever the order of the row keys, and a layer without a
// placement is left out.
std::vector<Placement> InMemoryOrbitRepository::placementsInTypeOrder(const std::string& personID) const {
    std::vector<Placement> placements;
    for (const auto layer : allLayers) {
        if (auto placement = storedPlacement(personID, layer)) placements.push_back(std::move(*placement));
    }
    return placements;
}

// Either side may be missing for a person; mergeSignalTotals gets both as they are and settles the
// result. Without a seed there are no totals.
std::optional<SignalTotals> InMemoryOrbitRepository::signalTotals(const std::string& personID) const {
    if (!seed_) return std::nullopt;
    std::optional<SignalTotals> phone;
    std::optional<SignalTotals> mac;
    if (auto found = seed_->signals.find(personID); found != seed_->signals.end()) phone = found->second;
    if (auto found = seed_->mac.find(personID); found != seed_->mac.end()) mac = found->second;
    return SignalMerge::mergeSignalTotals(phone, mac);
}

std::set<std::string> InMemoryOrbitRepository::hiddenLines(const std::string& personID) const {
    const auto found = introA_.lines.find(personID);
    if (found == introA_.lines.end()) return {};
    return found->second.hidden;
}

// Gathers sends and placements once per query, so that each row needs only lookups and not another
// pass over every send. The quick filter is not set here; candidateRows adds it. The caller holds
// mutex_.
InMemoryOrbitRepository::PickerFacts InMemoryOrbitRepository::pickerFacts() const {
    PickerFacts facts;
    const auto recentCut = now_().adding(-ninetyDaySeconds);
    for (const auto& send : sendRows_) {
        // A key named twice in one send counts once, as a send that holds it.
        const std::set<std::string> keys(send.recipients.begin(), send.recipients.end());
        for (const auto& key : keys) {
            auto& sends = facts.sendsByKey[key];
            // Compares dates instead of trusting the order of sendRows_, so the latest send is
            // found in any order.
            if (!sends.latest || *sends.latest < send.at) sends.latest = send.at;
            if (send.at >= recentCut) ++sends.recent;
        }
    }
    facts.placements = placementsByPerson(rows_);
    for (auto& [id, placements] : facts.placements) {
        // basePickerRow copies these lists as they are, so the layer order of a row's placements
        // is decided here.
        std::stable_sort(placements.begin(), placements.end(),
                         [](const Placement& a, const Placement& b) { return a.layer() < b.layer(); });
    }
    return facts;
}

// The person must have a card, because cards_.at throws otherwise. pickerRow checks that before it
// calls.
PickerRow InMemoryOrbitRepository::basePickerRow(const std::string& personID,
                                                 const PickerFacts& facts) const {
    const auto& card = cards_.at(personID);
    std::optional<Date> sendDate;
    std::int64_t recent = 0;
    // Sends name people by contact key, not by person id, so the id has to be translated before
    // the lookup.
    if (auto sends = facts.sendsByKey.find(contactIdentifierBody(personID));
        sends != facts.sendsByKey.end()) {
        sendDate = sends->second.latest;
        recent = sends->second.recent;
    }
    std::optional<Date> signalDate;
    if (auto totals = signalTotals(personID); totals && totals->lastAt) signalDate = totals->lastAt->date();

    PickerRow row;
    row.id = personID;
    row.displayName = card.displayName;
    row.givenName = memberGivenName(card);
    row.hasPhoto = card.hasPhoto;
    if (auto placed = facts.placements.find(personID); placed != facts.placements.end())
        row.placements = placed->second;
    // The later of the two dates wins, and a lone date is taken as it is. A send on 4 May beats a
    // signal of 1 May; with no send the signal date stands, and with neither the field stays
    // empty.
    row.lastTouch = sendDate && (!signalDate || *sendDate > *signalDate) ? sendDate : signalDate;
    std::optional<std::int64_t> macCount;
    if (seed_) {
        if (auto mac = seed_->mac.find(personID); mac != seed_->mac.end()) {
            // A known 90-day count is used even when it is 0: with msgs90d 0 and msgs 40 the count
            // is 0. The total serves only when there is no 90-day count, and a total of 0 counts
            // as no information.
            if (mac->second.msgs90d) {
                macCount = *mac->second.msgs90d;
            } else if (mac->second.msgs > 0) {
                macCount = mac->second.msgs;
            }
        }
    }
    // Sends and Mac messages are added, so 2 recent sends and a Mac count of 5 give 7. With no Mac
    // count and no recent send the field stays unset, not 0.
    if (macCount) {
        row.messages90d = recent + *macCount;
    } else if (recent > 0) {
        row.messages90d = recent;
    }
    return row;
}

// The tests run from a map lookup to the text search, and the row is built last, so a person who
// drops out costs little. Returns nothing when there is no card, the filter refuses or the text
// matches nowhere.
std::optional<PickerRow> InMemoryOrbitRepository::pickerRow(const std::string& personID,
                                                            const PeopleFilter& filter,
                                                            const std::string& text,
                                                            const PickerFacts& facts) const {
    const auto found = cards_.find(personID);
    if (found == cards_.end()) return std::nullopt;
    const auto& card = found->second;
    // The filter only reads placements, so it may go before the search without changing who
    // is kept.
    static const std::vector<Placement> unplaced;
    const auto placed = facts.placements.find(personID);
    if (!filter.admits(placed == facts.placements.end() ? unplaced : placed->second)) return std::nullopt;
    std::optional<std::string> contextHit;
    if (!text.empty()) {
        const auto hidden = hiddenLines(personID);
        // A hidden company becomes an empty string, so a search cannot find someone by a line that
        // is hidden.
        const std::vector<std::string> fields{
            card.displayName, card.moreContext.givenName.value_or(""),
            card.moreContext.familyName.value_or(""),
            hidden.contains("company") ? "" : card.organization.value_or("")};
        std::optional<std::string> line;
        if (auto context = contextState_.find(personID); context != contextState_.end())
            line = context->second.text;
        // These views borrow from fields and line, so both must be complete before this point and
        // stay unchanged until mayMatch returns.
        std::vector<std::string_view> texts(fields.begin(), fields.end());
        // A hit may lie in the context line alone. Without this the quick filter could drop a
        // person whom the snippet search below would find.
        if (line) texts.push_back(*line);
        if (!facts.quick.mayMatch(texts)) return std::nullopt;
        // The context line is searched only when the fields do not match, so a row found by name
        // has no contextHit.
        if (!PickerOrdering::matches(text, fields)) {
            contextHit = ContextLine::snippet(text, line, snippetRadius);
            if (!contextHit) return std::nullopt;
        }
    }
    auto row = basePickerRow(personID, facts);
    row.contextHit = std::move(contextHit);
    return row;
}

// Rows come out in the order of order_, which is what lets sortClosest take its short way. The
// caller holds mutex_.
std::vector<PickerRow> InMemoryOrbitRepository::candidateRows(const PeopleFilter& filter,
                                                              const std::string& text) const {
    auto facts = pickerFacts();
    // Built once from the same text the rows are searched with. It must be set before the loop,
    // since pickerRow asks it about each person when there is a text.
    facts.quick = store_text::QuickFilter(text);
    std::vector<PickerRow> rows;
    for (const auto& id : order_) {
        if (!isListable(id)) continue;
        if (auto row = pickerRow(id, filter, text, facts)) rows.push_back(std::move(*row));
    }
    return rows;
}

void InMemoryOrbitRepository::sortClosest(std::vector<PickerRow>& rows,
                                          const std::map<std::string, std::int64_t>& ranks) {
    // The closest order compares the best Ring, then the last touch, then the rank, and the
    // name only between equal ranks. Rows made from the queue come in rising rank, each rank
    // once, so a stable sort on the first two keys alone gives the same order without a rank
    // lookup per comparison. Any other input takes the full comparison.
    bool risingRanks = true;
    // Starting at 0 means a rank of 0 or less also leads to the full comparison. Ranks 2, 5, 9
    // pass; 2, 5, 5 stop at the third row.
    std::int64_t previous = 0;
    for (const auto& row : rows) {
        const auto rank = ranks.find(row.id);
        if (rank == ranks.end() || rank->second <= previous) {
            risingRanks = false;
            break;
        }
        previous = rank->second;
    }
    if (!risingRanks) {
        std::stable_sort(rows.begin(), rows.end(), [&ranks](const PickerRow& a, const PickerRow& b) {
            return PickerOrdering::closest(a, b, ranks);
        });
        return;
    }
    struct Key {
        int ring;  // INT_MAX when unplaced
        std::optional<Date> lastTouch;
        // The row's place before sorting. Only these small keys move during the sort, and each row
        // is moved once at the end.
        std::size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(rows.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // The largest int puts a person without placements after every ring. With several
        // placements the smallest ring counts.
        int ring = std::numeric_limits<int>::max();
        for (const auto& placement : rows[index].placements)
            ring = std::min(ring, static_cast<int>(placement.ring()));
        keys.push_back({ring, rows[index].lastTouch, index});
    }
    // Within a ring the later touch comes first and a missing one last. With A at ring 1 and no
    // touch, B at ring 1 touched yesterday and C at ring 2, the order is B, A, C. Equal keys must
    // return false, so that the stable sort leaves them in rank order.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.ring != b.ring) return a.ring < b.ring;
        if (a.lastTouch != b.lastTouch)
            return a.lastTouch.has_value() && (!b.lastTouch || *a.lastTouch > *b.lastTouch);
        return false;
    });
    std::vector<PickerRow> sorted;
    sorted.reserve(rows.size());
    // Each index occurs once in keys, so no row is moved from twice.
    for (const auto& key : keys) sorted.push_back(std::move(rows[key.index]));
    rows = std::move(sorted);
}

// Every tab starts from the closest order: that tab returns it directly, and the other two hand it
// to their own ordering. The work for suggestions below is done only for the suggested tab.
std::vector<PickerRow> InMemoryOrbitRepository::pickerRows(const PickerQuery& query) {
    std::lock_guard lock(mutex_);
    const auto text = store_text::trimSpacesAndTabs(query.text);
    auto rows = candidateRows(query.filter, text);
    const auto ranks = currentRanks();
    sortClosest(rows, ranks);
    switch (query.tab) {
        case PickerTab::closest:
            return rows;
        case PickerTab::frequent:
            return PickerOrdering::frequent(rows, ranks);
        case PickerTab::suggested:
            break;
    }
    // Turns the contact keys stored in sends back into person ids. A key that no longer has an
    // owner is passed over in both loops below.
    const auto owners = personIDsByContactKey();
    std::vector<std::string> linkPeople;
    if (query.item && query.item->link) {
        if (auto key = PickerOrdering::linkKey(Url::parse(*query.item->link))) {
            // Searches from the back, so the send added last with this link supplies the people.
            // An item without a link, or a link that gives no key, leaves linkPeople empty.
            const auto send = std::find_if(sendRows_.rbegin(), sendRows_.rend(),
                                           [&key](const SendRow& row) { return row.linkKey == key; });
            if (send != sendRows_.rend()) {
                for (const auto& recipient : send->recipients) {
                    if (auto owner = owners.find(recipient); owner != owners.end())
                        linkPeople.push_back(owner->second);
                }
            }
        }
    }
    const auto cutoff = now_().adding(-recentSendSeconds);
    // Activity per person since the cutoff, from sends and Mac messages together. Two sends to
    // someone with a msgs90d of 12 make 14.
    std::map<std::string, std::int64_t> month;
    for (const auto& send : sendRows_) {
        if (send.at < cutoff) continue;
        for (const auto& recipient : send.recipients) {
            if (auto owner = owners.find(recipient); owner != owners.end()) ++month[owner->second];
        }
    }
    if (seed_) {
        for (const auto& [id, mac] : seed_->mac) {
            // A person whose last Mac activity is unknown or before the cutoff adds nothing,
            // however large the count.
            if (!mac.lastAt || mac.lastAt->date() < cutoff) continue;
            month[id] += mac.msgs90d ? *mac.msgs90d : mac.msgs;
        }
    }
    return PickerOrdering::suggested(rows, linkPeople, {}, month, ranks);
}

// --- Message addresses ---

std::optional<HeadStartBundle::Row> InMemoryOrbitRepository::baseRow(const std::string& address) const {
    if (!macBase_) return std::nullopt;
    // The address must be in normal form before the key is made, or two spellings of one number
    // would give different keys. An address that cannot be normalized has no row.
    const auto normal = HandleKey::contactNormalize(address);
    if (!normal) return std::nullopt;
    // Rows are found by a key made with the base's own salt, so another salt would miss them all.
    const auto found = macBase_->rows.find(HandleKey::key(macBase_->salt, *normal));
    if (found == macBase_->rows.end()) return std::nullopt;
    return found->second;
}

// Collects what is known about each handle and leaves the decision to MessageAddress::choose. The
// evidence functions capture locals by reference, so they may be used only during this call. The
// caller holds mutex_.
std::optional<AddressChoice> InMemoryOrbitRepository::chooseForRow(
    const std::string& personID, const std::vector<ReachHandle>& handles) const {
    const auto key = contactIdentifierBody(personID);
    const SendRow* lastRow = nullptr;
    // Going backwards finds the send added last that recorded an address for this person; sends
    // without one are passed over. The pointer stays valid because sendRows_ does not change
    // during the call.
    for (auto send = sendRows_.rbegin(); send != sendRows_.rend(); ++send) {
        if (send->addresses.contains(key)) {
            lastRow = &*send;
            break;
        }
    }
    const std::optional<std::string> lastAddress =
        lastRow ? std::optional<std::string>(lastRow->addresses.at(key)) : std::nullopt;
    // An empty map that outlives the call, so that macDays can refer to it when the person has no
    // entry.
    static const std::map<std::string, DayNumber> noDays;
    const auto macDaysFound = macLastByNumber_.find(personID);
    const auto& macDays = macDaysFound == macLastByNumber_.end() ? noDays : macDaysFound->second;

    // Each handle's base row, looked up once.
    std::map<std::string, std::optional<HeadStartBundle::Row>> rows;
    // A missing row is remembered too, so an address unknown to the base is also looked up once.
    // The returned reference stays valid because std::map does not move its elements on insert.
    const auto rowOf = [&](const ReachHandle& handle) -> const std::optional<HeadStartBundle::Row>& {
        auto found = rows.find(handle.value);
        if (found == rows.end()) found = rows.emplace(handle.value, baseRow(handle.value)).first;
        return found->second;
    };
    const auto lastSent = [&](const ReachHandle& handle) {
        // The test for lastAddress has to come first: two empty optionals compare equal, so a
        // handle that cannot be normalized would otherwise count as the last one sent to.
        return lastAddress && store_text::normalizedAddress(handle.value) == lastAddress;
    };
    MessageAddress::Evidence evidence;
    evidence.lastSent = lastSent;
    evidence.sentAt = [&](const ReachHandle& handle) -> std::optional<Date> {
        // lastRow cannot be null here, since lastAddress is set only when a row was found.
        if (lastSent(handle)) return lastRow->at;
        return std::nullopt;
    };
    evidence.macLastDay = [&](const ReachHandle& handle) -> std::optional<DayNumber> {
        // The day recorded for this very number comes first, and the base row is asked only when
        // there is none.
        if (auto normal = store_text::normalizedAddress(handle.value)) {
            if (auto day = macDays.find(*normal); day != macDays.end()) return day->second;
        }
        const auto& row = rowOf(handle);
        // Without messages the row says nothing about texting, so its dates are not used.
        if (!row || row->msgs <= 0) return std::nullopt;
        if (row->last_msg_at) {
            // A last_msg_at that cannot be read as a day falls through to last_at.
            if (auto day = DayNumber::fromIso(*row->last_msg_at)) return day;
        }
        if (row->last_at) return DayNumber::fromIso(*row->last_at);
        return std::nullopt;
    };
    evidence.macCount = [&](const ReachHandle& handle) -> std::optional<std::int64_t> {
        const auto& row = rowOf(handle);
        if (!row) return std::nullopt;
        // A quiet 90 days falls back to the total: msgs_90d 0 with msgs 12 gives 12.
        return row->msgs_90d > 0 ? row->msgs_90d : row->msgs;
    };
    evidence.sentWasPicked = [](const ReachHandle&) { return true; };
    evidence.macTwoWay = [&](const ReachHandle& handle) {
        const auto& row = rowOf(handle);
        // An address without a row gets the benefit of the doubt. With a row, msgs_me must be
        // below msgs: 4 of 5 is two-way, 5 of 5 is not.
        return !row || row->msgs_me < row->msgs;
    };
    return MessageAddress::choose(handles, evidence);
}

// People without a card, and those for whom no address is chosen, are missing from the result, so
// callers must not expect an entry for each id. An id given twice ends as one entry.
std::map<std::string, AddressChoice> InMemoryOrbitRepository::addressChoices(
    const std::vector<std::string>& personIDs) {
    std::lock_guard lock(mutex_);
    std::map<std::string, AddressChoice> choices;
    for (const auto& id : personIDs) {
        if (!cards_.contains(id)) continue;
        const auto reach = reachBody(id);
        // A copy with the emails added after the phones, so choose sees all phones first.
        auto handles = reach.phones;
        handles.insert(handles.end(), reach.emails.begin(), reach.emails.end());
        if (auto choice = chooseForRow(id, handles)) choices[id] = std::move(*choice);
    }
    return choices;
}

// Takes no lock of its own because addressChoices does, and locking here as well would lock mutex_
// twice on one thread. The addresses can be moved out since the map of choices is a temporary that
// ends with the loop.
std::map<std::string, std::string> InMemoryOrbitRepository::messageAddresses(
    const std::vector<std::string>& personIDs) {
    std::map<std::string, std::string> addresses;
    for (auto& [id, choice] : addressChoices(personIDs)) addresses[id] = std::move(choice.address);
    return addresses;
}

// --- Share settings ---

PeopleFilter InMemoryOrbitRepository::defaultShareFilter() {
    std::lock_guard lock(mutex_);
    return shareFilter_;
}

void InMemoryOrbitRepository::setDefaultShareFilter(const PeopleFilter& filter) {
    std::lock_guard lock(mutex_);
    shareFilter_ = filter;
}

std::optional<PickerTab> InMemoryOrbitRepository::starredTab() {
    std::lock_guard lock(mutex_);
    return star_;
}

// Passing no tab clears the star.
void InMemoryOrbitRepository::setStarredTab(std::optional<PickerTab> tab) {
    std::lock_guard lock(mutex_);
    star_ = tab;
}

}  // namespace plimsy
