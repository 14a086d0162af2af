// What the app model says of sources a read could not read: a damaged Messages database and
// address books none of which opens, from the first read on and after a restart.
#include <gtest/gtest.h>

#include <QScopeGuard>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/dailyviews/home_page_model.h"
#include "app/model/signal_sources.h"
#include "app/tests/model_fixture.h"
#include "signals/reading/read_only_database.h"
#include "signals/reading/snapshot_copy.h"
#include "signals/shell/first_open.h"
#include "tools/sample-source/sample_sqlite.h"
#include "tools/testsupport/test_support.h"

namespace plimsy::testing {
namespace mac_model_sources_test {

namespace fs = std::filesystem;

void removeLogs(const fs::path& database) {
    for (const char* part : {"-wal", "-shm"}) fs::remove(database.native() + part);
}

void zeros(const fs::path& file) {
    const auto size = fs::file_size(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << std::string(static_cast<std::size_t>(size), '\0');
}

// Takes the work folder away while a read started before may still be copying into it and
// taking its copies away (a superseded read runs to its end): the entries it removes meanwhile
// are not there to remove, and the removal goes on until it finds none left.
void removeWorkFolder(const fs::path& root) {
    std::error_code error;
    for (int tries = 0; tries < 500; ++tries) {
        fs::remove_all(root, error);
        if (!error) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FAIL() << root << " could not be removed: " << error.message();
}

MacSourceRow row(const MacModel& model, MacSourceRow::Source source) {
    for (const MacSourceRow& each : model.signalSources().rows())
        if (each.source == source) return each;
    return {};
}

TEST(MacModelSources, ADamagedMessagesDatabaseIsSaidFromTheFirstReadOnAndAfterARestart) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> spoil;
    };
    const std::vector<Case> cases = {
        {"cut to 100 bytes", [](const fs::path& chat) { fs::resize_file(chat, 100); }},
        {"cut in half", [](const fs::path& chat) { fs::resize_file(chat, fs::file_size(chat) / 2); }},
        {"a file of zeros", zeros},
        {"a folder",
         [](const fs::path& chat) {
             fs::remove(chat);
             fs::create_directory(chat);
         }},
        {"message.date dropped",
         [](const fs::path& chat) {
             sample_source::SampleDatabase db(chat);
             db.exec(
                 "drop index message_idx_handle; drop index message_idx_date;"
                 "alter table message drop column date");
         }},
    };
    for (const Case& c : cases) {
        ModelFixture fixture;
        const fs::path chat = MacSources::locate(fixture.source()).messages.value();
        removeLogs(chat);
        c.spoil(chat);
        for (const char* launch : {"first launch", "after a restart"}) {
            auto model = fixture.start();
            EXPECT_FALSE(model->sourceTrouble().messagesUnreadable)
                << c.what << ", " << launch << ": nothing read yet";
            model->refreshBookCounts(false);
            ASSERT_TRUE(waitUntil([&] { return model->sourceTrouble().messagesUnreadable; }))
                << c.what << ", " << launch;
            EXPECT_NE(model->sourceLines().words().find("Messages \u2717 couldn't be read"),
                      std::string::npos)
                << c.what << ", " << launch << ": " << model->sourceLines().words();
            const MacSourceRow messages = row(*model, MacSourceRow::Source::messages);
            EXPECT_TRUE(messages.unreadable) << c.what;
            EXPECT_EQ(MacNoAccessCopy::sourceState(messages).rfind("Couldn't be read", 0), 0u) << c.what;
            EXPECT_FALSE(model->sourceTrouble().contactsUnreadable) << c.what;
            settle(*model);
        }
    }
}

TEST(MacModelSources, ContactsAreCrossedWhenNoAddressBookCouldBeRead) {
    ModelFixture fixture;
    const MacSources sources = MacSources::locate(fixture.source());
    ASSERT_FALSE(sources.addressBooks.empty());
    {
        auto model = fixture.start();
        model->refreshBookCounts(false);
        ASSERT_TRUE(waitUntil([&] { return model->book().has_value(); }));
        EXPECT_FALSE(model->sourceTrouble().contactsUnreadable);
        EXPECT_NE(model->sourceLines().words().find("Contacts \u2713"), std::string::npos);
        settle(*model);
    }
    for (const auto& book : sources.addressBooks) {
        removeLogs(book.url);
        zeros(book.url);
    }
    auto model = fixture.start();
    model->refreshBookCounts(false);
    ASSERT_TRUE(waitUntil([&] { return model->sourceTrouble().contactsUnreadable; }));
    EXPECT_NE(model->sourceLines().words().find("Contacts \u2717"), std::string::npos)
        << model->sourceLines().words();
    EXPECT_TRUE(row(*model, MacSourceRow::Source::contacts).unreadable);
    EXPECT_FALSE(model->sourceTrouble().messagesUnreadable);
    settle(*model);
}

// Home's own count read copies the address books with Messages and calls: a work disk with no room
// for its copies stops all of them, and Home says so with the folder and the room it needs.
TEST(MacModelSources, HomesCountReadWithoutRoomNamesEverySourceItStoppedAndTheFolder) {
    ModelFixture fixture;
    ReadOnlyDatabase::setPartCopierOnEveryThread([](const fs::path&, const fs::path&) {
        return std::optional<CopyFailure>(CopyFailure{ENOSPC, false});
    });
    const auto restore = qScopeGuard([] { ReadOnlyDatabase::setPartCopierOnEveryThread(nullptr); });
    auto model = fixture.start();
    MacHomePageModel home(model.get());
    model->refreshBookCounts(true);
    ASSERT_TRUE(waitUntil([&] { return !model->sourceTrouble().noRoom.empty(); }));
    const std::string said = home.bookProblem().toStdString();
    EXPECT_TRUE(said.starts_with("Plimsy for Mac can't read Contacts, Messages or calls: the folder " +
                                 model->workRoot().string() + " is out of space."))
        << said;
    settle(*model);
}

// A work folder the reads cannot copy into is named on the sources and on Home, not blamed on the
// read access, and the read is tried again when the window comes back, until the folder mends.
TEST(MacModelSources, AnUnwritableWorkFolderIsNamedOnTheSourcesAndHomeUntilItMends) {
    ModelFixture fixture;
    auto model = fixture.start();
    MacHomePageModel home(model.get());
    model->refreshBookCounts(false);
    ASSERT_TRUE(waitUntil([&] { return model->book().has_value(); }));
    settle(*model);
    // A file stands where the work folder should be.
    const fs::path root = model->workRoot();
    removeWorkFolder(root);
    writeText(root, "");
    model->refreshBookCounts(true);
    ASSERT_TRUE(waitUntil([&] { return !model->sourceTrouble().unwritableFolder.empty(); }));
    EXPECT_EQ(model->sourceTrouble().unwritableFolder, root.string());
    const std::string said = "Couldn't be read \u00B7 the folder " + root.string() + " isn't writable";
    for (auto source :
         {MacSourceRow::Source::contacts, MacSourceRow::Source::messages, MacSourceRow::Source::calls})
        EXPECT_EQ(MacNoAccessCopy::sourceState(row(*model, source)), said)
            << MacNoAccessCopy::sourceName(source);
    EXPECT_EQ(MacNoAccessCopy::sourceState(row(*model, MacSourceRow::Source::linkedIn)), "On");
    EXPECT_EQ(home.bookProblem().toStdString(),
              "The folder " + root.string() +
                  " isn't writable, so Plimsy for Mac has nowhere to copy what it reads.");

    // The folder mends; the window comes back.
    fs::remove(root);
    model->refreshAccess();
    ASSERT_TRUE(waitUntil([&] { return model->sourceTrouble().unwritableFolder.empty(); }));
    EXPECT_TRUE(home.bookProblem().isEmpty());
    EXPECT_EQ(MacNoAccessCopy::sourceState(row(*model, MacSourceRow::Source::messages)), "On");
    settle(*model);
}

}  // namespace mac_model_sources_test
}  // namespace plimsy::testing
