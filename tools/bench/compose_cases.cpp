/*
 * Times two pieces of work on inputs drawn from a seeded generator, so that equal seeds give equal
 * random draws. One case reads chats and names from a sample, makes people and crews around them
 * in memory, and times only the building of the index. The other makes overlapping group chats at
 * four sizes and compares the clustering time of each size with that of the smallest. Both print
 * their figures next to an aim and return 0 even when the aim is missed.
 */
#include "tools/bench/compose_cases.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "people/crews/crew_clusters.h"
#include "people/handles/handle_key.h"
#include "signals/compose/compose_index.h"
#include "signals/reading/mac_reader.h"
#include "signals/reading/private_folder.h"

namespace plimsy::bench {

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Gives the readers a plain function to point to, so both reads below key handles by the same
// rule.
std::optional<std::string> keyingForm(std::string_view raw) {
    return HandleKey::normalize(raw);
}

}  // namespace

int composeIndex(const std::filesystem::path& root, Date now, const std::filesystem::path& work, int rounds,
                 std::uint64_t seed) {
    constexpr int kPeople = 5000;
    constexpr int kCrews = 500;
    std::mt19937_64 random(seed);
    // Gives 0 to n - 1. An n of 0 is taken as 1, since a remainder by zero is undefined.
    auto below = [&random](std::size_t n) {
        return static_cast<std::size_t>(random() % std::max<std::size_t>(n, 1));
    };

    WorkRoot workRoot(work);
    const auto folder = workRoot.makeFolder("compose-");
    const auto sources = MacSources::locate(root);
    MacRead read = MacReader::read(sources, folder, &keyingForm, {now, std::nullopt, false});
    MacComposeInputs inputs;
    inputs.threads = std::move(read.threads);
    inputs.localNames = MacLocalNames::read(sources, folder, &keyingForm);
    // Both reads above work in this folder, so it can go only after the second one.
    std::filesystem::remove_all(folder);

    std::vector<std::string> handles;
    for (const auto& thread : inputs.threads)
        for (const auto& member : thread.members) handles.push_back(member);
    // Sorting comes first because unique drops only neighbouring duplicates. It also ties the
    // handle at each index to the set of members, not to the order in which the chats were read.
    std::sort(handles.begin(), handles.end());
    handles.erase(std::unique(handles.begin(), handles.end()), handles.end());

    static const char* const tags[] = {"golf", "Golf ", "book club", "neighbours",
                                       "work", "école", "climbing"};
    for (int i = 0; i < kCrews; ++i)
        inputs.crews.push_back({"crew-" + std::to_string(i), "Crew " + std::to_string(i),
                                3 + static_cast<std::int64_t>(below(20)), false});
    for (int i = 0; i < kPeople; ++i) {
        MacPersonRow::Made made;
        made.id = "person-" + std::to_string(i);
        made.name = "Person " + std::to_string(i) + " Example";
        made.firstName = "Person";
        made.company = below(3) == 0 ? "Acme" : "";
        made.msgs90d = static_cast<std::int64_t>(below(200));
        // The count is drawn once, giving 0 to 3 crews. The same crew can be drawn twice for one
        // person.
        for (std::size_t c = below(4); c > 0; --c)
            made.crewIDs.push_back("crew-" + std::to_string(below(kCrews)));
        made.crews = made.crewIDs;
        if (below(3) == 0) made.tags.push_back(tags[below(std::size(tags))]);
        if (below(2) == 0) made.lines.push_back(MacLine{allLayers[below(6)], allRings[below(5)]});
        MacPersonRow row(std::move(made));
        // Each handle index belongs to one person, so no two people take the same chat member.
        // About three in four of the people who have an index take theirs. Of the others, about
        // half get a made-up number, a quarter an email and a quarter nothing, so some rows have
        // no handle at all.
        if (i < static_cast<int>(handles.size()) && below(4) != 0) {
            row.details.phones.push_back(handles[static_cast<std::size_t>(i)]);
        } else if (below(2) == 0) {
            // The index keeps these numbers distinct and the last part at four digits: person 0
            // ends in 1000, person 4999 in 5999.
            row.details.phones.push_back("+1 406 555 " + std::to_string(1000 + i));
        } else if (below(2) == 0) {
            row.details.emails.push_back("person" + std::to_string(i) + "@example.com");
        }
        inputs.rows.push_back(std::move(row));
    }

    std::vector<double> times;
    std::size_t targets = 0;
    for (int round = 0; round < rounds; ++round) {
        auto start = Clock::now();
        MacComposeIndex index(inputs, round + 1);
        times.push_back(millisecondsSince(start));
        // Read after the time is taken, so counting the targets adds nothing to the figure.
        targets = index.targets().size();
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "compose index: %zu people, %zu crews, %zu chats, %zu local names -> %zu targets, %d rounds\n",
        inputs.rows.size(), inputs.crews.size(), inputs.threads.size(), inputs.localNames.byHandle.size(),
        targets, rounds);
    // Needs at least one round. With an even number of rounds the median is the upper of the two
    // middle times, such as the third of four.
    std::printf("  build  best %8.2f ms  median %8.2f ms  (aim: under 100 ms)\n", times.front(),
                times[times.size() / 2]);
    return 0;
}

