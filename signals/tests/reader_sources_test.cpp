// Finding the local databases under a read-source root.
#include <gtest/gtest.h>

#include <filesystem>

#include "signals/reading/mac_sources.h"
#include "tools/testsupport/test_support.h"

namespace plimsy {
namespace reader_sources_test {

namespace fs = std::filesystem;
using testing::ScratchDir;

void touch(const fs::path& path) {
    testing::writeText(path, "x");
}

TEST(ReaderSources, MessagesAndCallsCandidates) {
    ScratchDir dir;
    fs::path root = dir.path();
    EXPECT_EQ(MacSources::locate(root), MacSources{});
    EXPECT_TRUE(MacSources::locate(root / "missing").isEmpty());

    touch(root / "Messages" / "chat.db");
    touch(root / "Application Support" / "CallHistoryDB" / "CallHistory.storedata");
    MacSources nested = MacSources::locate(root);
    EXPECT_EQ(nested.messages, root / "Messages" / "chat.db");
    EXPECT_EQ(nested.calls, root / "Application Support" / "CallHistoryDB" / "CallHistory.storedata");

    touch(root / "chat.db");
    fs::create_directories(root / "CallHistory.storedata");  // a folder counts as existing
    MacSources flat = MacSources::locate(root);
    EXPECT_EQ(flat.messages, root / "chat.db");
    EXPECT_EQ(flat.calls, root / "CallHistory.storedata");
    EXPECT_EQ(MacSources::live(root).messages, std::nullopt);  // looks in root/Library
}

TEST(ReaderSources, IsEmptyIgnoresAddressBooks) {
    MacSources sources;
    sources.addressBooks.push_back({"/x/AddressBook-v22.abcddb", "abc123"});
    EXPECT_TRUE(sources.isEmpty());
    sources.calls = "/x/CallHistory.storedata";
    EXPECT_FALSE(sources.isEmpty());
}

TEST(ReaderSources, BooksInPlaceAreOrderedByTag) {
    ScratchDir dir;
    fs::path library = dir / "Library";
    fs::path books = library / "Application Support" / "AddressBook";
    touch(books / "AddressBook-v22.abcddb");
    touch(books / "AddressBook-v22.abcddb-wal");
    touch(books / "Sources" / "A1" / "AddressBook-v22.abcddb");
    touch(books / "Sources" / "B2" / "deep" / "AddressBook-v22.abcddb");
    touch(books / "Sources" / "C3" / "Other.abcddb");
    touch(library / "Messages" / "chat.db");

    MacSources sources = MacSources::live(dir.path());
    EXPECT_EQ(sources.messages, library / "Messages" / "chat.db");
    ASSERT_EQ(sources.addressBooks.size(), 3u);
    std::vector<std::string> tags;
    std::set<fs::path> urls;
    for (const auto& book : sources.addressBooks) {
        EXPECT_EQ(book.tag, MacSources::copyTag(book.url.parent_path().string()));
        EXPECT_EQ(book.tag.size(), 6u);
        tags.push_back("ab_" + book.tag + "_");
        urls.insert(book.url);
    }
    EXPECT_TRUE(std::is_sorted(tags.begin(), tags.end()));
    EXPECT_EQ(urls, (std::set<fs::path>{books / "AddressBook-v22.abcddb",
                                        books / "Sources" / "A1" / "AddressBook-v22.abcddb",
                                        books / "Sources" / "B2" / "deep" / "AddressBook-v22.abcddb"}));
}

TEST(ReaderSources, PreparedCopiesWinOverBooksInPlace) {
    ScratchDir dir;
    fs::path root = dir.path();
    touch(root / "Application Support" / "AddressBook" / "AddressBook-v22.abcddb");
    touch(root / "ab_b2_AddressBook-v22.abcddb");
    touch(root / "ab_a1_AddressBook-v22.abcddb");
    touch(root / "ab_a1_AddressBook-v22.abcddb-wal");
    touch(root / "xab_c3_AddressBook-v22.abcddb");
    touch(root / "ab__AddressBook-v22.abcddb");
    MacSources sources = MacSources::locate(root);
    EXPECT_EQ(sources.addressBooks,
              (std::vector<MacSources::AddressBookFile>{{root / "ab__AddressBook-v22.abcddb", ""},
                                                        {root / "ab_a1_AddressBook-v22.abcddb", "a1"},
                                                        {root / "ab_b2_AddressBook-v22.abcddb", "b2"}}));
}

TEST(ReaderSources, CopyTag) {
    EXPECT_EQ(MacSources::copyTag("abc"), "0bee89");
    EXPECT_NE(MacSources::copyTag("/a/Sources/1"), MacSources::copyTag("/a/Sources/2"));
}

}  // namespace reader_sources_test
}  // namespace plimsy
