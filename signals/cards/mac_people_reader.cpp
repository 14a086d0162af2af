#include "signals/cards/mac_people_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// White space trimmed from both ends; plain ASCII in place, without a copy.
std::string trimmed(std::string text) {
    if (!unicode::isAscii(text)) return unicode::trimWhitespace(text);
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t end = text.size();
    while (end > 0 && isSpace(text[end - 1])) --end;
    std::size_t begin = 0;
    while (begin < end && isSpace(text[begin])) ++begin;
    text.erase(end);
    text.erase(0, begin);
    return text;
}

std::string trimmedText(const Row& row, int column) { return trimmed(row.string(column).value_or("")); }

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
    // Opening does not wait on a pipe or a device; only a regular file of a size within the
    // bound is read, and never more than that size.
    int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return std::nullopt;
    std::optional<Bytes> bytes;
    struct stat info {};
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 1 &&
        static_cast<std::uint64_t>(info.st_size) <= kMaxPhotoBytes) {
        Bytes read(static_cast<std::size_t>(info.st_size));
        std::size_t filled = 0;
        while (filled < read.size()) {
            ssize_t got = ::read(descriptor, read.data() + filled, read.size() - filled);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            filled += static_cast<std::size_t>(got);
        }
        if (filled == read.size()) bytes = std::move(read);
    }
    ::close(descriptor);
    return bytes;
}

// thumbnail() over bytes the caller hands over, which become the image without a copy.
std::optional<Bytes> thumbnailOf(Bytes&& stored, const fs::path& book) {
    if (stored.empty()) return std::nullopt;
    std::optional<Bytes> image;
    if (stored[0] == 1) {
        if (stored.size() - 1 > kMaxPhotoBytes) return std::nullopt;
        stored.erase(stored.begin());
        image = std::move(stored);
    } else if (stored[0] == 2) {
        image = externalPhoto(stored, book);
    } else {
        if (stored.size() > kMaxPhotoBytes) return std::nullopt;
        image = std::move(stored);
    }
    if (!image || image->size() > kMaxPhotoBytes || !looksLikeImage(*image)) return std::nullopt;
    return image;
}

// What the rows say of one record; rows of an owner without a record are gathered too but
// never become a card.
struct Person {
    std::array<std::string, 3> names;  // first, last, company
    std::optional<std::pair<Key, std::string>> city;  // the postal row with the smallest key
    std::vector<std::string> handles;
    std::vector<std::pair<std::string, std::optional<std::string>>> phones;
    std::vector<std::string> emails;
    std::optional<Bytes> photo;
    std::optional<Date> createdAt;
};

struct Book {
    std::vector<Key> keys;
    std::unordered_map<Key, Person> people;
    std::unordered_map<Key, std::string> stateOf;  // postal key: state
    bool hasCities = false;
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
            Person& person = book.people[row.int64(0)];
            person.handles.push_back(std::move(*handle));
            person.phones.emplace_back(trimmed(std::move(*number)), std::move(label));
        };
    };
    if (run(db, labelledPhones, visit(true))) return;
    // An older book without the label column: start again, without labels.
    for (auto& [key, person] : book.people) {
        person.handles.clear();
        person.phones.clear();
    }
    run(db, phones, visit(false));
}

