// The local databases a read will use, found by fixed names under a root folder: the
// user's Library folder, or a folder prepared with copies of the databases.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plimsy {

struct MacSources {
    struct AddressBookFile {
        std::filesystem::path url;
        // Six hex characters for a book found in place, or the tag in a prepared copy's name.
        std::string tag;
        bool operator==(const AddressBookFile&) const = default;
    };

    std::optional<std::filesystem::path> messages;
    std::optional<std::filesystem::path> calls;
    std::vector<AddressBookFile> addressBooks;

    bool operator==(const MacSources&) const = default;

    // locate(in:) of the home folder's "Library".
    static MacSources live(const std::filesystem::path& home);
    // What exists under the root; never fails.
    static MacSources locate(const std::filesystem::path& root);
    // The first six hex characters of the MD5 of the folder path followed by a line feed.
    static std::string copyTag(std::string_view folder);

    // The name the user is told for an address book: every book in place shares one file name,
    // so one found there is named by its path under the "AddressBook" folder
    // ("Sources/<id>/AddressBook-v22.abcddb", or the file's name for the main book); any other
    // book (a prepared copy, whose name carries its tag) by its file name.
    static std::string bookName(const std::filesystem::path& book);

    // True when there is neither a Messages database nor a call-history store.
    bool isEmpty() const { return !messages && !calls; }
};

}  // namespace plimsy
