// A Messages database from outside that lacks a column every reader needs (message.date dropped):
// each reader says the file is damaged, by name, and what it reads from the other sources stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "people/handles/handle_key.h"
#include "people/headstart/pairing.h"
#include "signals/cache/mac_read_cache.h"
#include "signals/cards/mac_people_load.h"
#include "signals/headstart/book_facts.h"
#include "signals/headstart/head_start_runner.h"
#include "signals/reading/mac_reader.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/work_folder_removal.h"
#include "signals/synchost/read_failure_words.h"
#include "tools/sample-source/sample_source.h"
#include "tools/sample-source/sample_sqlite.h"
#include "tools/testsupport/test_support.h"

namespace fs = std::filesystem;
using namespace plimsy;

namespace reader_dropped_column_test {

// Gives the full read below a plain function to call for each raw handle.
std::optional<std::string> normalizeRaw(std::string_view raw) {
    return HandleKey::normalize(raw);
}

// The damage is done once, then four readers run in turn over the same source. Each must throw;
// the people load after them must not.
TEST(ReaderDroppedColumn, AMessagesDatabaseWithoutMessageDateIsSaidDamaged) {
    plimsy::testing::ScratchDir scratch;
    auto summary = generateSampleSource(scratch.path() / "source", SampleSourceOptions::tiny(5));
    const MacSources sources = MacSources::locate(summary.root);
    // The time comes from the generated sample, not the system clock, so the reads don't depend on
    // the day the test runs.
    const Date now = Date::sinceReferenceDate(static_cast<double>(summary.nowAppleSeconds));
    {
        // The inner block ends this object's life before any reader opens the file.
        sample_source::SampleDatabase chat(*sources.messages);
        // SQLite refuses to drop a column that an index still uses, so the indexes go first.
        chat.exec("drop index message_idx_handle; drop index message_idx_date");
        chat.exec("alter table message drop column date");
    }
    const fs::path work = scratch.path() / "work";
    fs::create_directories(work);

    struct Case {
        const char* what;
        std::function<void()> read;
    };
    const std::string nonce = Pairing::generateNonce();
    HeadStartRunner runner(sources, work, HighWaterStore(scratch.path() / "hw.json"), {"salt", nonce});
    MacReadCache cache;
    // The lambdas capture by reference, so everything they use is declared above and outlives the
    // loop. The sync build and the head start share one runner.
    const Case cases[] = {
        {"book facts", [&] { BookFactsReader::read(sources, work); }},
        {"full read",
         [&] {
             MacReader::read(sources, work / "full", normalizeRaw, {now, std::nullopt, false});
         }},
        {"sync build", [&] { runner.build(std::nullopt, now, {}, &cache, nullptr); }},
        {"head start", [&] { runner.prepareSince(std::nullopt, now, {}); }},
    };
    for (const Case& c : cases) {
        try {
            c.read();
            // Reached only when the read returns normally. It records the failure without
            // throwing, so the remaining readers are still tried.
            ADD_FAILURE() << c.what << ": read on";
        } catch (const std::exception& error) {
            // A null pointer means the error is not of the damaged kind. EXPECT rather than ASSERT
            // lets the checks of the wording run too.
            const MacSignalsError* damaged = MacSignalsError::ofKind(error, MacSignalsError::Kind::damaged);
            EXPECT_TRUE(damaged) << c.what << ": " << error.what();
            EXPECT_EQ(MacReadFailureWords::unreadableDatabase(error), std::optional<std::string>("chat.db"))
                << c.what << ": " << error.what();
            // A missing text becomes "", where find gives npos, so having no words at all fails
            // this check instead of throwing.
            EXPECT_NE(MacReadFailureWords::of(error, work).value_or("").find("couldn't read chat.db"),
                      std::string::npos)
                << c.what;
        }
    }

    // The people page still lists everyone on the cards, and says why nothing else is there.
    MacPeopleLoad::Arguments people;
    people.sources = sources;
    people.workDir = work / "orbit";
    fs::create_directories(people.workDir);
    people.now = now;
    people.readsSignals = true;
    // Called outside any try: the failure has to come back in readFailure, next to the rows, and
    // an exception here would fail the test.
    const MacPeople::Joined joined = MacPeopleLoad::live(people);
    EXPECT_FALSE(joined.rows.empty());
    EXPECT_NE(joined.readFailure.value_or("").find("couldn't read chat.db"), std::string::npos)
        << joined.readFailure.value_or("(none)");
    // Waits for folder removals still under way while scratch, which holds the work folder, is
    // alive.
    WorkFolderRemoval::waitUntilIdle();
}

}  // namespace reader_dropped_column_test
