#include "signals/reading/unsaved_reader.h"

#include <algorithm>
#include <unordered_map>

#include "people/base/unicode.h"
#include "people/handles/handle_key.h"

namespace plimsy {

std::string UnsavedReader::numberForm(std::string_view messagesID) {
    std::string trimmed = unicode::trimWhitespace(messagesID);
    std::string number;
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        char c = trimmed[i];
        if ((c == '+' && i == 0) || (c >= '0' && c <= '9')) number += c;
    }
    return number;
}

std::optional<std::vector<MacUnsaved>> UnsavedReader::pile(const MacRead& read, std::int64_t limit) {
    // Without every saved number a number saved in an unread book would leave in clear.
    if (!read.cardHandles || read.cardsPartial) return std::nullopt;

    std::unordered_map<std::string, std::vector<std::string>> threadsOf;
    for (const MacGroupThread& thread : read.threads)
        for (const std::string& member : thread.members) threadsOf[member].push_back(thread.guid);

    std::vector<MacUnsaved> entries;
    for (const auto& [handle, totals] : read.totals) {
        if (!read.cardHandles->empty() && read.cardHandles->contains(handle)) continue;
        auto id = read.phoneIDs.find(handle);
        if (id == read.phoneIDs.end()) continue;
        std::string number = numberForm(id->second);
        if (!HeadStartBundle::Unsaved::isNumber(number)) continue;
        auto threads = threadsOf.find(handle);
        if (totals.msgs == 0 && threads == threadsOf.end()) continue;
        entries.push_back(
            MacUnsaved{std::move(number), handle, totals.msgs, totals.msgs90d,
                       totals.lastMsgAt ? totals.lastMsgAt : totals.lastAt,
                       threads == threadsOf.end() ? std::vector<std::string>{} : threads->second});
    }

    std::stable_sort(entries.begin(), entries.end(), [](const MacUnsaved& a, const MacUnsaved& b) {
        if (a.msgs != b.msgs) return a.msgs > b.msgs;
        if (a.msgs90d != b.msgs90d) return a.msgs90d > b.msgs90d;
        if (a.lastAt.has_value() != b.lastAt.has_value()) return a.lastAt.has_value();
        if (a.lastAt && *a.lastAt != *b.lastAt) return *a.lastAt > *b.lastAt;
        return a.handle < b.handle;
    });
    std::size_t keep = limit < 1 ? 0 : static_cast<std::size_t>(limit);
    if (entries.size() > keep) entries.resize(keep);
    return entries;
}

std::vector<HeadStartBundle::Unsaved> UnsavedReader::bundle(const std::vector<MacUnsaved>& entries,
                                                            std::string_view salt) {
    std::vector<HeadStartBundle::Unsaved> result;
    result.reserve(entries.size());
    for (const MacUnsaved& entry : entries) {
        // The phone checks `h` against the number it is shown, so the key is the number's own;
        // it differs from the handle's key when the Messages id had digits of another script.
        std::optional<std::string> key = HandleKey::keyForRaw(salt, entry.number);
        if (!key) continue;  // not a number at all: nothing the phone could check
        HeadStartBundle::Unsaved unsaved;
        unsaved.number = entry.number;
        unsaved.h = std::move(*key);
        unsaved.msgs = entry.msgs;
        unsaved.msgs_90d = std::min(entry.msgs90d, entry.msgs);
        for (const std::string& guid : entry.threadGUIDs)
            unsaved.threads.push_back(HandleKey::threadKey(salt, guid));
        if (entry.lastAt) unsaved.last_at = entry.lastAt->isoDay();
        result.push_back(std::move(unsaved));
    }
    return result;
}

}  // namespace plimsy
