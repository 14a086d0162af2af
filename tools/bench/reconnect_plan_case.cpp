/*
 * Times the day plan and the queue of the reconnect engine on made-up people, with no window,
 * database or files. One seeded generator supplies all the variety in people, states and picks,
 * and the clock time and time zone are fixed, so a seed gives the same input on every run. The two
 * engine calls then get identical arguments in each round and are timed separately. The counts
 * printed from the last round show how much work the times stand for.
 */
#include "tools/bench/reconnect_plan_case.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "people/base/calendar.h"
#include "people/reconnect/reconnect_contact.h"
#include "people/reconnect/reconnect_day_plan.h"
#include "people/reconnect/reconnect_queue.h"

namespace plimsy::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPeople = 10'000;
// In seconds, so a step back over the clock change moves the local hour: four of these days before
// 12:30 on 11 March is 11:30 on 7 March.
constexpr double kDay = 86400;

std::vector<ReconnectCycle> fiveCycles() {
    std::vector<ReconnectCycle> cycles = ReconnectBuild2::starters();
    // Relies on there being at least three starters; the index is not checked.
    cycles[2].enabled = true;
    cycles.push_back(ReconnectCycle::make("community-monthly", std::nullopt, {Layer::community}, {}, {}, 4,
                                          ReconnectPeriod::month, ReconnectBuild2::monthChoices(), 8, true));
    cycles.push_back(ReconnectCycle::make(
        "everyone-else", std::nullopt, {}, {}, {}, 2, ReconnectPeriod::day,
        std::vector{ReconnectWhen::time(540, "am"), ReconnectWhen::time(1200, "pm")}, 12, true));
    return cycles;
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sorts the caller's vector in place and needs at least one time, so rounds must be 1 or more. For
// an even count the median is the upper of the middle two: with 4 times it is the third.
void report(const char* what, std::vector<double>& times) {
    std::sort(times.begin(), times.end());
    double total = 0;
    for (double t : times) total += t;
    std::printf("  %-10s best %8.2f ms  median %8.2f ms  mean %8.2f ms\n", what, times.front(),
                times[times.size() / 2], total / static_cast<double>(times.size()));
}

}  // namespace

int reconnectPlan(int rounds, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    // Gives 0 to n - 1, for n above zero. A plain remainder is used because the standard fixes the
    // generator's output but not that of its distributions, which may differ between libraries.
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
    const Calendar calendar = Calendar::inZone("America/New_York", "en_US");
    // Wednesday 11 March 2026, 12:30 in New York, just after the spring clock change.
    const Date now = dateFromWallClock({{2026, 3, 11}, 12, 30, 0}, calendar.zoneId);

    std::vector<ReconnectPerson> people;
    ReconnectEngine::States states;
    people.reserve(kPeople);
    for (int i = 0; i < kPeople; ++i) {
        ReconnectPerson person;
        person.personID = "person-" + std::to_string(i);
        person.displayName = "Person " + std::to_string(i);
        person.rank = below(kPeople);
        int placements = 1 + below(2);
        // One or two placements, drawn independently, so both can fall on the same layer.
        for (int p = 0; p < placements; ++p) {
            Layer layer = allLayers[static_cast<std::size_t>(below(6))];
            Ring ring = allRings[static_cast<std::size_t>(below(5))];
            std::optional<Pull> pull;
            // Providers get no pull and use up no draw. The order and number of draws are part of
            // the data: adding or moving one changes everything generated after it for the same
            // seed.
            if (layer != Layer::providers) pull = allPulls[static_cast<std::size_t>(below(3))];
            person.placements.push_back(Placement::raw(person.personID, layer, ring, pull, std::nullopt));
        }
        // About a quarter of the people have no last text; the others have one 0 to 199 days back.
        if (below(4) != 0) person.macLastTexted = now.adding(-kDay * below(200));
        if (below(10) == 0) person.lastPlimsySend = now.adding(-kDay * below(60));
        people.push_back(std::move(person));
        if (below(5) == 0) {
            ReconnectPersonState state;
            // The id comes from the list because person has just been moved from. Ids are unique,
            // so the emplace below never drops a state.
            state.personID = people.back().personID;
            // Each field is drawn on its own, so a state may carry several of them or none. Zero
            // days is possible, which puts the snooze's end exactly at now.
            if (below(3) == 0) state.snoozedUntil = now.adding(kDay * below(20));
            if (below(4) == 0) state.cadenceOverrideDays = 7 + below(60);
            if (below(6) == 0) state.nextTouchAt = now.adding(kDay * below(30));
            if (below(20) == 0) state.excludeFromNudges = true;
            if (below(8) == 0) state.setCycle("starter-friends-social", true);
            states.emplace(state.personID, std::move(state));
        }
    }

    ReconnectSettings settings;
    settings.setUp = true;
    settings.on = true;
    settings.quietWeekdays = {1};
    settings.cycles = fiveCycles();

    // A week of picks: three regular cards a day and an extra one now and then.
    std::vector<ReconnectPick> picks;
    // Three days of four positions make 12 picks. The people are drawn with repeats allowed, so
    // one person can appear in more than one pick.
    for (int day = 9; day <= 11; ++day) {
        Date shown = dateFromWallClock({{2026, 3, day}, 18, 0, 0}, calendar.zoneId);
        std::string key = ReconnectEngine::dayKey(shown, calendar);
        for (int position = 0; position < 4; ++position) {
            ReconnectPick pick;
            pick.day = key;
            pick.position = position;
            pick.personID = people[static_cast<std::size_t>(below(kPeople))].personID;
            pick.origin = position == 3 ? ReconnectPick::Origin::another : ReconnectPick::Origin::daily;
            pick.shownAt = shown;
            // Every pick of the 9th and 10th has an outcome, but on the 11th only positions 0 and
            // 1 do, so the current day is left partly done with two picks open.
            if (day < 11 || position < 2) pick.outcome = ReconnectOutcome::write;
            // Position runs from 0 to 3, so the picks name the first four cycles.
            pick.cycleID = settings.cycles[static_cast<std::size_t>(position % 5)].id;
            picks.push_back(std::move(pick));
        }
    }

    std::vector<double> planTimes, queueTimes;
    // Kept outside the loop so that the last round's results can be counted below, which also
    // keeps the timed work in use.
    ReconnectEngine::DayPlan plan;
    ReconnectQueue queue;
    for (int round = 0; round < rounds; ++round) {
        auto start = Clock::now();
        plan = ReconnectEngine::dayPlan(people, states, settings, picks, now, calendar, {});
        planTimes.push_back(millisecondsSince(start));
        // The clock is restarted after the plan's time is stored, so neither figure includes the
        // other's call.
        start = Clock::now();
        queue = ReconnectEngine::queue(people, states, settings, picks, now, calendar, {});
        queueTimes.push_back(millisecondsSince(start));
    }

    // Summed over the cycles of the last plan.
    std::size_t waiting = 0;
    for (const auto& day : plan.cycles) waiting += day.waiting.size();
    std::printf("reconnect plan: %d people, %zu states, %zu cycles, %zu picks, %d rounds\n", kPeople,
                states.size(), settings.cycles.size(), picks.size(), rounds);
    std::printf("  day plan: %zu cycles, %lld released, %zu waiting\n", plan.cycles.size(),
                static_cast<long long>(plan.released()), waiting);
    std::printf("  queue: %zu queued, %lld waiting beyond\n", queue.people.size(),
                static_cast<long long>(queue.waitingBeyond));
    report("day plan", planTimes);
    report("queue", queueTimes);
    // No aim is checked here; the times are only reported.
    return 0;
}

}  // namespace plimsy::bench