// The items whose key was not met before, in order. Most cards hold a few items, which are
// compared directly; a long list goes through a set.
template <class T, class KeyOf>
std::vector<T> withoutRepeats(std::vector<T>&& items, KeyOf keyOf) {
    if (items.size() < 2) return std::move(items);
    std::vector<T> kept;
    kept.reserve(items.size());
    if (items.size() <= 8) {
        std::vector<std::string> keys;
        keys.reserve(items.size());
        for (auto& item : items) {
            std::string key = keyOf(item);
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
            keys.push_back(std::move(key));
            kept.push_back(std::move(item));
        }
        return kept;
    }
    std::unordered_set<std::string> seen;
    for (auto& item : items) {
        if (seen.insert(keyOf(item)).second) kept.push_back(std::move(item));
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
        book.people[key].names = {trimmedText(row, 1), trimmedText(row, 2), trimmedText(row, 3)};
    });
    book.people.reserve(book.keys.size());
    if (db->hasTable("ZABCDPOSTALADDRESS")) {
        run(*db, cities, [&](const Row& row) {
            std::string city = trimmedText(row, 2);
            if (city.empty()) return;
            Key postal = row.int64(0);
            auto& kept = book.people[row.int64(1)].city;
            if (!kept || postal < kept->first) kept.emplace(postal, std::move(city));
            book.hasCities = true;
        });
        if (book.hasCities) {
            run(*db, states, [&](const Row& row) {
                std::string state = trimmedText(row, 1);
                if (!state.empty()) book.stateOf[row.int64(0)] = std::move(state);
            });
        }
    }
    readPhones(*db, book, normalize);
    run(*db, emails, [&](const Row& row) {
        auto address = row.string(1);
        if (!address) return;
        auto handle = normalizeCard(*address, true, normalize);
        if (!handle) return;
        Person& person = book.people[row.int64(0)];
        person.handles.push_back(std::move(*handle));
        person.emails.push_back(trimmed(std::move(*address)));
    });
    run(*db, photos, [&](const Row& row) {
        auto stored = row.blob(1);
        if (!stored) return;
        if (auto image = thumbnailOf(std::move(*stored), url)) book.people[row.int64(0)].photo = std::move(*image);
    });
    run(*db, created, [&](const Row& row) {
        if (row.isNull(1)) return;
        // A value no 64-bit microsecond count holds gives no creation instant.
        if (auto time = AppleTime::fromSeconds(row.float64(1))) book.people[row.int64(0)].createdAt = time->date();
    });
    db.reset();

    std::sort(book.keys.begin(), book.keys.end());
    std::vector<MacCard> cards;
    cards.reserve(book.keys.size());
    for (Key key : book.keys) {
        Person& person = book.people[key];
        MacCard card;
        card.id = std::to_string(index) + ":" + std::to_string(key);
        card.firstName = std::move(person.names[0]);
        card.lastName = std::move(person.names[1]);
        card.company = std::move(person.names[2]);
        if (person.city) {
            auto state = book.stateOf.find(person.city->first);
            card.city = MacCityFold::withState(
                person.city->second, state != book.stateOf.end() ? std::optional(state->second) : std::nullopt);
        }
        card.handles = withoutRepeats(std::move(person.handles), [](const std::string& handle) { return handle; });
        for (auto& [phone, label] :
             withoutRepeats(std::move(person.phones), [](const auto& pair) { return pair.first; })) {
            card.phones.push_back(std::move(phone));
            card.phoneLabels.push_back(std::move(label));
        }
        card.emails = withoutRepeats(std::move(person.emails),
                                     [](const std::string& email) { return unicode::lowercased(email); });
        card.thumbnail = std::move(person.photo);
        card.createdAt = person.createdAt;
        cards.push_back(std::move(card));
    }
    return cards;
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
    return thumbnailOf(Bytes(stored.begin(), stored.end()), book);
}

std::vector<MacCard> read(const MacSources& sources, const fs::path& workDir, const Normalize& normalize) {
    std::vector<MacCard> cards;
    for (std::size_t i = 0; i < sources.addressBooks.size(); ++i) {
        fs::path folder = workDir / ("people" + std::to_string(i));
        auto book = readBook(sources.addressBooks[i].url, i, folder, normalize);
        if (cards.empty()) {
            cards = std::move(book);
        } else {
            cards.insert(cards.end(), std::make_move_iterator(book.begin()), std::make_move_iterator(book.end()));
        }
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    return cards;
}

}  // namespace plimsy::MacPeopleReader
