/*
 * Times how the people list is put together from a sample's files, and prints each median beside
 * its aim. One untimed read supplies the cards, signals and chats that the later steps share. The
 * join of these with a made-up phone side is timed first over the sample's own cards, then over
 * sets of 1,000 to 10,000, to show whether its cost per card stays level. After that the complete
 * load is measured against the bare reads it is built on. The list shown before pairing comes
 * last, built from the rows the first join left behind.
 */
#include "tools/bench/people_load_case.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "people/handles/handle_key.h"
#include "people/sync/sync_pake.h"
#include "signals/cards/mac_people_load.h"
#include "signals/cards/mac_people_reader.h"
#include "signals/firstrun/mac_alone_list.h"
#include "signals/reading/private_folder.h"
#include "tools/bench/card_summary.h"
#include "tools/sample-source/sample_phone_side.h"

namespace plimsy::bench {

namespace people_load_bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system's time during the work can't distort the
// result.
double secondsOf(const std::function<void()>& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes its own copy to sort, so the caller's values keep their order. Needs at least one value.
// An even count gives the mean of the middle two: 3, 1, 2, 10 sorts to 1, 2, 3, 10 and gives 2.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Both readers get this same function, so handles from the cards and from the signals are brought
// to one form and can match.
std::optional<std::string> keyingForm(std::string_view raw) {
    return HandleKey::normalize(raw);
}

// A handle of a copy of a card: another number in the same form, or another address.
std::string copiedHandle(const std::string& handle, std::size_t copy) {
    if (handle.find('@') != std::string::npos) return "c" + std::to_string(copy) + "." + handle;
    std::string out = handle;
    // 600 + copy % 400 stays within 600 to 999, so three characters replace three and the length
    // holds: "abcdefgh" in copy 1 becomes "abc601gh". Copies 400 apart get the same digits.
    if (out.size() >= 6)
        out.replace(3, 3, std::to_string(600 + copy % 400));
    else
        out += std::to_string(copy);
    return out;
}

// The first `count` cards, then copies under new handles and ids until there are `count`.
std::vector<MacCard> cardsOf(const std::vector<MacCard>& cards, std::size_t count) {
    // The smaller of the two sizes bounds the range, so a count above the cards at hand doesn't
    // read past their end.
    std::vector<MacCard> out(cards.begin(),
                             cards.begin() + static_cast<std::ptrdiff_t>(std::min(count, cards.size())));
    // Needs a non-empty `cards`, as every copy is made from one. With 300 cards and a count of
    // 1,000, copies 1 and 2 are complete and copy 3 stops after 100 cards.
    for (std::size_t copy = 1; out.size() < count; ++copy) {
        for (const MacCard& card : cards) {
            if (out.size() == count) break;
            MacCard again = card;
            again.id = std::to_string(copy + 10) + ":" + card.id;
            for (auto& handle : again.handles) handle = copiedHandle(handle, copy);
            out.push_back(std::move(again));
        }
    }
    return out;
}

}  // namespace people_load_bench

int peopleLoad(const std::filesystem::path& sample, Date now, const std::filesystem::path& data, int rounds,
               unsigned long long seed) {
    using namespace people_load_bench;
    const MacSources sources = MacSources::locate(sample);
    const WorkRoot workRoot(data / "work");
    // One salt serves the whole run: the phone side, the signal rows, the instants and every join
    // are given the same one.
    const std::string salt = SyncPAKE::randomHex(32);

    // One card read and one full read, outside the join's time.
    std::vector<MacCard> cards;
    MacRead read;
    {
        const fs::path work = workRoot.makeFolder("bench-");
        cards = MacPeopleReader::read(sources, work / "cards", &keyingForm);
        read = MacReader::read(sources, work / "signals", &keyingForm, {now, std::nullopt, false});
        fs::remove_all(work);
    }
    std::size_t handles = 0;
    for (const auto& card : cards) handles += card.handles.size();
    SamplePhoneSideOptions phoneOptions;
    phoneOptions.seed = seed;
    const SamplePhoneSide phone = makeSamplePhoneSide(summaryOfCards(cards, now), salt, phoneOptions);
    const std::vector<SignalRow> signals = MacPeopleLoad::signals(read, salt);
    const auto instants = MacPeopleLoad::instants(read, salt);

    std::printf("people load of %s\n", sample.c_str());
    std::printf("  cards %zu, handles %zu, phone placements %zu, signal rows %zu, group chats %zu\n",
                cards.size(), handles, phone.push.items.placements.size(), signals.size(),
                read.threads.size());

    // The join over all cards.
    std::vector<double> joins;
    // Declared outside the timed work because the last round's rows are used again below, for the
    // printed counts and for the list.
    MacPeople::Joined joined;
    for (int round = 0; round < rounds; ++round)
        joins.push_back(secondsOf([&] {
            joined = MacPeople::rows(cards, salt, phone.mirror, signals, read.threads, instants, now);
        }));
    std::printf("  join           %8.3f s  (%zu rows, %lld placed; aim under 0.25 s)\n", median(joins),
                joined.rows.size(), static_cast<long long>(joined.stats.placed));

    // Per card from 1,000 to 10,000 cards, each with the phone side of its own cards.
    std::vector<double> perCard;
    // Only the cards and their phone side grow here; signals, chats and instants remain the
    // sample's own at each size.
    for (std::size_t count : {std::size_t{1000}, std::size_t{2000}, std::size_t{5000}, std::size_t{10000}}) {
        const std::vector<MacCard> some = cardsOf(cards, count);
        const SamplePhoneSide somePhone = makeSamplePhoneSide(summaryOfCards(some, now), salt, phoneOptions);
        std::vector<double> times;
        for (int round = 0; round < rounds; ++round)
            times.push_back(secondsOf([&] {
                MacPeople::rows(some, salt, somePhone.mirror, signals, read.threads, instants, now);
            }));
        perCard.push_back(median(times) / static_cast<double>(count));
        std::printf("  join %5zu cards %7.3f s  %6.1f us per card\n", count, median(times),
                    perCard.back() * 1e6);
    }
    // A ratio near 1 means the join's time grows in step with the cards. Costs of 40 to 60 us per
    // card, for example, give 1.50.
    std::printf("  per card, largest/smallest %.2f (aim within 1.5)\n",
                *std::max_element(perCard.begin(), perCard.end()) /
                    *std::min_element(perCard.begin(), perCard.end()));

    // The load with signals and a callback against the full read plus the card read, in turns.
    std::vector<double> loads, anchors, ratios;
    for (int round = 0; round < rounds; ++round) {
        // Making and removing the work folder is timed here and in the load alike, so it weighs on
        // both sides of the ratio.
        const double anchor = secondsOf([&] {
            const fs::path work = workRoot.makeFolder("bench-");
            MacPeopleReader::read(sources, work / "cards", &keyingForm);
            MacReader::read(sources, work / "signals", &keyingForm, {now, std::nullopt, false});
            fs::remove_all(work);
        });
        const double load = secondsOf([&] {
            const fs::path work = workRoot.makeFolder("bench-");
            MacPeopleLoad::Arguments arguments;
            arguments.sources = sources;
            arguments.workDir = work;
            arguments.salt = salt;
            arguments.mirror = phone.mirror;
            arguments.now = now;
            arguments.readsSignals = true;
            // An empty callback, so the load has one to report to without the callback's own work
            // adding to the time.
            arguments.progress = [](const MacFirstReadEvent&) {};
            MacPeopleLoad::live(arguments);
            fs::remove_all(work);
        });
        anchors.push_back(anchor);
        loads.push_back(load);
        // Each load is divided by the reads of its own round, so a slow spell of the machine
        // touches both. The median of these can differ from the ratio of the printed medians:
        // reads of 1, 2, 4 s and loads of 2, 2, 4.4 s give 1.10, not 1.00.
        ratios.push_back(load / anchor);
    }
    std::printf("  read + cards   %8.3f s\n", median(anchors));
    std::printf("  load           %8.3f s  (signals and a callback; load/read %.2f, aim within 1.3)\n",
                median(loads), median(ratios));

    // The list before pairing over all rows.
    std::vector<double> lists;
    // At least five rounds, even when fewer were asked for the longer steps.
    for (int round = 0; round < std::max(rounds, 5); ++round)
        lists.push_back(secondsOf([&] { MacAloneList::build(joined.rows, "", MacAloneSort::aToZ()); }));
    std::vector<double> searches;
    for (int round = 0; round < std::max(rounds, 5); ++round)
        searches.push_back(secondsOf([&] {
            MacAloneList::build(joined.rows, "an", {MacAloneSort::Key::last, false});
        }));
    std::printf("  list A to Z    %8.2f ms (aim under 16 ms); searched, by last talked %.2f ms\n",
                median(lists) * 1e3, median(searches) * 1e3);
    // The aims are only printed: a figure that misses its aim doesn't change the result.
    return 0;
}

}  // namespace plimsy::bench
