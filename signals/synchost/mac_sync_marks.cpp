/*
 * Keeps `marks` and `order` in step as marks are issued, acknowledged and dropped, and turns the
 * record into JSON text and back. New ids join `order` at the back and old ones leave from the
 * front. `decode` fills both from the text without comparing them.
 */
#include "signals/synchost/mac_sync_marks.h"

#include <algorithm>

#include "people/base/json_coding.h"
#include "people/sync/sync_pake.h"

namespace plimsy {

std::string MacSyncMarks::issue(const HighWater& position) {
    std::string id = SyncPAKE::randomHex(8);
    while (marks.count(id)) id = SyncPAKE::randomHex(8);
    marks[id] = position;
    order.push_back(id);
    // With six marks and none acknowledged, a seventh drops the first. If the first is the
    // acknowledged one the loop stops at once, and the list grows past six until a later mark is
    // acknowledged.
    while (order.size() > kept) {
        if (acked && order.front() == *acked) break;
        marks.erase(order.front());
        order.erase(order.begin());
    }
    return id;
}

void MacSyncMarks::acknowledge(const std::string& id) {
    if (!marks.count(id)) return;
    acked = id;
    auto at = std::find(order.begin(), order.end(), id);
    // A repeated acknowledgement finds its mark at the front and ends here. Acknowledging c in a,
    // b, c, d leaves c, d.
    if (at == order.end() || at == order.begin()) return;
    for (auto it = order.begin(); it != at; ++it) marks.erase(*it);
    order.erase(order.begin(), at);
}

std::string MacSyncMarks::encode() const {
    nlohmann::json json = nlohmann::json::object();
    if (acked) json["acked"] = *acked;
    json["fingerprint"] = fingerprint;
    nlohmann::json byID = nlohmann::json::object();
    for (const auto& [id, position] : marks) byID[id] = position.toJson();
    json["marks"] = byID;
    json["order"] = order;
    return json.dump();  // nlohmann's object keeps its keys sorted
}

std::optional<MacSyncMarks> MacSyncMarks::decode(const std::string& text) {
    try {
        nlohmann::json json = nlohmann::json::parse(text);
        if (!json.is_object()) return std::nullopt;
        MacSyncMarks result;
        result.fingerprint = json.at("fingerprint").get<std::string>();
        if (auto it = json.find("acked"); it != json.end() && !it->is_null())
            result.acked = it->get<std::string>();
        const auto& byID = json.at("marks");
        if (!byID.is_object()) return std::nullopt;
        for (auto it = byID.begin(); it != byID.end(); ++it)
            result.marks[it.key()] = HighWater::fromJson(it.value());
        result.order = json.at("order").get<std::vector<std::string>>();
        return result;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace plimsy
