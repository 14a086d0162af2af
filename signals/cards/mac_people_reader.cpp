#include "signals/cards/mac_people_reader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "people/base/unicode.h"
#include "people/handles/dial_string.h"
#include "people/handles/handle_normalizer.h"
#include "signals/cards/city_fold.h"
#include "signals/reading/apple_time.h"
#include "signals/reading/read_only_database.h"

namespace fs = std::filesystem;

namespace plimsy::MacPeopleReader {

const std::array<const char*, 8> statements{
    "select Z_PK, ZFIRSTNAME, ZLASTNAME, ZORGANIZATION from ZABCDRECORD",
    "select ZOWNER, ZFULLNUMBER from ZABCDPHONENUMBER",
    "select ZOWNER, ZADDRESS from ZABCDEMAILADDRESS",
    "select Z_PK, ZOWNER, ZCITY from ZABCDPOSTALADDRESS",
    "select Z_PK, ZTHUMBNAILIMAGEDATA from ZABCDRECORD",
    "select Z_PK, ZSTATE from ZABCDPOSTALADDRESS",
    "select ZOWNER, ZFULLNUMBER, ZLABEL from ZABCDPHONENUMBER",
    "select Z_PK, ZCREATIONDATE from ZABCDRECORD",
};

namespace {

using Row = ReadOnlyDatabase::Row;
using Key = std::int64_t;

enum Statement { names = 0, phones = 1, emails = 2, cities = 3, photos = 4, states = 5, labelledPhones = 6, created = 7 };

// Runs one statement; false when it failed, the rows read before the failure kept.
bool run(const ReadOnlyDatabase& db, Statement which, const ReadOnlyDatabase::RowCallback& visit) {
    try {
        db.each(statements[which], visit);
        return true;
    } catch (...) {
        return false;
    }
}

std::string trimmedText(const Row& row, int column) { return unicode::trimWhitespace(row.string(column).value_or("")); }

struct Book {
    std::vector<Key> keys;
    std::unordered_map<Key, std::array<std::string, 3>> names;
    std::unordered_map<Key, std::pair<Key, std::string>> cityOf;  // owner: (postal key, city)
    std::unordered_map<Key, std::string> stateOf;                 // postal key: state
    std::unordered_map<Key, std::vector<std::string>> handles;
    std::unordered_map<Key, std::vector<std::pair<std::string, std::optional<std::string>>>> phones;
    std::unordered_map<Key, std::vector<std::string>> emails;
    std::unordered_map<Key, Bytes> photos;
    std::unordered_map<Key, Date> createdAt;
};

void readPhones(const ReadOnlyDatabase& db, Book& book, const Normalize& normalize) {
    // A book uses a handful of labels over and over: each is worded once.
    std::unordered_map<std::string, std::optional<std::string>> words;
    auto word = [&words](const std::optional<std::string>& label) -> std::optional<std::string> {
        if (!label) return std::nullopt;
        auto found = words.find(*label);
        if (found == words.end()) found = words.emplace(*label, MacPhoneLabel::word(label)).first;
        return found->second;
    };
    auto visit = [&](bool labelled) {
        return [&book, &normalize, &word, labelled](const Row& row) {
            auto number = row.string(1);
            if (!number) return;
            auto handle = normalizeCard(*number, false, normalize);
            if (!handle) return;
            std::optional<std::string> label = labelled ? word(row.string(2)) : std::nullopt;
            Key owner = row.int64(0);
            book.handles[owner].push_back(*handle);
            book.phones[owner].emplace_back(unicode::trimWhitespace(*number), label);
        };
    };
    if (run(db, labelledPhones, visit(true))) return;
    // An older book without the label column: start again, without labels.
    book.handles.clear();
    book.phones.clear();
    run(db, phones, visit(false));
}

// The items whose key was not met before, in order.
template <class T, class KeyOf>
std::vector<T> withoutRepeats(const std::vector<T>& items, KeyOf keyOf) {
    std::vector<T> kept;
    std::unordered_set<std::string> seen;
    for (const auto& item : items) {
        if (seen.insert(keyOf(item)).second) kept.push_back(item);
    }
    return kept;
}

std::vector<MacCard> readBook(const fs::path& url, std::size_t index, const fs::path& folder, const Normalize& normalize) {
    std::optional<ReadOnlyDatabase> db;
    try {
        db.emplace(ReadOnlyDatabase::snapshot(url, folder, std::nullopt, ReadOnlyDatabase::Policy::people));
    } catch (...) {
        return {};
    }
    Book book;
    run(*db, names, [&](const Row& row) {
        Key key = row.int64(0);
        book.keys.push_back(key);
        book.names[key] = {trimmedText(row, 1), trimmedText(row, 2), trimmedText(row, 3)};
    });
    if (db->hasTable("ZABCDPOSTALADDRESS")) {
        run(*db, cities, [&](const Row& row) {
            std::string city = trimmedText(row, 2);
            if (city.empty()) return;
            Key postal = row.int64(0);
            auto [it, added] = book.cityOf.try_emplace(row.int64(1), postal, city);
            if (!added && postal < it->second.first) it->second = {postal, city};
        });
        if (!book.cityOf.empty()) {
            run(*db, states, [&](const Row& row) {
                std::string state = trimmedText(row, 1);
                if (!state.empty()) book.stateOf[row.int64(0)] = state;
            });
        }
    }
    readPhones(*db, book, normalize);
    run(*db, emails, [&](const Row& row) {
        auto address = row.string(1);
        if (!address) return;
        auto handle = normalizeCard(*address, true, normalize);
        if (!handle) return;
        Key owner = row.int64(0);
        book.handles[owner].push_back(*handle);
        book.emails[owner].push_back(unicode::trimWhitespace(*address));
    });
    run(*db, photos, [&](const Row& row) {
        auto stored = row.blob(1);
        if (!stored) return;
        if (auto image = thumbnail(*stored, url)) book.photos[row.int64(0)] = std::move(*image);
    });
    run(*db, created, [&](const Row& row) {
        if (row.isNull(1)) return;
        // A value no 64-bit microsecond count holds gives no creation instant.
        if (auto time = AppleTime::fromSeconds(row.float64(1))) book.createdAt[row.int64(0)] = time->date();
    });
    db.reset();

    std::sort(book.keys.begin(), book.keys.end());
    std::vector<MacCard> cards;
    cards.reserve(book.keys.size());
    for (Key key : book.keys) {
        MacCard card;
        card.id = std::to_string(index) + ":" + std::to_string(key);
        const auto& name = book.names[key];
        card.firstName = name[0];
        card.lastName = name[1];
        card.company = name[2];
        if (auto city = book.cityOf.find(key); city != book.cityOf.end()) {
            auto state = book.stateOf.find(city->second.first);
            card.city = MacCityFold::withState(
                city->second.second, state != book.stateOf.end() ? std::optional(state->second) : std::nullopt);
        }
        card.handles = withoutRepeats(book.handles[key], [](const std::string& handle) { return handle; });
        for (const auto& [phone, label] : withoutRepeats(book.phones[key], [](const auto& pair) { return pair.first; })) {
            card.phones.push_back(phone);
            card.phoneLabels.push_back(label);
        }
        card.emails = withoutRepeats(book.emails[key], [](const std::string& email) { return unicode::lowercased(email); });
        if (auto photo = book.photos.find(key); photo != book.photos.end()) card.thumbnail = photo->second;
        if (auto at = book.createdAt.find(key); at != book.createdAt.end()) card.createdAt = at->second;
        cards.push_back(std::move(card));
    }
    return cards;
}

bool isPhotoName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == '-'; });
}

