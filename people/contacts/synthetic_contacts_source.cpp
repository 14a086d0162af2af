/*
 * Keeps records by identifier in a map, their order in a separate list and the edits in a growing
 * history, all under one mutex. An edit changes the map and the list together, then enters the
 * history under the next counter value. A reader passes a token back to learn which identifiers
 * changed after it, then asks for their records. Answers are copies, so they stay valid after the
 * lock is released.
 */
#include "people/contacts/synthetic_contacts_source.h"

#include <algorithm>
#include <charconv>

#include "people/base/errors.h"

namespace plimsy {

namespace {

void removeAll(std::vector<std::string>& list, const std::string& id) {
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

void appendOnce(std::vector<std::string>& list, const std::string& id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// A signed decimal number; 0 for anything else.
std::int64_t tokenValue(const std::optional<Bytes>& token) {
    // Entries in the history are numbered from 2, since the counter starts at 1 and rises before
    // the first is stored. A result of 0 therefore selects all of them.
    if (!token) return 0;
    std::string text = textOf(*token);
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars takes a minus sign but no plus sign, so "+7" is read from the 7.
    if (begin != end && *begin == '+') ++begin;
    std::int64_t value = 0;
    auto [rest, error] = std::from_chars(begin, end, value);
    // Text left over, as in "12a", and a number too large for 64 bits both count as 0.
    if (error != std::errc{} || rest != end) return 0;
    return value;
}

}  // namespace

SyntheticContactsSource::SyntheticContactsSource(std::vector<ContactRecord> records,
                                                 std::vector<SourceAccountRecord> accounts,
                                                 std::map<std::string, std::vector<std::string>> containerOf,
                                                 ContactsAccess access)
    : containerOf_(std::move(containerOf)), accounts_(std::move(accounts)), access_(access) {
    for (auto& record : records) {
        // The identifier is copied out first, because the record that holds it is moved into the
        // map on the next line.
        std::string id = record.identifier;
        if (!book_.emplace(id, std::move(record)).second) throw Error("duplicate contact identifier");
        order_.push_back(std::move(id));
    }
}

void SyntheticContactsSource::apply(const std::vector<ContactRecord>& upsert,
                                    const std::vector<std::string>& remove) {
    std::lock_guard lock(mutex_);
    ContactChanges edit;
    for (const auto& record : upsert) {
        // This test must come before the assignment below, whose operator[] creates the entry and
        // would make each identifier look known.
        if (!book_.count(record.identifier)) order_.push_back(record.identifier);
        book_[record.identifier] = record;
        edit.addedOrUpdated.push_back(record.identifier);
    }
    // Deletions run last, so an identifier in both lists ends up deleted; changes() folds an entry
    // in the same order.
    for (const auto& id : remove) {
        book_.erase(id);
        removeAll(order_, id);
    }
    edit.deleted = remove;
    ++tokenCounter_;
    history_.emplace_back(tokenCounter_, std::move(edit));
}

std::vector<SourceAccountRecord> SyntheticContactsSource::containers() {
    std::lock_guard lock(mutex_);
    return accounts_;
}

std::vector<std::string> SyntheticContactsSource::identifiers() {
    std::lock_guard lock(mutex_);
    return order_;
}

std::vector<ContactRecord> SyntheticContactsSource::records(const std::vector<std::string>& ids) {
    std::lock_guard lock(mutex_);
    std::vector<ContactRecord> found;
    for (const auto& id : ids) {
        auto it = book_.find(id);
        if (it != book_.end()) found.push_back(it->second);
    }
    return found;
}

std::vector<std::string> SyntheticContactsSource::inContainer(const std::string& container) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> fallback{accounts_.empty() ? std::string() : accounts_.front().identifier};
    std::vector<std::string> members;
    for (const auto& id : order_) {
        auto it = containerOf_.find(id);
        // Only a missing entry falls back to the first account. An entry with an empty list puts
        // the contact in no container.
        const auto& containers = it != containerOf_.end() ? it->second : fallback;
        if (std::find(containers.begin(), containers.end(), container) != containers.end())
            members.push_back(id);
    }
    return members;
}

std::vector<std::string> SyntheticContactsSource::unifiedIdentifiers(const std::string& container) {
    // The lock is taken inside inContainer; taking it here as well would lock a non-recursive
    // mutex twice.
    return inContainer(container);
}

std::vector<std::string> SyntheticContactsSource::cardIdentifiers(const std::string& container) {
    return inContainer(container);
}

std::optional<Bytes> SyntheticContactsSource::currentHistoryToken() {
    std::lock_guard lock(mutex_);
    return bytesOf(std::to_string(tokenCounter_));
}

ContactChanges SyntheticContactsSource::changes(const std::optional<Bytes>& since) {
    std::lock_guard lock(mutex_);
    std::int64_t start = tokenValue(since);
    ContactChanges result;
    // Later edits override earlier ones. If A is upserted under token 2 and deleted under 3, a
    // caller at 1 or 2 gets A as deleted only, and a caller at 3 gets nothing. Had A been upserted
    // again under 4, all three would get it as changed.
    for (const auto& [token, edit] : history_) {
        if (token <= start) continue;
        for (const auto& id : edit.addedOrUpdated) {
            removeAll(result.deleted, id);
            appendOnce(result.addedOrUpdated, id);
        }
        for (const auto& id : edit.deleted) {
            removeAll(result.addedOrUpdated, id);
            appendOnce(result.deleted, id);
        }
    }
    result.token = bytesOf(std::to_string(tokenCounter_));
    return result;
}

std::optional<Bytes> SyntheticContactsSource::thumbnail(const std::string& id) {
    std::lock_guard lock(mutex_);
    auto it = book_.find(id);
    if (it == book_.end() || !it->second.hasImage) return std::nullopt;
    return Bytes{0x89, 0x50, 0x4E, 0x47};
}

}  // namespace plimsy
