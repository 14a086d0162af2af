// The tests' fault environment: each kind of refused write reaches the small stores' files and
// the LinkedIn database as the system's own failure would, counted as asked, and leaves what
// was saved before.
#include "tools/testsupport/faults/write_faults.h"

#include <gtest/gtest.h>

#include <cstring>

#include "people/base/atomic_file.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace write_faults_test {

namespace fs = std::filesystem;
using faults::WriteFault;
using faults::WriteFaults;
using testing::ScratchDir;

// Records differ by slug alone, in the URL and the name, which is enough for the store to hold two
// slugs as two rows.
LinkedInRecord connection(const std::string& slug) {
    LinkedInRow row;
    row.profileURL = "https://www.linkedin.com/in/" + slug;
    row.name = "Name " + slug;
    return LinkedInRecord::make(std::move(row), {}, {}, false, 2, 1, std::nullopt);
}

TEST(WriteFaults, RefuseSmallFilesWithTheSystemsReasonFromTheNthWrite) {
    for (WriteFault fault : faults::allWriteFaults) {
        SCOPED_TRACE(faults::nameOf(fault));
        ScratchDir dir;
        // Saved before the fault is in force, so that there is content a refused overwrite could
        // damage.
        writeFileAtomically(dir / "state" / "kept.json", "before");
        // Counting starts here: first.json is write 1 and passes, kept.json is write 2 and the
        // first to be refused, and third.json is refused after it.
        WriteFaults refused(dir / "state", fault, 2);
        writeFileAtomically(dir / "state" / "first.json", "1");
        try {
            writeFileAtomically(dir / "state" / "kept.json", "after");
            ADD_FAILURE() << "the second write should fail";
        } catch (const FileError& error) {
            // The error has to carry the system's own text for this errno, not just say that the
            // write failed.
            EXPECT_NE(std::string(error.what()).find(std::strerror(faults::errnoOf(fault))),
                      std::string::npos)
                << error.what();
        }
        EXPECT_THROW(writeFileAtomically(dir / "state" / "third.json", "3"), FileError);
        // Outside the folder, and a folder whose name only starts the same, writes go on.
        writeFileAtomically(dir / "elsewhere.json", "x");
        writeFileAtomically(dir / "state2" / "x.json", "x");
        // A writer that emptied the target before writing would leave an empty or partial file
        // here instead of the old text.
        EXPECT_EQ(readFileIfPresent(dir / "state" / "kept.json"), "before");
        EXPECT_FALSE(fs::exists(dir / "state" / "third.json"));
        // Seen are first, kept and third; refused are the last two. The writes outside the folder
        // enter neither count.
        EXPECT_EQ(refused.writesSeen(), 3u);
        EXPECT_EQ(refused.writesRefused(), 2u);
        // Ends the refusals while the object still exists, so the overwrite refused above now goes
        // through.
        refused.lift();
        writeFileAtomically(dir / "state" / "kept.json", "lifted");
        EXPECT_EQ(readFileIfPresent(dir / "state" / "kept.json"), "lifted");
    }
}

TEST(WriteFaults, OnlyTheNthWriteFails) {
    ScratchDir dir;
    // Refuses the second write alone, where the constructor used above refuses from the second on,
    // so the write of c passes.
    auto second = WriteFaults::only(dir.path(), WriteFault::diskFull, 2);
    writeFileAtomically(dir / "a", "1");
    EXPECT_THROW(writeFileAtomically(dir / "b", "2"), FileError);
    writeFileAtomically(dir / "c", "3");
    EXPECT_EQ(second.writesRefused(), 1u);
}

TEST(WriteFaults, RefuseTheLinkedInDatabaseAndKeepItsRows) {
    // The store reports SQLite's wording rather than the errno text, so it is listed for each
    // fault. The lookup by at() throws for a fault not listed here, so a new entry in
    // allWriteFaults needs one too.
    const std::map<WriteFault, std::string> sqliteWords{
        {WriteFault::diskFull, "database or disk is full"},
        {WriteFault::readOnly, "attempt to write a readonly database"},
        {WriteFault::permissionDenied, "access permission denied"},
    };
    for (WriteFault fault : faults::allWriteFaults) {
        SCOPED_TRACE(faults::nameOf(fault));
        ScratchDir dir;
        LinkedInMacStore store(dir / "state");
        // This row goes in before the fault, so the database exists and has something to lose.
        store.upsert({connection("ann")}, std::nullopt);
        {
            WriteFaults refused(dir / "state" / LinkedInMacStore::fileName, fault);
            try {
                store.upsert({connection("bea")}, std::nullopt);
                ADD_FAILURE() << "the write should fail";
            } catch (const LinkedInStoreError& error) {
                EXPECT_EQ(std::string(error.what()), sqliteWords.at(fault));
            }
            // Not an exact number, because how many file writes one upsert attempts is up to
            // SQLite.
            EXPECT_GT(refused.writesRefused(), 0u);
            // Read while the fault is still in force: reading goes on working, and the refused row
            // has not got in.
            ASSERT_EQ(store.records().size(), 1u);
        }
        // Once the disk has room again the store writes as before.
        store.upsert({connection("bea")}, std::nullopt);
        // The same store object took the row it had failed to write, without being opened again,
        // once the end of the block had destroyed the fault.
        EXPECT_EQ(store.records().size(), 2u);
    }
}

}  // namespace write_faults_test
}  // namespace plimsy
