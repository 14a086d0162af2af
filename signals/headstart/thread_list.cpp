#include "signals/headstart/thread_list.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "people/base/atomic_file.h"
#include "people/base/json_coding.h"
#include "people/base/unicode.h"
#include "people/handles/handle_key.h"
#include "signals/cache/salted_key_memo.h"

namespace plimsy {

namespace {

std::mutex& pinFileLock() {
    static std::mutex lock;
    return lock;
}

ThreadPins loadUnlocked(const std::filesystem::path& url) {
    ThreadPins pins;
    try {
        auto text = readFileIfPresent(url);
        if (!text) return pins;
        auto value = nlohmann::json::parse(*text);
        if (!value.is_array()) return {};
        for (const auto& item : value) {
            if (!item.is_number_integer()) return {};
            pins.insert(item.get<std::int64_t>());
        }
    } catch (const std::exception&) {
        return {};  // an unreadable pins file reads as no pins, as a missing one does
    }
    return pins;
}

void saveUnlocked(const std::filesystem::path& url, const ThreadPins& pins) {
    if (url.has_parent_path()) std::filesystem::create_directories(url.parent_path());
    nlohmann::json array = nlohmann::json::array();
    for (auto pin : pins) array.push_back(pin);
    writeFileAtomically(url, array.dump());
}

}  // namespace

HeadStartBundle::Thread bundleThread(const MacGroupThread& thread, const std::string& salt, bool pinned,
                                     const std::string& timeZone, SaltedKeyMemo* keys) {
    HeadStartBundle::Thread out;
    out.id = keys ? keys->threadKey(salt, thread.guid) : HandleKey::threadKey(salt, thread.guid);
    if (thread.name) {
        auto scalars = unicode::toScalars(*thread.name);
        if (scalars.size() <= HeadStartBundle::Thread::maxNameLength) {
            out.name = *thread.name;
        } else {
            scalars.resize(HeadStartBundle::Thread::maxNameLength);
            out.name = unicode::trimWhitespace(unicode::fromScalars(scalars));
        }
    }
    for (const auto& member : thread.members) {
        out.members.push_back(keys ? keys->key(salt, member) : HandleKey::key(salt, member));
    }
    if (thread.lastAt) out.last_at = HeadStartBundle::timestamp(thread.lastAt->date(), timeZone);
    out.msgs_90d = thread.msgs90d;
    out.pinned = pinned;
    return out;
}

bool MacThreadList::threadOrder(const MacGroupThread& a, const MacGroupThread& b, const ThreadPins& pins) {
    if (!pins.empty()) {
        bool pa = pins.count(a.chatRowID) > 0;
        bool pb = pins.count(b.chatRowID) > 0;
        if (pa != pb) return pa;
    }
    if (a.lastAt.has_value() != b.lastAt.has_value()) return a.lastAt.has_value();
    if (a.lastAt && b.lastAt && *a.lastAt != *b.lastAt) return *a.lastAt > *b.lastAt;
    return a.chatRowID < b.chatRowID;
}

std::vector<MacGroupThread> GroupThreadReader::sorted(std::vector<MacGroupThread> threads,
                                                      const ThreadPins& pinned) {
    std::stable_sort(threads.begin(), threads.end(),
                     [&](const auto& a, const auto& b) { return MacThreadList::threadOrder(a, b, pinned); });
    return threads;
}

void MacThreadList::receive(const std::vector<MacGroupThread>& threads) {
    std::unordered_map<std::int64_t, std::size_t> position;
    for (std::size_t i = 0; i < shown.size(); ++i) position.emplace(shown[i].chatRowID, i);

    // A repeated chat row id keeps its first entry.
    std::vector<MacGroupThread> unique;
    std::set<std::int64_t> seen;
    for (const auto& thread : threads) {
        if (seen.insert(thread.chatRowID).second) unique.push_back(thread);
    }
    auto ordered = GroupThreadReader::sorted(std::move(unique), pins);

    std::vector<MacGroupThread> kept;
    std::vector<MacGroupThread> added;
    for (auto& thread : ordered) {
        (position.count(thread.chatRowID) ? kept : added).push_back(std::move(thread));
    }
    std::stable_sort(kept.begin(), kept.end(), [&](const auto& a, const auto& b) {
        return position.at(a.chatRowID) < position.at(b.chatRowID);
    });
    shown = std::move(kept);
    for (auto& thread : added) shown.push_back(std::move(thread));
}

void MacThreadList::enter() {
    shown = GroupThreadReader::sorted(std::move(shown), pins);
}

ThreadPinStore ThreadPinStore::beside(const std::filesystem::path& url) {
    return ThreadPinStore(url.parent_path() / "thread-pins.json");
}

ThreadPins ThreadPinStore::load() const {
    std::lock_guard guard(pinFileLock());
    return loadUnlocked(url_);
}

void ThreadPinStore::save(const ThreadPins& pins) const {
    std::lock_guard guard(pinFileLock());
    saveUnlocked(url_, pins);
}

ThreadPins ThreadPinStore::toggle(std::int64_t chatRowID) const {
    std::lock_guard guard(pinFileLock());
    auto pins = loadUnlocked(url_);
    if (!pins.erase(chatRowID)) pins.insert(chatRowID);
    saveUnlocked(url_, pins);
    return pins;
}

void ThreadPinStore::clear() const {
    std::lock_guard guard(pinFileLock());
    std::error_code ignored;
    std::filesystem::remove(url_, ignored);
}

}  // namespace plimsy
