// The share picker's rows, the address each person is texted at, and the picker's two saved
// settings.
#include <algorithm>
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

std::vector<Placement> InMemoryOrbitRepository::placementsInTypeOrder(const std::string& personID) const {
    std::vector<Placement> placements;
    for (const auto layer : allLayers) {
        if (auto placement = storedPlacement(personID, layer)) placements.push_back(std::move(*placement));
    }
    return placements;
}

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

PickerRow InMemoryOrbitRepository::basePickerRow(const std::string& personID) const {
    const auto& card = cards_.at(personID);
    const auto key = contactIdentifierBody(personID);
    const auto recentCut = now_().adding(-ninetyDaySeconds);
    std::optional<Date> sendDate;
    std::int64_t recent = 0;
    for (const auto& send : sendRows_) {
        if (std::find(send.recipients.begin(), send.recipients.end(), key) == send.recipients.end()) continue;
        if (!sendDate || *sendDate < send.at) sendDate = send.at;
        if (send.at >= recentCut) ++recent;
    }
    std::optional<Date> signalDate;
    if (auto totals = signalTotals(personID); totals && totals->lastAt) signalDate = totals->lastAt->date();

    PickerRow row;
    row.id = personID;
    row.displayName = card.displayName;
    row.givenName = crewMember(personID).givenName;
    row.hasPhoto = card.hasPhoto;
    row.placements = placementsInTypeOrder(personID);
    row.lastTouch = sendDate && (!signalDate || *sendDate > *signalDate) ? sendDate : signalDate;
    std::optional<std::int64_t> macCount;
    if (seed_) {
        if (auto mac = seed_->mac.find(personID); mac != seed_->mac.end()) {
            if (mac->second.msgs90d) {
                macCount = *mac->second.msgs90d;
            } else if (mac->second.msgs > 0) {
                macCount = mac->second.msgs;
            }
        }
    }
    if (macCount) {
        row.messages90d = recent + *macCount;
    } else if (recent > 0) {
        row.messages90d = recent;
    }
    return row;
}

std::optional<PickerRow> InMemoryOrbitRepository::pickerRow(const std::string& personID, const PeopleFilter& filter,
                                                             const std::string& text) const {
    const auto found = cards_.find(personID);
    if (found == cards_.end()) return std::nullopt;
    const auto& card = found->second;
    // The filter only reads placements, so it may go before the search without changing who
    // is kept.
    if (!filter.admits(placementsInTypeOrder(personID))) return std::nullopt;
    std::optional<std::string> contextHit;
    if (!text.empty()) {
        const auto hidden = hiddenLines(personID);
        const std::vector<std::string> fields{card.displayName, card.moreContext.givenName.value_or(""),
                                              card.moreContext.familyName.value_or(""),
                                              hidden.contains("company") ? "" : card.organization.value_or("")};
        if (!PickerOrdering::matches(text, fields)) {
            std::optional<std::string> line;
            if (auto context = contextState_.find(personID); context != contextState_.end()) line = context->second.text;
            contextHit = ContextLine::snippet(text, line, snippetRadius);
            if (!contextHit) return std::nullopt;
        }
    }
    auto row = basePickerRow(personID);
    row.contextHit = std::move(contextHit);
    return row;
}

std::vector<PickerRow> InMemoryOrbitRepository::candidateRows(const PeopleFilter& filter, const std::string& text) const {
    std::vector<PickerRow> rows;
    for (const auto& id : order_) {
        if (!isListable(id)) continue;
        if (auto row = pickerRow(id, filter, text)) rows.push_back(std::move(*row));
    }
    return rows;
}

std::vector<PickerRow> InMemoryOrbitRepository::pickerRows(const PickerQuery& query) {
    std::lock_guard lock(mutex_);
    const auto text = store_text::trimSpacesAndTabs(query.text);
    auto rows = candidateRows(query.filter, text);
    const auto ranks = currentRanks();
    std::stable_sort(rows.begin(), rows.end(),
                     [&ranks](const PickerRow& a, const PickerRow& b) { return PickerOrdering::closest(a, b, ranks); });
    switch (query.tab) {
    case PickerTab::closest:
        return rows;
    case PickerTab::frequent:
        return PickerOrdering::frequent(rows, ranks);
    case PickerTab::suggested:
        break;
    }
    const auto owners = personIDsByContactKey();
    std::vector<std::string> linkPeople;
    if (query.item && query.item->link) {
        if (auto key = PickerOrdering::linkKey(Url::parse(*query.item->link))) {
            const auto send = std::find_if(sendRows_.rbegin(), sendRows_.rend(),
                                           [&key](const SendRow& row) { return row.linkKey == key; });
            if (send != sendRows_.rend()) {
                for (const auto& recipient : send->recipients) {
                    if (auto owner = owners.find(recipient); owner != owners.end()) linkPeople.push_back(owner->second);
                }
            }
        }
    }
    const auto cutoff = now_().adding(-recentSendSeconds);
    std::map<std::string, std::int64_t> month;
    for (const auto& send : sendRows_) {
        if (send.at < cutoff) continue;
        for (const auto& recipient : send.recipients) {
            if (auto owner = owners.find(recipient); owner != owners.end()) ++month[owner->second];
        }
    }
    if (seed_) {
        for (const auto& [id, mac] : seed_->mac) {
            if (!mac.lastAt || mac.lastAt->date() < cutoff) continue;
            month[id] += mac.msgs90d ? *mac.msgs90d : mac.msgs;
        }
    }
    return PickerOrdering::suggested(rows, linkPeople, {}, month, ranks);
}

