// Reads the user's address-book databases into contact cards. Each book is copied into a
// private folder, the copy is read under the people column policy by eight fixed statements,
// and the folder is removed again. A live database is never opened.
#pragma once

#include <array>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "people/base/bytes.h"
#include "people/cards/mac_card.h"
#include "signals/reading/mac_sources.h"

namespace plimsy::MacPeopleReader {

using Normalize = std::function<std::optional<std::string>(std::string_view)>;

// A photo larger than this is left out.
inline constexpr std::size_t kMaxPhotoBytes = 400000;

// The only statements the reader runs, in the order they are listed (not run).
extern const std::array<const char*, 8> statements;

// The cards of every book, book by book: ids "<book position>:<Z_PK>", ascending Z_PK within
// a book. Book i is copied into "<workDir>/people<i>", which is removed afterwards whether or
// not the book could be read. A book that cannot be read gives no cards, a failing statement
// only leaves its fields empty; only a work folder without room for a copy throws
// (MacSignalsError::noSpace), as a list without that book's people is not the list. Two reads at once need
// different work folders. When `unread` is given, it gets the words of each book that could not
// be copied or opened (`unreadBookWords`).
std::vector<MacCard> read(const MacSources& sources, const std::filesystem::path& workDir,
                          const Normalize& normalize, std::vector<std::string>* unread = nullptr);

// Why a book could not be read, for the user, the book named by MacSources::bookName:
// "Sources/<id>/AddressBook-v22.abcddb isn't readable by this user" or "… is damaged or isn't a
// database", else the book and the error.
std::string unreadBookWords(const std::filesystem::path& book, const std::exception& error);

// The sentence for a read that found address books and could not read all of them (none, or
// some); nothing when there were none or every one was read.
std::optional<std::string> noBookReadWords(std::size_t books, const std::vector<std::string>& unread);

// The handle of one phone number or e-mail address: `normalize` of its normal form, else of
// the address as written or the number's dialable part; nothing when both give nothing.
std::optional<std::string> normalizeCard(std::string_view raw, bool email, const Normalize& normalize);

// A stored photo value: 1 and the image inline; 2 and the name of a file in the book's
// "_EXTERNAL_DATA" folder (hex digits and "-", at most 64); anything else the image itself.
// Nothing unless the image is at most kMaxPhotoBytes and looksLikeImage; a file's size is
// checked before it is read.
std::optional<Bytes> thumbnail(ByteView stored, const std::filesystem::path& book);

// TIFF, PNG, JPEG or an ISO media file ("ftyp" at byte 4), by the first twelve bytes.
bool looksLikeImage(ByteView bytes);

}  // namespace plimsy::MacPeopleReader
