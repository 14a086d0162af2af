#include "signals/reading/mac_reader.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_set>

#include "people/base/unicode.h"
#include "signals/reading/bench_rank.h"
#include "signals/reading/card_values.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/message_pass.h"
#include "signals/reading/read_only_database.h"

namespace plimsy {

namespace fs = std::filesystem;
using Row = ReadOnlyDatabase::Row;

namespace {

void keepLater(std::optional<AppleTime>& slot, AppleTime time) {
    if (!slot || *slot < time) slot = time;
}

void keepEarlier(std::optional<AppleTime>& slot, AppleTime time) {
    if (!slot || time < *slot) slot = time;
}

// A time that cannot be held (not finite, or out of range) starts no window: every time is after it.
AppleTime windowStartOf(Date date) {
    return AppleTime::fromDate(date.adding(-MacReader::ninetyDays))
        .value_or(AppleTime(std::numeric_limits<std::int64_t>::min()));
}

class Read {
public:
    Read(const fs::path& workDir, const HandleNormalizeFunction& normalize, const MacReader::Options& options)
        : workDir_(workDir),
          normalize_(normalize),
          options_(options),
          windowStart_(windowStartOf(options.now)) {
        if (options.since) {
            result_.changed.emplace();
            sinceWindowStart_ = windowStartOf(options.since->sentAt);
        }
    }

    void calls(const fs::path& url);
    void messages(const fs::path& url);
    void addressBook(const MacSources::AddressBookFile& book, std::size_t index);
    MacRead finish();

private:
    std::optional<std::string> normalized(std::string_view raw) const {
        std::optional<std::string> handle = normalize_(raw);
        if (handle && handle->empty()) return std::nullopt;
        return handle;
    }

    void markChanged(const std::string& handle) {
        if (result_.changed && !result_.changed->contains(handle)) result_.changed->insert(handle);
    }

