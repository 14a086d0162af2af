// The read-then-send driver's outcomes and the words of a finished read.
#include <gtest/gtest.h>

#include <stdexcept>

#include "signals/synchost/read_send_copy.h"
#include "signals/synchost/read_then_send.h"

namespace plimsy {
namespace read_then_send_test {

using Driver = MacReadThenSend;

// What one run did. The counters start at zero, so a callback that is never called reads as 0.
struct Seen {
    int fileCalls = 0;
    int airDropCalls = 0;
    Driver::Result<int> result;
};

// The callbacks hold references to the local seen, so run must have made its last call to them
// before it returns. The read callback here answers at once, on the same thread.
Seen runDriver(Driver::Intent intent, bool readFails, bool airDropOpens) {
    Seen seen;
    Driver::run<int>(
        intent,
        [readFails](Driver::ReadDone<int> done) {
            // Exactly one of value and error is set: a failure passes no value and an exception, a
            // success passes 7 and a null error.
            if (readFails)
                done(std::nullopt, std::make_exception_ptr(std::runtime_error("locked")));
            else
                done(7, nullptr);
        },
        [&seen](const int& value) {
            ++seen.fileCalls;
            // The value is built into the path, so 7 gives /work/run-7; the hand-over callback
            // checks that path, which shows that the value read is the one sent.
            return std::filesystem::path("/work/run-" + std::to_string(value));
        },
        [&seen, airDropOpens](const std::filesystem::path& file) {
            ++seen.airDropCalls;
            EXPECT_EQ(file, "/work/run-7");
            return airDropOpens;
        },
        [&seen](Driver::Result<int> result) { seen.result = std::move(result); });
    return seen;
}

TEST(MacReadThenSend, OutcomesByIntentReadAndHandOver) {
    EXPECT_EQ(Driver::intent(true), Driver::Intent::readThenAirDrop);
    EXPECT_EQ(Driver::intent(false), Driver::Intent::readOnly);
    // handOvers is the expected number of calls to both the file callback and the AirDrop
    // callback.
    struct Case {
        Driver::Intent intent;
        bool readFails;
        bool opens;
        Driver::Outcome outcome;
        int handOvers;
    };
    // The failed read has opens set to true, so its 0 hand-overs can come only from the failure.
    // The last two rows differ only in opens: a refused AirDrop still counts as one attempt.
    const Case cases[] = {
        {Driver::Intent::readThenAirDrop, true, true, Driver::Outcome::readFailed, 0},
        {Driver::Intent::readOnly, false, true, Driver::Outcome::prepared, 0},
        {Driver::Intent::readThenAirDrop, false, true, Driver::Outcome::airDropStarted, 1},
        {Driver::Intent::readThenAirDrop, false, false, Driver::Outcome::airDropUnavailable, 1},
    };
    for (const auto& c : cases) {
        const Seen seen = runDriver(c.intent, c.readFails, c.opens);
        // The outcome as a number, so that it can be streamed and tells which row failed.
        const auto label = static_cast<int>(c.outcome);
        EXPECT_EQ(seen.result.outcome, c.outcome) << label;
        EXPECT_EQ(seen.fileCalls, c.handOvers) << label;
        EXPECT_EQ(seen.airDropCalls, c.handOvers) << label;
        EXPECT_EQ(seen.result.value.has_value(), !c.readFails)
            << "the value comes back even unsent: " << label;
        EXPECT_EQ(seen.result.error != nullptr, c.readFails) << label;
    }
}

TEST(MacReadThenSend, ResultLineAndChangesSuffix) {
    // With a first count of 0 the line speaks of the second count. From 1 up the first is used and
    // the second left out, so neither 40 nor 9000 appears below.
    EXPECT_EQ(MacCopy::resultLine(0, 1, 1, "en_US"), "1 people's numbers and emails \u00B7 1 group thread");
    EXPECT_EQ(MacCopy::resultLine(1, 40, 0, "en_US"), "1 contact with evidence \u00B7 0 group threads");
    EXPECT_EQ(MacCopy::resultLine(1204, 9000, 3, "en_US"),
              "1,204 contacts with evidence \u00B7 3 group threads");
    EXPECT_EQ(MacCopy::changesSuffix(std::nullopt), "");
    // No changes and zero changes read the same: nothing is added, not even the separator.
    EXPECT_EQ(MacCopy::changesSuffix(RefreshChanges{}), "");
    // The suffix brings its own leading space and dot, so it can follow a result line directly.
    // The second count is 0 and gets no words.
    EXPECT_EQ(MacCopy::changesSuffix(RefreshChanges{1, 0}, "en_US"), " \u00B7 1 group thread changed");
}

}  // namespace read_then_send_test
}  // namespace plimsy