// --- Message addresses ---

std::optional<HeadStartBundle::Row> InMemoryOrbitRepository::baseRow(const std::string& address) const {
    if (!macBase_) return std::nullopt;
    const auto normal = HandleKey::contactNormalize(address);
    if (!normal) return std::nullopt;
    const auto found = macBase_->rows.find(HandleKey::key(macBase_->salt, *normal));
    if (found == macBase_->rows.end()) return std::nullopt;
    return found->second;
}

std::optional<AddressChoice> InMemoryOrbitRepository::chooseForRow(const std::string& personID,
                                                                   const std::vector<ReachHandle>& handles) const {
    const auto key = contactIdentifierBody(personID);
    const SendRow* lastRow = nullptr;
    for (auto send = sendRows_.rbegin(); send != sendRows_.rend(); ++send) {
        if (send->addresses.contains(key)) {
            lastRow = &*send;
            break;
        }
    }
    const std::optional<std::string> lastAddress =
        lastRow ? std::optional<std::string>(lastRow->addresses.at(key)) : std::nullopt;
    static const std::map<std::string, DayNumber> noDays;
    const auto macDaysFound = macLastByNumber_.find(personID);
    const auto& macDays = macDaysFound == macLastByNumber_.end() ? noDays : macDaysFound->second;

    // Each handle's base row, looked up once.
    std::map<std::string, std::optional<HeadStartBundle::Row>> rows;
    const auto rowOf = [&](const ReachHandle& handle) -> const std::optional<HeadStartBundle::Row>& {
        auto found = rows.find(handle.value);
        if (found == rows.end()) found = rows.emplace(handle.value, baseRow(handle.value)).first;
        return found->second;
    };
    const auto lastSent = [&](const ReachHandle& handle) {
        return lastAddress && store_text::normalizedAddress(handle.value) == lastAddress;
    };
    MessageAddress::Evidence evidence;
    evidence.lastSent = lastSent;
    evidence.sentAt = [&](const ReachHandle& handle) -> std::optional<Date> {
        if (lastSent(handle)) return lastRow->at;
        return std::nullopt;
    };
    evidence.macLastDay = [&](const ReachHandle& handle) -> std::optional<DayNumber> {
        if (auto normal = store_text::normalizedAddress(handle.value)) {
            if (auto day = macDays.find(*normal); day != macDays.end()) return day->second;
        }
        const auto& row = rowOf(handle);
        if (!row || row->msgs <= 0) return std::nullopt;
        if (row->last_msg_at) {
            if (auto day = DayNumber::fromIso(*row->last_msg_at)) return day;
        }
        if (row->last_at) return DayNumber::fromIso(*row->last_at);
        return std::nullopt;
    };
    evidence.macCount = [&](const ReachHandle& handle) -> std::optional<std::int64_t> {
        const auto& row = rowOf(handle);
        if (!row) return std::nullopt;
        return row->msgs_90d > 0 ? row->msgs_90d : row->msgs;
    };
    evidence.sentWasPicked = [](const ReachHandle&) { return true; };
    evidence.macTwoWay = [&](const ReachHandle& handle) {
        const auto& row = rowOf(handle);
        return !row || row->msgs_me < row->msgs;
    };
    return MessageAddress::choose(handles, evidence);
}

std::map<std::string, AddressChoice> InMemoryOrbitRepository::addressChoices(const std::vector<std::string>& personIDs) {
    std::lock_guard lock(mutex_);
    std::map<std::string, AddressChoice> choices;
    for (const auto& id : personIDs) {
        if (!cards_.contains(id)) continue;
        const auto reach = reachBody(id);
        auto handles = reach.phones;
        handles.insert(handles.end(), reach.emails.begin(), reach.emails.end());
        if (auto choice = chooseForRow(id, handles)) choices[id] = std::move(*choice);
    }
    return choices;
}

std::map<std::string, std::string> InMemoryOrbitRepository::messageAddresses(const std::vector<std::string>& personIDs) {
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

void InMemoryOrbitRepository::setStarredTab(std::optional<PickerTab> tab) {
    std::lock_guard lock(mutex_);
    star_ = tab;
}

}  // namespace plimsy