int crewClusters(int rounds, std::uint64_t seed) {
    std::printf("crew clusters: synthetic group chats, best of %d rounds\n", rounds);
    double firstTime = 0;
    int firstChats = 0;
    for (int chats : {1000, 2000, 5000, 10000}) {
        // Seeded afresh for each size, so the chats of one size don't depend on which sizes ran
        // before it.
        std::mt19937_64 random(seed);
        auto below = [&random](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
        // Friend circles of 12 people; each chat takes people of one circle and now and then
        // someone of a neighbouring circle, so the chats overlap alike at every size.
        const int circles = std::max(1, chats / 4);
        std::vector<GroupThread> threads;
        threads.reserve(static_cast<std::size_t>(chats));
        for (int c = 0; c < chats; ++c) {
            GroupThread thread;
            thread.id = "chat-" + std::to_string(c);
            if (below(3) == 0) thread.name = "Circle " + std::to_string(c % circles);
            const int circle = below(circles);
            const int size = 3 + below(8);
            for (int m = 0; m < size; ++m) {
                CrewMember member;
                // About one member in five comes from one of the next three circles. The remainder
                // wraps the last circles round to the first: of 250 circles, number 249 can reach
                // 0, 1 and 2.
                const int from = below(5) == 0 ? (circle + 1 + below(3)) % circles : circle;
                // Each circle owns twelve numbers in a row, so circle 2 holds p24 to p35. A person
                // may be drawn twice for one chat, which then lists them twice.
                const int person = from * 12 + below(12);
                member.personID = "p";
                member.personID += std::to_string(person);
                member.displayName = "Person " + std::to_string(person);
                member.givenName = "Person";
                thread.members.push_back(std::move(member));
            }
            thread.msgs90d = below(300);
            thread.lastAt = Date::since1970(1.7e9 + below(1'000'000));
            threads.push_back(std::move(thread));
        }
        double best = 0;
        std::size_t suggestions = 0;
        for (int round = 0; round < rounds; ++round) {
            auto start = Clock::now();
            auto built = CrewClusters::build(threads, {"p0"}, CrewClusterRule::chainGuard);
            double time = millisecondsSince(start);
            if (round == 0 || time < best) best = time;
            suggestions = built.size();
        }
        // The first size, 1,000 chats, becomes the base of the ratios and so prints 1.00x itself.
        if (firstChats == 0) {
            firstChats = chats;
            firstTime = best;
        }
        std::printf("  %6d chats  %8.2f ms  %5zu suggestions  %5.2fx the time of %d chats\n", chats, best,
                    suggestions, best / firstTime, firstChats);
    }
    std::printf("  (aim: 10,000 chats within 12x the time of 1,000)\n");
    return 0;
}

}  // namespace plimsy::bench
