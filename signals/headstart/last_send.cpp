#include "signals/headstart/last_send.h"

#include <algorithm>

#include "people/base/atomic_file.h"
#include "people/base/json_coding.h"

namespace plimsy {

std::filesystem::path LastSendSummary::url(const HighWaterStore& beside) {
    return beside.url().parent_path() / "last-send.json";
}

std::optional<LastSendSummary> LastSendSummary::load(const HighWaterStore& beside) {
    try {
        auto text = readFileIfPresent(url(beside));
        if (!text) return std::nullopt;
        auto value = nlohmann::json::parse(*text);
        LastSendSummary summary;
        summary.contacts = value.at("contacts").get<std::int64_t>();
        summary.handles = value.at("handles").get<std::int64_t>();
        summary.threads = value.at("threads").get<std::int64_t>();
        if (value.contains("threadShapes"))
            summary.threadShapes = value.at("threadShapes").get<std::vector<RefreshChanges::Shape>>();
        if (value.contains("changes")) summary.changes = value.at("changes").get<RefreshChanges>();
        if (value.contains("pinsAtSend"))
            summary.pinsAtSend = value.at("pinsAtSend").get<std::vector<std::int64_t>>();
        return summary;
    } catch (const std::exception&) {
        return std::nullopt;  // an unreadable summary reads as none, as a missing one does
    }
}

void LastSendSummary::save(const HighWaterStore& beside) const {
    auto path = url(beside);
    std::filesystem::create_directories(path.parent_path());
    // Plain encoding in field order; readers do not depend on key order.
    nlohmann::ordered_json value;
    value["contacts"] = contacts;
    value["handles"] = handles;
    value["threads"] = threads;
    if (threadShapes) {
        auto shapes = nlohmann::ordered_json::array();
        for (const auto& shape : *threadShapes) {
            nlohmann::ordered_json item;
            item["id"] = shape.id;
            if (shape.name) item["name"] = *shape.name;
            item["members"] = shape.members;
            item["pinned"] = shape.pinned;
            shapes.push_back(item);
        }
        value["threadShapes"] = shapes;
    }
    if (changes) {
        nlohmann::ordered_json item;
        item["threads"] = changes->threads;
        item["stars"] = changes->stars;
        value["changes"] = item;
    }
    if (pinsAtSend) value["pinsAtSend"] = *pinsAtSend;
    writeFileAtomically(path, value.dump());
}

std::vector<RefreshChanges::Shape> LastSendSummary::shapes(const std::vector<MacGroupThread>& threads,
                                                           const ThreadPins& pins) {
    std::vector<RefreshChanges::Shape> out;
    out.reserve(threads.size());
    for (const auto& thread : threads) {
        out.push_back({std::to_string(thread.chatRowID), std::nullopt,
                       static_cast<std::int64_t>(thread.members.size()), pins.count(thread.chatRowID) > 0});
    }
    return out;
}

RefreshChanges LastSendSummary::changesTo(const std::vector<MacGroupThread>& to,
                                          const ThreadPins& pins) const {
    if (threadShapes) return RefreshChanges::between(*threadShapes, shapes(to, pins));
    if (pinsAtSend) {
        ThreadPins before(pinsAtSend->begin(), pinsAtSend->end());
        std::int64_t stars = 0;
        for (auto pin : before) stars += pins.count(pin) ? 0 : 1;
        for (auto pin : pins) stars += before.count(pin) ? 0 : 1;
        return RefreshChanges{0, stars};
    }
    return RefreshChanges{0, 0};
}

std::optional<LastSendSummary> LastSendSummary::withPinBaseline(const ThreadPins& pins) const {
    if (threadShapes || pinsAtSend) return std::nullopt;
    auto copy = *this;
    copy.pinsAtSend = std::vector<std::int64_t>(pins.begin(), pins.end());
    return copy;
}

}  // namespace plimsy
