#include "signals/cards/mac_people_fixture.h"

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "people/base/json_coding.h"
#include "people/handles/handle_key.h"
#include "signals/reading/apple_time.h"

namespace plimsy {

namespace mac_people_fixture_detail {

using json::Json;
using json::JsonError;

constexpr double kDaySeconds = 86'400.0;

std::vector<std::string> textList(const Json& object, const char* key, bool required) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        if (required) throw JsonError(std::string("json: missing ") + key);
        return {};
    }
    if (!found->is_array()) throw JsonError(std::string("json: bad value for ") + key);
    std::vector<std::string> out;
    for (const auto& item : *found) {
        if (!item.is_string()) throw JsonError(std::string("json: bad value for ") + key);
        out.push_back(item.get<std::string>());
    }
    return out;
}

std::optional<Bytes> photoOf(const Json& object, const char* key) {
    const auto text = json::getOptional<std::string>(object, key);
    if (!text) return std::nullopt;
    Bytes bytes;
    if (!base64Decode(*text, bytes)) throw JsonError(std::string("json: bad value for ") + key);
    return bytes;
}

template <typename T, typename FromRaw>
T rawCase(const std::string& text, const char* key, FromRaw fromRaw) {
    const auto value = fromRaw(text);
    if (!value) throw JsonError(std::string("json: bad value for ") + key);
    return *value;
}

template <typename Item, typename Decode>
std::vector<Item> objectList(const Json& object, const char* key, bool required, Decode decode) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        if (required) throw JsonError(std::string("json: missing ") + key);
        return {};
    }
    if (!found->is_array()) throw JsonError(std::string("json: bad value for ") + key);
    std::vector<Item> out;
    for (const auto& item : *found) {
        if (!item.is_object()) throw JsonError(std::string("json: bad value for ") + key);
        out.push_back(decode(item));
    }
    return out;
}

MacPeopleFixture::Card cardFrom(const Json& j) {
    MacPeopleFixture::Card card;
    card.first = json::getRequired<std::string>(j, "first");
    card.last = json::getRequired<std::string>(j, "last");
    card.company = json::getOptional<std::string>(j, "company");
    card.city = json::getOptional<std::string>(j, "city");
    card.handles = textList(j, "handles", true);
    card.photo = photoOf(j, "photo");
    card.addedDaysAgo = json::getOptional<std::int64_t>(j, "addedDaysAgo");
    return card;
}

MacPeopleFixture::Placed placedFrom(const Json& j) {
    MacPeopleFixture::Placed placed;
    placed.handles = textList(j, "handles", true);
    placed.layer = rawCase<Layer>(json::getRequired<std::string>(j, "layer"), "layer", layerFromRaw);
    placed.ring = rawCase<Ring>(json::getRequired<std::string>(j, "ring"), "ring", ringFromRaw);
    if (const auto pull = json::getOptional<std::string>(j, "pull"))
        placed.pull = rawCase<Pull>(*pull, "pull", pullFromRaw);
    placed.firstName = json::getOptional<std::string>(j, "firstName");
    if (j.contains("tags") && !j.at("tags").is_null()) placed.tags = textList(j, "tags", true);
    placed.phoneCity = json::getOptional<std::string>(j, "phoneCity");
    placed.context = json::getOptional<std::string>(j, "context");
    placed.photo = photoOf(j, "photo");
    return placed;
}

MacPeopleFixture::Crew crewFrom(const Json& j) {
    return {json::getRequired<std::string>(j, "name"), textList(j, "handles", true),
            json::getOptional<std::int64_t>(j, "others")};
}

MacPeopleFixture::Flag flagFrom(const Json& j) {
    MacPeopleFixture::Flag flag;
    flag.handles = textList(j, "handles", true);
    flag.kind =
        rawCase<SyncFlag::Kind>(json::getRequired<std::string>(j, "kind"), "kind", syncFlagKindFromRaw);
    return flag;
}

MacPeopleFixture::Signal signalFrom(const Json& j) {
    return {json::getRequired<std::string>(j, "handle"), json::getRequired<std::int64_t>(j, "msgs90d"),
            json::getOptional<std::string>(j, "lastDay"), json::getOptional<std::int64_t>(j, "msgs"),
            json::getOptional<std::string>(j, "lastAt")};
}

MacPeopleFixture::Group groupFrom(const Json& j) {
    return {json::getOptional<std::string>(j, "name"), textList(j, "handles", true),
            json::getOptional<std::int64_t>(j, "daysAgo")};
}

std::optional<std::string> normalized(const std::string& handle) {
    return HandleKey::contactNormalize(handle);
}

// The keys of a handle list: the normalised handles keyed under the salt, no repeats, sorted.
std::vector<std::string> keysOf(const std::vector<std::string>& handles, const std::string& salt) {
    std::set<std::string> keys;
    for (const auto& handle : handles)
        if (const auto form = normalized(handle)) keys.insert(HandleKey::key(salt, *form));
    return {keys.begin(), keys.end()};
}

std::optional<Date> instantOf(const std::string& text) {
    if (text.find('.') != std::string::npos) return std::nullopt;
    return parseIso8601(text);
}

}  // namespace mac_people_fixture_detail

MacPeopleFixture MacPeopleFixture::decode(std::string_view text) {
    using namespace mac_people_fixture_detail;
    const Json j = json::decode(text);
    if (!j.is_object()) throw JsonError("json: expected an object");
    MacPeopleFixture fixture;
    fixture.salt = json::getRequired<std::string>(j, "salt");
    fixture.cards = objectList<Card>(j, "cards", true, cardFrom);
    fixture.placed = objectList<Placed>(j, "placed", true, placedFrom);
    fixture.flags = objectList<Flag>(j, "flags", true, flagFrom);
    fixture.signals = objectList<Signal>(j, "signals", true, signalFrom);
    if (j.contains("crews") && !j.at("crews").is_null())
        fixture.crews = objectList<Crew>(j, "crews", true, crewFrom);
    if (j.contains("groups") && !j.at("groups").is_null())
        fixture.groups = objectList<Group>(j, "groups", true, groupFrom);
    return fixture;
}

