#include "tools/bench/reconnect_page_case.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "signals/reconnect/mac_reconnect_page.h"

namespace plimsy::bench {

namespace {

constexpr int kPagePeople = 5'000;
constexpr int kPageRows = 500;
constexpr int kPageMembers = 1'000;
constexpr double kPageAimMilliseconds = 50;

}  // namespace

int reconnectPage(int rounds, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
    const Calendar calendar = Calendar::inZone("America/New_York", "en_US");
    const Date now = dateFromWallClock({{2026, 3, 11}, 12, 30, 0}, calendar.zoneId);

    std::vector<MacPersonRow> rows(kPagePeople);
    std::map<std::string, std::vector<std::string>> phoneKeys;
    for (int i = 0; i < kPagePeople; ++i) {
        MacPersonRow& row = rows[static_cast<std::size_t>(i)];
        row.name = "Person " + std::to_string(i);
        row.firstName = "Person";
        row.keys = {"k" + std::to_string(i), "m" + std::to_string(i)};
        row.details.phones = {"+1555" + std::to_string(1'000'000 + i)};
        row.details.phoneHistory = {MacNumberHistory{3, 1, "2026-03-01", "2026-03-01"}};
        row.lines = {MacLine(i % 3 ? Layer::friend_ : Layer::business)};
        row.lastAt = now.adding(-86400.0 * below(200));
        phoneKeys[std::to_string(i)] = {"m" + std::to_string(i), "k" + std::to_string(i)};
    }
    std::vector<MacReconnectLinkedIn> linkedIn;
    for (int i = 0; i < 500; ++i)
        linkedIn.push_back({"u/" + std::to_string(i),
                            "Link " + std::to_string(i),
                            "Co",
                            {"k" + std::to_string(i)},
                            i % 2 == 0,
                            std::nullopt});

    SyncReconnectFromPhone phone;
    phone.running = true;
    phone.syncedAt = now.adding(-120);
    for (int i = 0; i < kPageRows; ++i)
        phone.rows.push_back(
            SyncReconnectRow(ReconnectSubject::person(std::to_string(below(kPagePeople))),
                             i % 4 ? ReconnectPrompt::cycle("c1") : ReconnectPrompt::reason("moved"),
                             now.adding(-3600.0 * below(24 * 10)), ReconnectSide::personal, std::nullopt));
    OutreachBook book;
    const char* topicNames[] = {"Alumni", "Old team", "Chess", "Band", "Investors"};
    for (const char* name : topicNames) {
        std::string key = *OutreachBook::key(name);
        book.topics[key] = OutreachTopic{key, name, 7, now.adding(-86400 * 90), now.adding(-86400 * 90)};
    }
    for (int i = 0; i < kPageMembers; ++i) {
        std::string subject =
            i % 5 == 0 ? "li:u/" + std::to_string(below(500)) : "p:" + std::to_string(below(kPagePeople));
        std::string topic = *OutreachBook::key(topicNames[below(5)]);
        Date added = now.adding(-86400.0 * below(60));
        book.members[subject + "|" + topic] =
            OutreachMember{subject, topic, added, true, below(10) == 0, added};
    }
    phone.keys = phoneKeys;
    MacReconnectInputs inputs{phone, {}, true, book, now, calendar, std::nullopt};

    std::vector<double> times;
    std::size_t shown = 0;
    for (int round = 0; round < std::max(rounds, 1); ++round) {
        auto start = std::chrono::steady_clock::now();
        MacReconnectDirectory directory(rows, linkedIn, phone.keys);
        MacReconnectPage page = MacReconnect::page(inputs, {}, directory, linkedIn);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        shown = page.all.rows().size();
    }
    std::sort(times.begin(), times.end());
    double median = times[times.size() / 2];
    std::printf("reconnect-page: %d people, %d rows, %d members, %zu rows shown\n", kPagePeople, kPageRows,
                kPageMembers, shown);
    std::printf("  rebuild    best %8.2f ms  median %8.2f ms  (aim under %.0f ms)\n", times.front(), median,
                kPageAimMilliseconds);
    return median < kPageAimMilliseconds ? 0 : 1;
}

}  // namespace plimsy::bench
