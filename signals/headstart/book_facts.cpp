#include "signals/headstart/book_facts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <unordered_map>

#include "people/handles/handle_key.h"
#include "signals/headstart/book_fact_steps.h"
#include "signals/reading/copy_room.h"
#include "signals/reading/copy_turn.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/message_pass.h"
#include "signals/reading/private_folder.h"
#include "signals/reading/read_only_database.h"
#include "signals/reading/work_folder_removal.h"

namespace fs = std::filesystem;

namespace plimsy {

void BookHandleFacts::add(bool me, Date at) {
    auto& count = me ? fromMe : fromThem;
    auto& last = me ? lastFromMe : lastFromThem;
    ++count;
    if (!last || *last < at) last = at;
}

namespace {

using Row = ReadOnlyDatabase::Row;

std::optional<std::string> textColumn(const Row& row, int column) {
    if (row.isNull(column)) return std::nullopt;
    return row.string(column).value_or(std::string());
}

template <typename Normalize>
std::optional<std::string> handleColumn(const Row& row, int column, Normalize normalize) {
    auto text = textColumn(row, column);
    if (!text) return std::nullopt;
    auto handle = normalize(*text);
    if (!handle || handle->empty()) return std::nullopt;
    return handle;
}

// A Messages date: 0 or NULL is no time; above 10^12 nanoseconds, else seconds. A value
// that is not a finite number is no time either.
std::optional<Date> messageTime(std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return std::nullopt;
    if (*value > 1e12) *value /= 1e9;
    return Date::sinceReferenceDate(*value);
}

auto normalize = [](const std::string& text) { return HandleKey::normalize(text); };
auto contactNormalize = [](const std::string& text) { return HandleKey::contactNormalize(text); };

}  // namespace

BookFacts BookFactsReader::read(const MacSources& sources, const fs::path& workRoot) {
    CopyTurn turn;
    const fs::path dir = WorkRoot(workRoot).makeFolder("book-");
    // The copies go on a worker: a sync answer that needs the facts does not wait for them.
    try {
        auto facts = CopyRoom::naming(sources, [&] { return readInto(sources, dir); });
        turn.removeLater(dir);
        return facts;
    } catch (...) {
        turn.removeLater(dir);
        throw;
    }
}

BookFacts BookFactsReader::readInto(const MacSources& sources, const fs::path& workDir) {
    BookFacts facts;
    using Policy = ReadOnlyDatabase::Policy;

    if (sources.calls) {
        auto db =
            ReadOnlyDatabase::snapshot(*sources.calls, workDir / "calls", std::nullopt, Policy::metadata);
        book_facts::readCalls(db, facts);
    }

    if (sources.messages) {
        auto db =
            ReadOnlyDatabase::snapshot(*sources.messages, workDir / "chat", std::nullopt, Policy::metadata);
        // A copy that lacks a table or column the read needs is said as damaged by the read
        // itself; a cancelled read stays a cancelled one.
        book_facts::readMessages(db, facts);
    }

    for (std::size_t i = 0; i < sources.addressBooks.size(); ++i) {
        std::optional<std::vector<std::vector<std::string>>> cards;
        try {
            auto db =
                ReadOnlyDatabase::snapshot(sources.addressBooks[i].url, workDir / ("ab" + std::to_string(i)),
                                           std::nullopt, Policy::metadata);
            cards = book_facts::readCards(db);
        } catch (const std::exception& error) {
            // A book that cannot be copied contributes no cards; a full folder fails the read.
            if (MacSignalsError::ofKind(error, MacSignalsError::Kind::noSpace)) throw;
        }
        if (!cards) continue;
        if (!facts.cards) facts.cards.emplace();
        facts.cards->insert(facts.cards->end(), std::make_move_iterator(cards->begin()),
                            std::make_move_iterator(cards->end()));
    }
    return facts;
}

// MARK: steps on a copy

void book_facts::readCalls(const ReadOnlyDatabase& db, BookFacts& facts) {
    // A heavy caller has many calls with few people: each address is normalised once, and its
    // entry found once.
    std::unordered_map<std::string, BookHandleFacts*> entries;
    db.each("select ZADDRESS, ZDATE, ZORIGINATED from ZCALLRECORD", [&](const Row& row) {
        auto text = textColumn(row, 0);
        if (!text || row.isNull(1)) return;
        double seconds = row.float64(1);
        if (!std::isfinite(seconds)) return;
        auto [entry, added] = entries.try_emplace(std::move(*text), nullptr);
        if (added) {
            auto handle = normalize(entry->first);
            if (handle && !handle->empty()) entry->second = &facts.handles[*handle];
        }
        if (entry->second == nullptr) return;
        bool fromMe = !row.isNull(2) && row.int64(2) != 0;
        entry->second->add(fromMe, Date::sinceReferenceDate(seconds));
    });
}

std::optional<std::vector<std::vector<std::string>>> book_facts::readCards(const ReadOnlyDatabase& db) {
    std::vector<std::int64_t> records;
    try {
        db.each("select Z_PK from ZABCDRECORD", [&](const Row& row) { records.push_back(row.int64(0)); });
    } catch (const std::exception&) {
        return std::nullopt;  // a book whose records cannot be listed contributes no cards
    }
    std::map<std::int64_t, std::vector<std::string>> owned;
    try {
        db.each("select ZOWNER, ZFULLNUMBER from ZABCDPHONENUMBER", [&](const Row& row) {
            if (auto handle = handleColumn(row, 1, contactNormalize)) owned[row.int64(0)].push_back(*handle);
        });
    } catch (const std::exception&) {
        // The cards keep the handles read so far: a card without its numbers still counts.
    }
    try {
        db.each("select ZOWNER, ZADDRESS from ZABCDEMAILADDRESS", [&](const Row& row) {
            if (auto handle = handleColumn(row, 1, normalize)) owned[row.int64(0)].push_back(*handle);
        });
    } catch (const std::exception&) {
        // As above, for the addresses.
    }
    std::vector<std::vector<std::string>> cards;
    cards.reserve(records.size());
    for (auto pk : records) {
        auto it = owned.find(pk);
        cards.push_back(it == owned.end() ? std::vector<std::string>{} : it->second);
    }
    return cards;
}

std::size_t book_facts::rowCount(const ReadOnlyDatabase& db, const std::string& table) {
    std::size_t rows = 0;
    try {
        // count() is SQLite's count(*), spelled without the "*" the statement check refuses.
        db.each("select count() from " + table, [&](const Row& row) {
            rows = static_cast<std::size_t>(std::max<std::int64_t>(row.int64(0), 0));
        });
    } catch (const std::exception&) {
        // The count only sizes a reserve: without it the reads that follow grow as they go, and
        // report their own failures.
    }
    return rows;
}

book_facts::MessageTally::MessageTally(const ReadOnlyDatabase& db, BookFacts& facts) : facts_(facts) {
    db.each("select ROWID, id from handle", [&](const Row& row) {
        if (auto handle = handleColumn(row, 1, normalize)) handleMap_[row.int64(0)] = *handle;
    });
    hasJoin_ = db.hasTable("chat_message_join");
    db.each(
        "select chj.chat_id from chat_handle_join chj join chat ch on ch.ROWID = chj.chat_id where "
        "ch.style = 43",
        [&](const Row& row) { groups_.emplace(row.int64(0), std::nullopt); });
    if (!hasJoin_) return;
    // With the join table, a message counts for the handles of the one-to-one chats it belongs
    // to, and a message of the user's for the group chats it belongs to; without it, for its own
    // handle.
    auto slotOf = [&](std::int64_t handleID) {
        auto it = handleMap_.find(handleID);
        return HandleSlot{it == handleMap_.end() ? nullptr : &it->second};
    };
    db.each(
        "select chj.chat_id, chj.handle_id from chat_handle_join chj join chat ch on ch.ROWID = "
        "chj.chat_id where ch.style = 45",
        [&](const Row& row) { chats_[row.int64(0)].handles.push_back(slotOf(row.int64(1))); });
    for (auto& [chatID, last] : groups_) chats_[chatID].last = &last;
    // Every dated message is kept until finish(): room for all of them is taken at once, rather
    // than a vector doubling its way up to a million entries and copying them each time.
    dated_.reserve(book_facts::rowCount(db, "message"));
}

void book_facts::MessageTally::count(HandleSlot& slot, bool fromMe, Date at) {
    if (slot.handle == nullptr) return;
    if (slot.facts == nullptr) slot.facts = &facts_.handles[*slot.handle];
    slot.facts->add(fromMe, at);
}

void book_facts::MessageTally::take(const MessagePass::Message& message) {
    std::optional<Date> at = messageTime(message.date);
    if (!at) return;  // a message without a time counts nowhere
    const bool fromMe = message.fromMe;
    if (hasJoin_) {
        dated_.push_back({message.rowID, *at, fromMe, message.sentByUser});
        return;
    }
    if (!message.hasHandle) return;
    const std::int64_t handleID = message.handleID;
    auto [slot, added] = ownHandles_.try_emplace(handleID);
    if (added) {
        auto it = handleMap_.find(handleID);
        if (it != handleMap_.end()) slot->second.handle = &it->second;
    }
    count(slot->second, fromMe, *at);
}

const book_facts::MessageTally::Dated* book_facts::MessageTally::datedMessage(std::int64_t rowID) const {
    if (!positionOf_.empty()) {
        if (rowID < firstRowID_) return nullptr;
        const auto offset = static_cast<std::uint64_t>(rowID) - static_cast<std::uint64_t>(firstRowID_);
        if (offset >= positionOf_.size()) return nullptr;
        const std::int32_t position = positionOf_[static_cast<std::size_t>(offset)];
        return position < 0 ? nullptr : &dated_[static_cast<std::size_t>(position)];
    }
    auto it = std::lower_bound(dated_.begin(), dated_.end(), rowID,
                               [](const Dated& message, std::int64_t id) { return message.rowID < id; });
    return it != dated_.end() && it->rowID == rowID ? &*it : nullptr;
}

std::unordered_set<std::int64_t> book_facts::MessageTally::pairChats() const {
    std::unordered_set<std::int64_t> chats;
    chats.reserve(chats_.size());
    for (const auto& [chatID, chat] : chats_) chats.insert(chatID);
    return chats;
}

book_facts::MessageTally::Pairs book_facts::MessageTally::readPairs(
    const ReadOnlyDatabase& db, const std::unordered_set<std::int64_t>& chats) {
    Pairs pairs;
    pairs.reserve(book_facts::rowCount(db, "chat_message_join"));
    // The pairs come chat by chat: each chat is looked up once.
    std::int64_t lastChatID = 0;
    bool wanted = false;
    bool first = true;
    db.each("select chat_id, message_id from chat_message_join", [&](const Row& row) {
        const std::int64_t chatID = row.int64(0);
        if (first || chatID != lastChatID) {
            first = false;
            lastChatID = chatID;
            wanted = chats.contains(chatID);
        }
        if (wanted) pairs.emplace_back(chatID, row.int64(1));
    });
    return pairs;
}

void book_facts::MessageTally::finish(const Pairs& pairs) {
    if (hasJoin_ && !dated_.empty()) {
        // The pass gives ROWIDs in ascending order; mostly they are dense, and then a table of
        // positions finds each pair's message in one step.
        auto byRow = [](const Dated& a, const Dated& b) { return a.rowID < b.rowID; };
        if (!std::is_sorted(dated_.begin(), dated_.end(), byRow))
            std::stable_sort(dated_.begin(), dated_.end(), byRow);
        firstRowID_ = dated_.front().rowID;
        const auto range =
            static_cast<std::uint64_t>(dated_.back().rowID) - static_cast<std::uint64_t>(firstRowID_);
        if (range < 4 * static_cast<std::uint64_t>(dated_.size()) + 1024 &&
            dated_.size() < static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            positionOf_.assign(static_cast<std::size_t>(range) + 1, -1);
            for (std::size_t i = 0; i < dated_.size(); ++i) {
                auto& position = positionOf_[static_cast<std::size_t>(dated_[i].rowID - firstRowID_)];
                if (position < 0) position = static_cast<std::int32_t>(i);  // a ROWID is one message
            }
        }
        std::int64_t lastChatID = 0;
        Chat* chat = nullptr;
        bool first = true;
        for (const auto& [chatID, messageID] : pairs) {
            if (first || chatID != lastChatID) {
                first = false;
                lastChatID = chatID;
                auto found = chats_.find(chatID);
                chat = found == chats_.end() ? nullptr : &found->second;
            }
            if (chat == nullptr) continue;
            const Dated* message = datedMessage(messageID);
            if (message == nullptr) continue;
            for (HandleSlot& slot : chat->handles) count(slot, message->fromMe, message->at);
            std::optional<Date>* last = chat->last;
            if (last != nullptr && message->sentByUser && (!*last || **last < message->at))
                *last = message->at;
        }
    }
    facts_.groups.clear();
    for (const auto& [id, time] : groups_) facts_.groups.push_back(time);
}

void book_facts::readMessages(const ReadOnlyDatabase& db, BookFacts& facts) {
    MessageTally tally(db, facts);
    db.each(MessagePass::statement, [&](const Row& row) { tally.take(MessagePass::read(row)); });
    tally.finish(tally.needsPairs() ? MessageTally::readPairs(db, tally.pairChats()) : MessageTally::Pairs{});
}

}  // namespace plimsy