MacPeopleFixture MacPeopleFixture::load(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / fileName;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    return decode(text.str());
}

MacPeopleFixture::Built MacPeopleFixture::rows(Date now) const {
    using namespace mac_people_fixture_detail;
    // 1. Cards.
    std::vector<MacCard> macCards;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Card& card = cards[i];
        MacCard out;
        out.id = "0:" + std::to_string(i + 1);
        out.firstName = card.first;
        out.lastName = card.last;
        out.company = card.company.value_or("");
        out.city = card.city.value_or("");
        for (const auto& handle : card.handles) {
            if (const auto form = normalized(handle)) out.handles.push_back(*form);
            (handle.find('@') == std::string::npos ? out.phones : out.emails).push_back(handle);
        }
        out.thumbnail = card.photo;
        if (card.addedDaysAgo)
            out.createdAt = now.adding(-static_cast<double>(*card.addedDaysAgo) * kDaySeconds);
        macCards.push_back(std::move(out));
    }

    // 2-3. The mirror's placements, names and labels.
    SyncMirror mirror("fixture");
    std::vector<SyncPersonLabels> labels;
    for (const Placed& entry : placed) {
        const std::vector<std::string> keys = keysOf(entry.handles, salt);
        SyncPlacement placement(keys, entry.layer, entry.ring, entry.pull, now, SyncDevice::phone);
        mirror.placements[placement.id] = placement;
        if (entry.firstName) {
            SyncName name(keys, *entry.firstName, entry.photo, now, SyncDevice::phone);
            mirror.names[name.id] = name;
        }
        if (entry.tags || entry.phoneCity || entry.context)
            labels.emplace_back(keys, entry.tags.value_or(std::vector<std::string>{}), entry.phoneCity, now,
                                SyncDevice::phone, std::nullopt, entry.context);
    }

    // 4-5. Crews and labels come in as one push.
    std::vector<SyncCrew> crewRecords;
    if (crews)
        for (std::size_t i = 0; i < crews->size(); ++i) {
            const Crew& crew = (*crews)[i];
            crewRecords.emplace_back("fixture-crew-" + std::to_string(i), crew.name,
                                     keysOf(crew.handles, salt), now, SyncDevice::phone, crew.others);
        }
    if (!labels.empty() || !crewRecords.empty()) {
        SyncItems items;
        items.crews = std::move(crewRecords);
        items.labels = std::move(labels);
        mirror.apply(SyncPush(mirror.epoch, 1, std::move(items), {}, SyncCounts{}), now);
    }

    // 6. Flags, after the push.
    for (const Flag& entry : flags) {
        SyncFlag flag(keysOf(entry.handles, salt), entry.kind, std::nullopt, now, SyncDevice::phone);
        mirror.flags[flag.id] = flag;
    }

    // 7. Signal rows.
    std::vector<SignalRow> signalRows;
    for (const Signal& signal : signals) {
        const auto form = normalized(signal.handle);
        if (!form) continue;
        SignalRow row;
        row.h = HandleKey::key(salt, *form);
        row.msgs = signal.msgs.value_or(signal.msgs90d);
        row.msgs90d = signal.msgs90d;
        row.lastAt = signal.lastDay;
        signalRows.push_back(std::move(row));
    }

    // 8. Group threads.
    std::vector<MacGroupThread> threads;
    if (groups)
        for (std::size_t i = 0; i < groups->size(); ++i) {
            const Group& group = (*groups)[i];
            MacGroupThread thread;
            thread.chatRowID = static_cast<std::int64_t>(i + 1);
            thread.guid = "fixture-group-" + std::to_string(i);
            thread.name = group.name;
            std::set<std::string> members;
            for (const auto& handle : group.handles)
                if (const auto form = normalized(handle)) members.insert(*form);
            thread.members.assign(members.begin(), members.end());
            if (group.daysAgo) {
                const Date at = now.adding(-static_cast<double>(*group.daysAgo) * kDaySeconds);
                thread.lastAt =
                    AppleTime(static_cast<std::int64_t>(std::nearbyint(at.sinceReference() * 1e6)));
            }
            threads.push_back(std::move(thread));
        }

    // 9. Instants.
    std::unordered_map<std::string, Date> instants;
    for (const Signal& signal : signals) {
        if (!signal.lastAt) continue;
        const auto at = instantOf(*signal.lastAt);
        const auto form = normalized(signal.handle);
        if (!at || !form) continue;
        instants[HandleKey::key(salt, *form)] = *at;
    }

    // 10-11. The join runs at the current time.
    auto joined = MacPeople::rows(macCards, salt, mirror, signalRows, threads, instants, Date::now());
    return {std::move(joined.rows), joined.stats, std::move(mirror)};
}

std::vector<MacPlimsyCrew> MacPeopleFixture::plimsyCrews(Date now) const {
    using namespace mac_people_fixture_detail;
    MacLocalNames names;
    for (const Card& card : cards) {
        if (card.first.empty()) continue;
        for (const auto& handle : card.handles)
            if (const auto form = normalized(handle)) names.byHandle[*form] = card.first;
    }
    return MacPlimsyCrews::list(rows(now).mirror, salt, names);
}

}  // namespace plimsy
