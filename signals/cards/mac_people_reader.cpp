#include "signals/cards/mac_people_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "people/base/unicode.h"
#include "people/handles/dial_string.h"
#include "people/handles/handle_normalizer.h"
#include "signals/cards/city_fold.h"
#include "signals/reading/apple_time.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/read_only_database.h"
#include "signals/synchost/read_failure_words.h"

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

enum Statement {
    names = 0,
    phones = 1,
    emails = 2,
    cities = 3,
    photos = 4,
    states = 5,
    labelledPhones = 6,
    created = 7
};

// Runs one statement; false when it failed, the rows read before the failure kept.
bool run(const ReadOnlyDatabase& db, Statement which, const ReadOnlyDatabase::RowCallback& visit) {
    try {
        db.each(statements[which], visit);
        return true;
    } catch (const std::exception&) {
        return false;  // the caller reads the book without what this statement gives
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

std::string trimmedText(const Row& row, int column) {
    return trimmed(row.string(column).value_or(""));
}

bool isPhotoName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == '-'; });
}

// Where a book keeps the photos it stores as files.
fs::path externalFolder(const fs::path& book) {
    return book.parent_path() / ("." + book.stem().string() + "_SUPPORT") / "_EXTERNAL_DATA";
}

std::optional<Bytes> externalPhoto(ByteView stored, const fs::path& folder) {
    auto end = std::find(stored.begin() + 1, stored.end(), 0);
    // Names are checked byte by byte, so nothing but hex digits and "-" (no "/" or "..") gets
    // into the path; a repaired invalid sequence can only fail the check.
    std::string name(stored.begin() + 1, end);
    if (!isPhotoName(name)) return std::nullopt;
    fs::path file = folder / name;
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

// thumbnail() over bytes the caller hands over, which become the image without a copy, with
// the book's external folder.
std::optional<Bytes> thumbnailOf(Bytes&& stored, const fs::path& external) {
    if (stored.empty()) return std::nullopt;
    std::optional<Bytes> image;
    if (stored[0] == 1) {
        if (stored.size() - 1 > kMaxPhotoBytes) return std::nullopt;
        stored.erase(stored.begin());
        image = std::move(stored);
    } else if (stored[0] == 2) {
        image = externalPhoto(stored, external);
    } else {
        if (stored.size() > kMaxPhotoBytes) return std::nullopt;
        image = std::move(stored);
    }
    if (!image || image->size() > kMaxPhotoBytes || !looksLikeImage(*image)) return std::nullopt;
    return image;
}

// What the rows say of one record.
struct Person {
    std::array<std::string, 3> names;                 // first, last, company
    std::optional<std::pair<Key, std::string>> city;  // the postal row with the smallest key
    std::vector<std::string> handles;
    std::vector<std::pair<std::string, std::optional<std::string>>> phones;
    std::vector<std::string> emails;
    std::optional<Bytes> photo;
    std::optional<Date> createdAt;
};

struct Book {
    std::vector<Key> keys;                         // ascending
    std::vector<Person> people;                    // parallel to keys
    std::unordered_map<Key, std::string> stateOf;  // postal key: state
    bool hasCities = false;

    // The record of a key; nothing for rows of an owner without a record, which never become
    // a card.
    Person* find(Key key) {
        auto at = std::lower_bound(keys.begin(), keys.end(), key);
        if (at == keys.end() || *at != key) return nullptr;
        return &people[static_cast<std::size_t>(at - keys.begin())];
    }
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
            Person* person = book.find(row.int64(0));
            if (!person) return;
            auto number = row.string(1);
            if (!number) return;
            auto handle = normalizeCard(*number, false, normalize);
            if (!handle) return;
            std::optional<std::string> label = labelled ? word(row.string(2)) : std::nullopt;
            person->handles.push_back(std::move(*handle));
            person->phones.emplace_back(trimmed(std::move(*number)), std::move(label));
        };
    };
    if (run(db, labelledPhones, visit(true))) return;
    // An older book without the label column: start again, without labels.
    for (Person& person : book.people) {
        person.handles.clear();
        person.phones.clear();
    }
    run(db, phones, visit(false));
}

// The items whose key was not met before, in order. A key is owned text or a view into its
// item; views are taken of the kept items, which never move once kept. Most cards hold a few
// items, which are compared directly; a long list goes through a set.
template <class T, class KeyOf>
std::vector<T> withoutRepeats(std::vector<T>&& items, KeyOf keyOf) {
    if (items.size() < 2) return std::move(items);
    using ItemKey = std::decay_t<std::invoke_result_t<KeyOf&, const T&>>;
    std::vector<T> kept;
    kept.reserve(items.size());
    auto keep = [&](T& item, ItemKey&& key) -> ItemKey {
        kept.push_back(std::move(item));
        if constexpr (std::is_same_v<ItemKey, std::string>) {
            return std::move(key);
        } else {
            return keyOf(kept.back());
        }
    };
    if (items.size() <= 8) {
        std::vector<ItemKey> keys;
        keys.reserve(items.size());
        for (auto& item : items) {
            ItemKey key = keyOf(item);
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                keys.push_back(keep(item, std::move(key)));
        }
        return kept;
    }
    std::unordered_set<ItemKey> seen;
    for (auto& item : items) {
        ItemKey key = keyOf(item);
        if (!seen.count(key)) seen.insert(keep(item, std::move(key)));
    }
    return kept;
}

