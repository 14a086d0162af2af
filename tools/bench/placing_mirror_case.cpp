/*
 * Each round pairs a host with a sample phone side in a fresh state folder, then times two
 * gestures through MacPlacing: one dock placing of up to 100 people, and one tag for each of them.
 * The cards are read once, before the rounds, and joined in each round with the handle salt of
 * that round's pairing. A single CountingMirrorSink serves as placement sink and label sink, so
 * its call count turns a gesture's total into time per call. After each gesture the host's mirror
 * flush is timed separately. The first gesture or flush that fails ends the case with 1; otherwise
 * the medians are printed.
 */
#include "tools/bench/placing_mirror_case.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "people/handles/handle_key.h"
#include "signals/cards/mac_people.h"
#include "signals/cards/mac_people_reader.h"
#include "signals/placing/mac_mirror_sink.h"
#include "signals/placing/mac_placing.h"
#include "signals/reading/private_folder.h"
#include "signals/synchost/mac_sync_host.h"
#include "tools/bench/card_summary.h"
#include "tools/sample-source/sample_phone_side.h"

namespace plimsy::bench {

namespace placing_mirror_bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Counts the sink calls a gesture makes.
class CountingMirrorSink : public MacMirrorSink {
public:
    using MacMirrorSink::MacMirrorSink;
    // Set back to 0 between the two gestures, so that each per-call figure divides by its own
    // calls.
    int calls = 0;
    void place(const MacPlacementSink::Keys& keys, Layer layer, Ring ring, std::optional<Pull> pull,
               Date at) override {
        // The count goes up before the call is passed on, so it tells of calls made, whatever
        // becomes of them.
        ++calls;
        MacMirrorSink::place(keys, layer, ring, pull, at);
    }
    void setTags(const MacLabelSink::Keys& keys, const std::vector<std::string>& tags, Date at) override {
        ++calls;
        MacMirrorSink::setTags(keys, tags, at);
    }
};

// Takes a copy, because sorting reorders it. An even count gives the mean of the two middle
// values: 1, 2, 3, 10 gives 2.5. The list must hold at least one value, so the case needs at least
// one round.
double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace placing_mirror_bench

int placingMirror(const std::filesystem::path& sample, Date now, const std::filesystem::path& data,
                  int rounds, unsigned long long seed) {
    using namespace placing_mirror_bench;
    const MacSources sources = MacSources::locate(sample);
    const WorkRoot workRoot(data / "work");
    std::vector<MacCard> cards;
    {
        // The card copies are needed just for this read; the rounds work from the cards in memory.
        const fs::path work = workRoot.makeFolder("bench-");
        cards = MacPeopleReader::read(sources, work / "cards",
                                      [](std::string_view raw) { return HandleKey::normalize(raw); });
        fs::remove_all(work);
    }
    std::printf("placing through the mirror over %s (%zu cards), medians of %d rounds\n", sample.c_str(),
                cards.size(), rounds);

    // Each round adds one entry to the place and tag lists but two to flushTimes, one after each
    // gesture: 5 rounds give a flush median over 10 values.
    std::vector<double> placePerCall, placeTotals, tagPerCall, tagTotals, flushTimes;
    std::size_t mirrorBytes = 0;
    for (int round = 0; round < rounds; ++round) {
        const fs::path state = workRoot.makeFolder("bench-placing-");
        auto secretsStore = std::make_shared<MemorySyncSecretsStore>();
        auto makeHost = [&] {
            return std::make_shared<MacSyncHost>(
                state, secretsStore, [] { return MacSources{}; }, state / "work",
                ThreadPinStore(state / "pins.json"), [now] { return now; },
                [] { return FullDiskAccess::State::granted; });
        };
        // This host lives for the one statement. Its pairing yields the secrets whose handle salt
        // must key both the phone side and the joined rows below; with different salts the two
        // could not be matched.
        const SyncSecrets secrets = makeHost()->completePairing(now, 7);
        SamplePhoneSideOptions phoneOptions;
        phoneOptions.seed = seed;
        const SamplePhoneSide phone =
            makeSamplePhoneSide(summaryOfCards(cards, now), secrets.handleSalt, phoneOptions);
        writeSamplePairedState(state, phone, secrets, 7);
        // Taken before the gestures change anything; the size printed at the end is that of the
        // last round.
        mirrorBytes = fs::file_size(state / MacSyncHost::mirrorFile);
        // The host under test is made after the paired state is in the folder, and shares the
        // secrets store with the one that paired.
        auto host = makeHost();
        auto sink = std::make_shared<CountingMirrorSink>(host);

        MacPeople::Joined joined = MacPeople::rows(cards, secrets.handleSalt, phone.mirror, {}, {}, {}, now);
        MacPlacing placing(joined.rows, sink, [now] { return now; });
        placing.setLabelSink(sink);
        placing.setCrewChoices(sink->crewChoices());

        // The first 100 people with no Social line, placed at once from the dock.
        std::vector<std::string> toPlace;
        // Fewer than 100 people may qualify. The gestures then run on those found, though the
        // printed labels still say 100.
        for (const auto& row : placing.people())
            if (toPlace.size() < 100 && !row.line(Layer::social) && !row.id.empty())
                toPlace.push_back(row.id);
        placing.select(toPlace);
        placing.dockPick(Layer::social);
        // Selecting the people and picking the layer come before the clock starts, so the figure
        // covers the dock placing alone.
        auto start = Clock::now();
        placing.dockPlace(Ring::third);
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!placing.toast() || placing.toast()->kind != MacPlacingToast::Kind::done) {
            std::fprintf(stderr, "placing-mirror: the dock placing did not land\n");
            return 1;
        }
        placeTotals.push_back(seconds);
        // The floor of 1 avoids a division by zero when no call reached the sink. A gesture of 0.5
        // s with 100 calls gives 0.005 s, printed as 5.00 ms.
        placePerCall.push_back(seconds / std::max(1, sink->calls));
        // The background write of the last change, still running when the gesture returned.
        start = Clock::now();
        if (!host->flushMirror()) {
            std::fprintf(stderr, "placing-mirror: the mirror file was not written\n");
            return 1;
        }
        flushTimes.push_back(std::chrono::duration<double>(Clock::now() - start).count());

        // The same 100 people, now placed, each tagged once.
        sink->calls = 0;
        start = Clock::now();
        // One gesture per person, unlike the placing, which handles the whole selection in one.
        for (const auto& id : toPlace) placing.addTag(id, "bench tag");
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!placing.toast() || placing.toast()->kind != MacPlacingToast::Kind::done) {
            std::fprintf(stderr, "placing-mirror: tagging did not land (%s)\n",
                         placing.toast() ? placing.toast()->text.c_str() : "no toast");
            return 1;
        }
        tagTotals.push_back(seconds);
        tagPerCall.push_back(seconds / std::max(1, sink->calls));
        start = Clock::now();
        if (!host->flushMirror()) {
            std::fprintf(stderr, "placing-mirror: the mirror file was not written\n");
            return 1;
        }
        flushTimes.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        fs::remove_all(state);
    }
    std::printf("  mirror file    %zu bytes\n", mirrorBytes);
    std::printf(
        "  dock place 100 %8.3f s  %6.2f ms per sink call (aim at most 10 ms; 100 people under 1 s)\n",
        medianOf(placeTotals), medianOf(placePerCall) * 1e3);
    std::printf("  tag 100        %8.3f s  %6.2f ms per sink call (aim at most 10 ms)\n", medianOf(tagTotals),
                medianOf(tagPerCall) * 1e3);
    std::printf("  written behind %8.1f ms after the gesture's last call, median (off the calling thread)\n",
                medianOf(flushTimes) * 1e3);
    return 0;
}

}  // namespace plimsy::bench
