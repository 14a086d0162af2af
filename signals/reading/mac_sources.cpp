#include "signals/reading/mac_sources.h"

#include <sys/stat.h>

#include <algorithm>

#include "people/base/bytes.h"
#include "people/base/crypto.h"

namespace plimsy {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBookName = "AddressBook-v22.abcddb";

// An object at the path, links followed; a folder counts, and so does an unreadable file.
bool objectExists(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::optional<fs::path> firstExisting(const fs::path& root, std::initializer_list<fs::path> candidates) {
    for (const fs::path& candidate : candidates) {
        fs::path full = root / candidate;
        if (objectExists(full)) return full;
    }
    return std::nullopt;
}

// The second piece of the name split at every "_", empty pieces counted.
std::string preparedTag(std::string_view name) {
    std::size_t first = name.find('_');
    if (first == std::string_view::npos) return {};
    std::size_t second = name.find('_', first + 1);
    return std::string(name.substr(
        first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
}

std::vector<MacSources::AddressBookFile> preparedBooks(const fs::path& root) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.starts_with("ab_") && name.ends_with(kBookName)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    std::vector<MacSources::AddressBookFile> books;
    for (const std::string& name : names) books.push_back({root / name, preparedTag(name)});
    return books;
}

std::vector<MacSources::AddressBookFile> booksInPlace(const fs::path& root) {
    std::vector<MacSources::AddressBookFile> books;
    std::error_code error;
    fs::recursive_directory_iterator it(root / "Application Support" / "AddressBook",
                                        fs::directory_options::skip_permission_denied, error);
    for (fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        if (it->path().filename() != kBookName) continue;
        books.push_back({it->path(), MacSources::copyTag(it->path().parent_path().string())});
    }
    std::stable_sort(books.begin(), books.end(),
                     [](const auto& a, const auto& b) { return "ab_" + a.tag + "_" < "ab_" + b.tag + "_"; });
    return books;
}

}  // namespace

MacSources MacSources::live(const fs::path& home) {
    return locate(home / "Library");
}

MacSources MacSources::locate(const fs::path& root) {
    MacSources sources;
    sources.messages = firstExisting(root, {"chat.db", fs::path("Messages") / "chat.db"});
    sources.calls =
        firstExisting(root, {"CallHistory.storedata",
                             fs::path("Application Support") / "CallHistoryDB" / "CallHistory.storedata"});
    sources.addressBooks = preparedBooks(root);
    if (sources.addressBooks.empty()) sources.addressBooks = booksInPlace(root);
    return sources;
}

std::string MacSources::bookName(const fs::path& book) {
    // The nearest "Application Support/AddressBook" above the book, which booksInPlace walks.
    for (fs::path folder = book.parent_path(); folder.has_relative_path(); folder = folder.parent_path()) {
        if (folder.filename() == "AddressBook" && folder.parent_path().filename() == "Application Support")
            return book.lexically_relative(folder).generic_string();
    }
    return book.filename().string();
}

std::string MacSources::copyTag(std::string_view folder) {
    std::string text(folder);
    text += '\n';
    auto digest = md5(viewOf(text));
    return toHex(digest).substr(0, 6);
}

}  // namespace plimsy