std::vector<MacCard> readBook(const fs::path& url, std::size_t index, const fs::path& folder,
                              const Normalize& normalize, std::vector<std::string>* unread) {
    std::optional<ReadOnlyDatabase> db;
    try {
        db.emplace(ReadOnlyDatabase::snapshot(url, folder, std::nullopt, ReadOnlyDatabase::Policy::people));
    } catch (const std::exception& error) {
        // A full folder fails the whole read: a list without the book's people is not the list.
        if (MacSignalsError::ofKind(error, MacSignalsError::Kind::noSpace)) throw;
        // A book that cannot be copied or opened adds no people; the others still do.
        if (unread) unread->push_back(unreadBookWords(url, error));
        return {};
    }
    Book book;
    run(*db, names, [&](const Row& row) {
        book.keys.push_back(row.int64(0));
        book.people.emplace_back().names = {trimmedText(row, 1), trimmedText(row, 2), trimmedText(row, 3)};
    });
    // Rows come in key order as a rule; otherwise both lists are put in that order.
    if (!std::is_sorted(book.keys.begin(), book.keys.end())) {
        std::vector<std::size_t> order(book.keys.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return book.keys[a] < book.keys[b]; });
        std::vector<Key> keys;
        std::vector<Person> people;
        keys.reserve(order.size());
        people.reserve(order.size());
        for (std::size_t i : order) {
            keys.push_back(book.keys[i]);
            people.push_back(std::move(book.people[i]));
        }
        book.keys = std::move(keys);
        book.people = std::move(people);
    }
    if (db->hasTable("ZABCDPOSTALADDRESS")) {
        run(*db, cities, [&](const Row& row) {
            Person* person = book.find(row.int64(1));
            if (!person) return;
            std::string city = trimmedText(row, 2);
            if (city.empty()) return;
            Key postal = row.int64(0);
            auto& kept = person->city;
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
        Person* person = book.find(row.int64(0));
        if (!person) return;
        auto address = row.string(1);
        if (!address) return;
        auto handle = normalizeCard(*address, true, normalize);
        if (!handle) return;
        person->handles.push_back(std::move(*handle));
        person->emails.push_back(trimmed(std::move(*address)));
    });
    const fs::path external = externalFolder(url);
    run(*db, photos, [&](const Row& row) {
        auto stored = row.blob(1);
        if (!stored) return;
        Person* person = book.find(row.int64(0));
        if (!person) return;
        if (auto image = thumbnailOf(std::move(*stored), external)) person->photo = std::move(*image);
    });
    run(*db, created, [&](const Row& row) {
        Person* person = book.find(row.int64(0));
        if (!person || row.isNull(1)) return;
        // A value no 64-bit microsecond count holds gives no creation instant.
        if (auto time = AppleTime::fromSeconds(row.float64(1))) person->createdAt = time->date();
    });
    db.reset();

    std::vector<MacCard> cards;
    cards.reserve(book.keys.size());
    for (std::size_t i = 0; i < book.keys.size(); ++i) {
        const Key key = book.keys[i];
        Person& person = book.people[i];
        MacCard card;
        card.id = std::to_string(index) + ":" + std::to_string(key);
        card.firstName = std::move(person.names[0]);
        card.lastName = std::move(person.names[1]);
        card.company = std::move(person.names[2]);
        if (person.city) {
            auto state = book.stateOf.find(person.city->first);
            card.city = MacCityFold::withState(person.city->second, state != book.stateOf.end()
                                                                        ? std::optional(state->second)
                                                                        : std::nullopt);
        }
        card.handles = withoutRepeats(std::move(person.handles),
                                      [](const std::string& handle) { return std::string_view(handle); });
        for (auto& [phone, label] : withoutRepeats(
                 std::move(person.phones), [](const auto& pair) { return std::string_view(pair.first); })) {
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
    return thumbnailOf(Bytes(stored.begin(), stored.end()), externalFolder(book));
}

std::string unreadBookWords(const fs::path& book, const std::exception& error) {
    const std::string name = MacSources::bookName(book);
    if (MacSignalsError::ofKind(error, MacSignalsError::Kind::damaged))
        return name + " is damaged or isn't a database";
    if (MacReadFailureWords::deniedDatabase(error)) return name + " isn't readable by this user";
    if (MacSignalsError::ofKind(error, MacSignalsError::Kind::busy))
        return name + " is busy, another app is writing to it";
    return name + ": " + error.what();
}

std::optional<std::string> noBookReadWords(std::size_t books, const std::vector<std::string>& unread) {
    if (books == 0 || unread.empty()) return std::nullopt;
    // Books of several accounts share a file name: the same words are said once.
    std::string causes;
    std::vector<std::string> said;
    for (const std::string& words : unread) {
        if (std::find(said.begin(), said.end(), words) != said.end()) continue;
        said.push_back(words);
        causes += (causes.empty() ? "" : "; ") + words;
    }
    if (unread.size() < books)
        return "Plimsy for Mac couldn't read " + std::to_string(unread.size()) + " of your " +
               std::to_string(books) + " address books: " + causes +
               ". Until it can, the people only in those aren't listed, nor their messages and calls.";
    return "Plimsy for Mac couldn't read Contacts: " + causes +
           ". Until it can, nobody from your Contacts is listed, nor their messages and calls.";
}

std::vector<MacCard> read(const MacSources& sources, const fs::path& workDir, const Normalize& normalize,
                          std::vector<std::string>* unread) {
    std::vector<std::vector<MacCard>> books;
    std::size_t count = 0;
    for (std::size_t i = 0; i < sources.addressBooks.size(); ++i) {
        fs::path folder = workDir / ("people" + std::to_string(i));
        books.push_back(readBook(sources.addressBooks[i].url, i, folder, normalize, unread));
        count += books.back().size();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::vector<MacCard> cards;
    cards.reserve(count);
    for (auto& book : books)
        cards.insert(cards.end(), std::make_move_iterator(book.begin()), std::make_move_iterator(book.end()));
    return cards;
}

}  // namespace plimsy::MacPeopleReader