std::optional<Bytes> externalPhoto(ByteView stored, const fs::path& book) {
    auto end = std::find(stored.begin() + 1, stored.end(), 0);
    // Names are checked byte by byte, so nothing but hex digits and "-" (no "/" or "..") gets
    // into the path; a repaired invalid sequence can only fail the check.
    std::string name(stored.begin() + 1, end);
    if (!isPhotoName(name)) return std::nullopt;
    fs::path file = book.parent_path() / ("." + book.stem().string() + "_SUPPORT") / "_EXTERNAL_DATA" / name;
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    auto size = fs::file_size(file, error);
    if (error || size < 1 || size > kMaxPhotoBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    Bytes bytes(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return std::nullopt;
    // A file that grew since its size was read is not read past the bound.
    return bytes;
}

}  // namespace

std::optional<std::string> normalizeCard(std::string_view raw, bool email, const Normalize& normalize) {
    if (auto handle = HandleNormalizer::normalize(raw, email ? HandleKind::email : HandleKind::phone)) {
        auto value = normalize(handle->value);
        if (value && !value->empty()) return value;
    }
    auto value = email ? normalize(raw) : normalize(DialString::dialablePart(raw));
    if (value && !value->empty()) return value;
    return std::nullopt;
}

bool looksLikeImage(ByteView bytes) {
    if (bytes.size() < 4) return false;
    if ((bytes[0] == 'I' && bytes[1] == 'I') || (bytes[0] == 'M' && bytes[1] == 'M')) return true;
    if (bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G') return true;
    if (bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return true;
    return bytes.size() >= 8 && bytes[4] == 'f' && bytes[5] == 't' && bytes[6] == 'y' && bytes[7] == 'p';
}

std::optional<Bytes> thumbnail(ByteView stored, const fs::path& book) {
    if (stored.empty()) return std::nullopt;
    std::optional<Bytes> image;
    if (stored[0] == 1) {
        if (stored.size() - 1 > kMaxPhotoBytes) return std::nullopt;
        image = Bytes(stored.begin() + 1, stored.end());
    } else if (stored[0] == 2) {
        image = externalPhoto(stored, book);
    } else {
        if (stored.size() > kMaxPhotoBytes) return std::nullopt;
        image = Bytes(stored.begin(), stored.end());
    }
    if (!image || image->size() > kMaxPhotoBytes || !looksLikeImage(*image)) return std::nullopt;
    return image;
}

std::vector<MacCard> read(const MacSources& sources, const fs::path& workDir, const Normalize& normalize) {
    std::vector<MacCard> cards;
    for (std::size_t i = 0; i < sources.addressBooks.size(); ++i) {
        fs::path folder = workDir / ("people" + std::to_string(i));
        auto book = readBook(sources.addressBooks[i].url, i, folder, normalize);
        cards.insert(cards.end(), std::make_move_iterator(book.begin()), std::make_move_iterator(book.end()));
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    return cards;
}

}  // namespace plimsy::MacPeopleReader