    const fs::path& workDir_;
    const HandleNormalizeFunction& normalize_;
    const MacReader::Options& options_;
    AppleTime windowStart_;
    std::optional<AppleTime> sinceWindowStart_;
    MacRead result_;
    // Every card's handles, for the card set and the evidence counts.
    std::vector<std::vector<std::string>> cardLists_;
    std::int64_t newestCardMicros_ = 0;
};

void Read::calls(const fs::path& url) {
    result_.sources.calls = true;
    ReadOnlyDatabase db =
        ReadOnlyDatabase::snapshot(url, workDir_, std::nullopt, ReadOnlyDatabase::Policy::metadata);
    MacRead::Marks& marks = result_.nextMarks;
    db.each("select Z_PK, ZADDRESS, ZDATE, ZORIGINATED from ZCALLRECORD", [&](const Row& row) {
        std::int64_t pk = row.int64(0);
        marks.callPK = std::max(marks.callPK, pk);
        std::optional<std::string> address = row.string(1);
        if (!address) return;
        std::optional<std::string> handle = normalized(*address);
        if (!handle) return;
        if (row.isNull(2)) return;
        std::optional<AppleTime> time = AppleTime::fromSeconds(row.float64(2));
        if (!time) return;

        HandleTotals& totals = result_.totals[*handle];
        ++totals.calls;
        if (!row.isNull(3) && row.int64(3) != 0) ++totals.callsOut;
        keepLater(totals.lastAt, *time);
        ++result_.counts.calls;
        keepLater(result_.newestCall, *time);
        if (options_.bench) result_.benchCalls.emplace_back(*handle, *time);
        if (options_.since && options_.since->callPK < pk) markChanged(*handle);
    });
}

void Read::messages(const fs::path& url) {
    result_.sources.messages = true;
    ReadOnlyDatabase db =
        ReadOnlyDatabase::snapshot(url, workDir_, std::nullopt, ReadOnlyDatabase::Policy::metadata);
    MacRead::Marks& marks = result_.nextMarks;

    MessagesHandleMap handles;
    db.each("select ROWID, id from handle", [&](const Row& row) {
        std::optional<std::string> id = row.string(1);
        if (!id) return;
        std::optional<std::string> handle = normalized(*id);
        if (!handle) return;
        if (id->find('@') == std::string::npos) {
            auto [entry, added] = result_.phoneIDs.try_emplace(*handle, *id);
            // A stored id that begins with "+" stays; otherwise one that does replaces it.
            if (!added && !entry->second.starts_with('+') && id->starts_with('+')) entry->second = *id;
        }
        handles[row.int64(0)] = std::move(*handle);
    });

    // Per handle ROWID: its text and, once it has been counted, its totals. The totals map
    // is node-based, so the pointers stay valid while it grows.
    struct Slot {
        const std::string* handle;
        HandleTotals* totals;
    };
    std::unordered_map<std::int64_t, Slot> slots;
    slots.reserve(handles.size());
    for (const auto& [rowID, handle] : handles) slots.emplace(rowID, Slot{&handle, nullptr});
    auto totalsOf = [&](Slot& slot) -> HandleTotals& {
        if (slot.totals == nullptr) slot.totals = &result_.totals[*slot.handle];
        return *slot.totals;
    };

    // One pass over the message table gives the per-handle figures and the group threads'
    // message figures together.
    GroupThreadScan groups(db, handles, options_.now);
    const std::optional<HighWater>& since = options_.since;
    db.each(MessagePass::statement, [&](const Row& row) {
        std::int64_t rowID = row.int64(0);
        std::optional<double> date = MessagePass::dateValue(row, 2);
        std::optional<AppleTime> time = date ? AppleTime::fromMessagesDate(*date) : std::nullopt;
        groups.message(rowID, time);

        if (!MessagePass::hasHandle(row, 1)) return;
        marks.messageRowID = std::max(marks.messageRowID, rowID);
        auto found = slots.find(row.int64(1));
        if (found == slots.end()) return;
        if (!time) return;

        Slot& slot = found->second;
        HandleTotals& totals = totalsOf(slot);
        ++totals.msgs;
        if (row.int64(3) != 0) ++totals.msgsMe;  // NULL reads as 0
        if (*time >= windowStart_) ++totals.msgs90d;
        keepLater(totals.lastAt, *time);
        keepLater(totals.lastMsgAt, *time);
        ++result_.counts.messages;
        keepLater(result_.newestMessage, *time);
        if (options_.bench) result_.benchMessages.emplace_back(*slot.handle, *time);
        if (since) {
            // New since the mark, or aged out of the 90-day window since the mark was sent.
            if (since->messageRowID < rowID || (*time >= *sinceWindowStart_ && *time < windowStart_))
                markChanged(*slot.handle);
        }
    });

    db.each(
        "select chj.chat_id, chj.handle_id from chat_handle_join chj join chat ch on ch.ROWID = chj.chat_id "
        "where ch.style = 43",
        [&](const Row& row) {
            std::int64_t chatID = row.int64(0);
            marks.chatRowID = std::max(marks.chatRowID, chatID);
            auto found = slots.find(row.int64(1));
            if (found == slots.end()) return;
            Slot& slot = found->second;
            ++totalsOf(slot).groupChats;
            ++result_.counts.groupMemberships;
            if (options_.bench) result_.benchGroups.push_back(*slot.handle);
            if (since && since->chatRowID < chatID) markChanged(*slot.handle);
        });

    result_.threads = groups.finish();
    result_.counts.groupThreads = static_cast<std::int64_t>(result_.threads.size());
}

void Read::addressBook(const MacSources::AddressBookFile& book, std::size_t index) {
    std::optional<ReadOnlyDatabase> db;
    try {
        db.emplace(ReadOnlyDatabase::snapshot(book.url, workDir_ / ("ab" + std::to_string(index)),
                                              std::nullopt, ReadOnlyDatabase::Policy::metadata));
    } catch (const std::exception& error) {
        // A full folder fails the whole read: a read without the book would drop its people.
        if (MacSignalsError::ofKind(error, MacSignalsError::Kind::noSpace)) throw;
        result_.cardsPartial = true;
        return;  // a book that cannot be copied or opened is left out
    }

    std::vector<std::int64_t> cards;
    std::unordered_map<std::int64_t, AppleTime> created;
    try {
        db->each("select Z_PK, ZCREATIONDATE from ZABCDRECORD", [&](const Row& row) {
            std::int64_t pk = row.int64(0);
            cards.push_back(pk);
            if (row.isNull(1)) return;
            if (std::optional<AppleTime> time = AppleTime::fromSeconds(row.float64(1))) created[pk] = *time;
        });
    } catch (const MacSignalsError&) {
        result_.cardsPartial = true;
        return;  // without its card list the book tells nothing
    }
    result_.sources.contacts = true;

    CardValues values = readCardValues(*db);
    if (!values.complete) result_.cardsPartial = true;
    result_.counts.cards += static_cast<std::int64_t>(cards.size());

    std::unordered_set<std::int64_t> owners(cards.begin(), cards.end());
    std::unordered_map<std::int64_t, std::vector<std::string>> handlesByOwner;
    for (const std::vector<CardValue>* list : {&values.phones, &values.addresses}) {
        for (const CardValue& entry : *list) {
            if (!entry.value || !owners.contains(entry.owner)) continue;
            std::optional<std::string> handle = normalized(*entry.value);
            if (!handle) continue;
            handlesByOwner[entry.owner].push_back(*handle);
            auto time = created.find(entry.owner);
            if (time == created.end()) continue;
            keepEarlier(result_.totals[*handle].createdAt, time->second);
            newestCardMicros_ = std::max(newestCardMicros_, time->second.micros);
            if (options_.since && options_.since->contactCreatedMicros < time->second.micros)
                markChanged(*handle);
        }
    }
    for (std::int64_t pk : cards) {
        auto list = handlesByOwner.find(pk);
        if (list != handlesByOwner.end()) cardLists_.push_back(std::move(list->second));
        handlesByOwner.erase(pk);
    }

    if (options_.bench && !cards.empty()) {
        std::unordered_map<std::int64_t, std::vector<std::string>> benchHandles;
        for (const CardValue& entry : values.phones) {
            if (!entry.value || !owners.contains(entry.owner)) continue;
            if (std::optional<std::string> number = BenchRank::normPhone(*entry.value))
                benchHandles[entry.owner].push_back(std::move(*number));
        }
        for (const CardValue& entry : values.addresses) {
            if (!entry.value || entry.value->empty() || !owners.contains(entry.owner)) continue;
            benchHandles[entry.owner].push_back(unicode::lowercased(unicode::trimWhitespace(*entry.value)));
        }
        BenchBook bench{book.tag, {}};
        bench.records.reserve(cards.size());
        for (std::int64_t pk : cards) {
            auto list = benchHandles.find(pk);
            bench.records.push_back(
                {pk, list == benchHandles.end() ? std::vector<std::string>{} : list->second});
        }
        result_.books.push_back(std::move(bench));
    }
}

MacRead Read::finish() {
    if (result_.sources.contacts) {
        HandleSet onCards;
        for (const auto& list : cardLists_) onCards.insert(list.begin(), list.end());
        result_.cardHandles = std::move(onCards);
    }
    result_.counts.handlesWithCreatedDate =
        std::count_if(result_.totals.begin(), result_.totals.end(),
                      [](const auto& entry) { return entry.second.createdAt.has_value(); });

    MacReader::EvidenceCounts evidence = MacReader::evidenceCounts(cardLists_, result_.totals);
    result_.counts.contactsWithEvidence = evidence.contactsWithEvidence;
    result_.counts.handlesNotInContacts = evidence.handlesNotInContacts;

    MacRead::Marks& marks = result_.nextMarks;
    marks.contactCreatedMicros = newestCardMicros_;
    if (const std::optional<HighWater>& since = options_.since) {
        // A mark never goes back, even when the databases were emptied.
        marks.messageRowID = std::max(marks.messageRowID, since->messageRowID);
        marks.callPK = std::max(marks.callPK, since->callPK);
        marks.chatRowID = std::max(marks.chatRowID, since->chatRowID);
        marks.contactCreatedMicros = std::max(marks.contactCreatedMicros, since->contactCreatedMicros);
    }
    return std::move(result_);
}

}  // namespace

MacRead MacReader::read(const MacSources& sources, const fs::path& workDir,
                        const HandleNormalizeFunction& normalize, const Options& options) {
    Read read(workDir, normalize, options);
    if (sources.calls) read.calls(*sources.calls);
    if (sources.messages) read.messages(*sources.messages);
    for (std::size_t i = 0; i < sources.addressBooks.size(); ++i)
        read.addressBook(sources.addressBooks[i], i);
    return read.finish();
}

MacReader::EvidenceCounts MacReader::evidenceCounts(
    const std::vector<std::vector<std::string>>& cards,
    const std::unordered_map<std::string, HandleTotals>& totals) {
    std::vector<std::size_t> parent(cards.size());
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    auto find = [&](std::size_t i) {
        while (parent[i] != i) {
            parent[i] = parent[parent[i]];
            i = parent[i];
        }
        return i;
    };

    std::unordered_map<std::string_view, std::size_t> listOf;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        for (const std::string& handle : cards[i]) {
            auto [seen, added] = listOf.try_emplace(handle, i);
            if (!added) {
                std::size_t a = find(i);
                std::size_t b = find(seen->second);
                if (a != b) parent[a] = b;
            }
        }
    }

    EvidenceCounts counts;
    std::unordered_set<std::size_t> evidenced;
    for (const auto& [handle, handleTotals] : totals) {
        if (!handleTotals.hasSignal()) continue;
        auto seen = listOf.find(handle);
        if (seen == listOf.end()) {
            ++counts.handlesNotInContacts;
        } else {
            evidenced.insert(find(seen->second));
        }
    }
    counts.contactsWithEvidence = static_cast<std::int64_t>(evidenced.size());
    return counts;
}

}  // namespace plimsy
