#include "signals/headstart/rank_check.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <unordered_map>

#include "people/base/date.h"

namespace plimsy::BenchRank {

namespace {

struct Tally {
    std::int64_t calls = 0;
    std::int64_t messages = 0;
    std::int64_t groups = 0;
    std::optional<AppleTime> lastCall;
    std::optional<AppleTime> lastMessage;
};

void later(std::optional<AppleTime>& stored, AppleTime time) {
    if (!stored || time > *stored) stored = time;
}

}  // namespace

std::vector<Scored> rank(const MacRead& read) {
    std::vector<Scored> people;
    std::unordered_map<std::string, std::string> owner;
    for (const auto& book : read.books) {
        for (const auto& record : book.records) {
            Scored person;
            person.pid = book.tag + ":" + std::to_string(record.pk);
            std::set<std::string> seen;
            for (const auto& handle : record.handles) {
                if (seen.insert(handle).second) person.handles.push_back(handle);
                owner.emplace(handle, person.pid);
            }
            people.push_back(std::move(person));
        }
    }
    std::unordered_map<std::string, Tally> tallies;
    for (const auto& [handle, time] : read.benchCalls) {
        auto it = owner.find(handle);
        if (it == owner.end()) continue;
        auto& tally = tallies[it->second];
        ++tally.calls;
        later(tally.lastCall, time);
    }
    for (const auto& [handle, time] : read.benchMessages) {
        auto it = owner.find(handle);
        if (it == owner.end()) continue;
        auto& tally = tallies[it->second];
        ++tally.messages;
        later(tally.lastMessage, time);
    }
    for (const auto& handle : read.benchGroups) {
        auto it = owner.find(handle);
        if (it != owner.end()) ++tallies[it->second].groups;
    }

    std::optional<AppleTime> newest = read.newestCall;
    if (read.newestMessage) later(newest, *read.newestMessage);
    AppleTime now = newest ? *newest
                           : AppleTime(static_cast<std::int64_t>(
                                 std::floor((Date::now().secondsSince1970 - kReferenceDateSince1970) * 1e6)));

    for (auto& person : people) {
        Tally tally;
        if (auto it = tallies.find(person.pid); it != tallies.end()) tally = it->second;
        std::optional<AppleTime> latest = tally.lastCall;
        if (tally.lastMessage) later(latest, *tally.lastMessage);
        double weight = 0.4;
        if (latest) {
            std::int64_t delta = now.micros - latest->micros;
            std::int64_t day = 86'400'000'000LL;
            std::int64_t days = delta / day - ((delta % day != 0 && delta < 0) ? 1 : 0);
            weight = std::pow(2.0, -static_cast<double>(days) / 365.0) + 0.4;
        }
        person.score = weight * (3 * std::log1p(static_cast<double>(tally.calls)) +
                                 std::log1p(static_cast<double>(tally.messages))) +
                       0.3 * std::log1p(static_cast<double>(tally.groups));
    }
    std::sort(people.begin(), people.end(), [](const Scored& a, const Scored& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.pid > b.pid;
    });
    return people;
}

std::vector<std::vector<std::string>> top150(const MacRead& read,
                                             const std::function<std::string(const std::string&)>& salt) {
    auto ranked = rank(read);
    std::vector<std::vector<std::string>> out;
    std::size_t count = std::min<std::size_t>(150, ranked.size());
    for (std::size_t i = 0; i < count; ++i) {
        std::set<std::string> keys;
        for (const auto& handle : ranked[i].handles) keys.insert(salt(handle));
        if (!keys.empty()) out.emplace_back(keys.begin(), keys.end());
    }
    return out;
}

}  // namespace plimsy::BenchRank
