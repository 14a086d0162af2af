// Joins the read cache's call-history, Messages and address-book states into one read result,
// the same record the uncached reader returns. The result always describes every database as
// a whole; what changed since the phone's last mark comes as the changed handles and marks.
#include <algorithm>
#include <limits>

#include "signals/cache/cache_steps.h"
#include "signals/cache/mac_read_cache.h"

namespace plimsy {

using read_cache::raise;

namespace {

// The start of the 90-day window before a time, in microseconds. A time that cannot be held
// starts no window: every time is after it.
std::int64_t windowStart(Date date) {
    std::optional<AppleTime> start = AppleTime::fromDate(date.adding(-MacReader::ninetyDays));
    return start ? start->micros : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

MacRead MacReadCache::Locked::makeResult(const MacReader::Options& options) const {
    const MacReadCache& cache = *cache_;
    const std::int64_t cutoff = windowStart(options.now);
    MacRead result;
    result.totals.reserve((cache.calls_ ? cache.calls_->part.size() : 0) +
                          (cache.chat_ ? cache.chat_->msg.size() : 0));
    if (options.since) result.changed.emplace();
    const std::optional<HighWater>& since = options.since;

    if (const std::optional<CallsState>& calls = cache.calls_) {
        result.sources.calls = true;
        for (const auto& [handle, part] : calls->part) {
            HandleTotals& totals = result.totals[handle];
            totals.calls += part.calls;
            totals.callsOut += part.callsOut;
            if (part.lastAt) raise(totals.lastAt, *part.lastAt);
        }
        result.counts.calls = calls->count;
        result.newestCall = calls->newest;
        result.nextMarks.callPK = calls->lastPK;
        if (since) {
            for (const auto& [handle, maxPK] : calls->maxPKOf)
                if (maxPK > since->callPK) result.changed->insert(handle);
        }
    }

    if (const std::optional<ChatState>& chat = cache.chat_) {
        result.sources.messages = true;
        result.phoneIDs = chat->phoneIDs;
        for (const auto& [handle, m] : chat->msg) {
            HandleTotals& totals = result.totals[handle];
            totals.msgs += m.msgs;
            totals.msgsMe += m.msgsMe;
            if (m.lastMsgAt) {
                raise(totals.lastAt, *m.lastMsgAt);
                raise(totals.lastMsgAt, *m.lastMsgAt);
            }
        }
        // Recent messages: from the first time inside the window to the end, counted per owner
        // number first, so that each handle is looked up once rather than once per message.
        const auto& times = chat->times;
        std::vector<std::int64_t> recent(chat->keys.size(), 0);
        for (std::size_t i = times.firstAtOrAfter(cutoff); i < times.size(); ++i) ++recent[times.owner[i]];
        for (std::size_t owner = 0; owner < recent.size(); ++owner) {
            if (recent[owner] == 0) continue;
            auto totals = result.totals.find(chat->keys[owner]);
            if (totals != result.totals.end()) totals->second.msgs90d += recent[owner];
        }
        for (const auto& [handle, count] : chat->groupChats) result.totals[handle].groupChats += count;
        result.counts.messages = chat->count;
        result.newestMessage = chat->newest;
        result.nextMarks.messageRowID = chat->lastRow;
        result.counts.groupMemberships = chat->memberships;
        result.nextMarks.chatRowID = chat->maxChat;

        if (since) {
            for (const auto& [handle, maxRow] : chat->maxRowOf)
                if (maxRow > since->messageRowID) result.changed->insert(handle);
            for (const auto& [handle, maxChat] : chat->maxChatOf)
                if (maxChat > since->chatRowID) result.changed->insert(handle);
            // Messages that left the 90-day window since the last head start was sent.
            const std::int64_t sinceCutoff = windowStart(since->sentAt);
            if (sinceCutoff < cutoff) {
                std::size_t end = times.firstAtOrAfter(cutoff);
                for (std::size_t i = times.firstAtOrAfter(sinceCutoff); i < end; ++i)
                    result.changed->insert(chat->keys[times.owner[i]]);
            }
        }

        std::unordered_map<std::int64_t, std::int64_t> recentInChat;
        if (chat->hasJoin) {
            const auto& groupTimes = chat->groupTimes;
            for (std::size_t i = groupTimes.firstAtOrAfter(cutoff); i < groupTimes.size(); ++i)
                ++recentInChat[groupTimes.owner[i]];
        }
        for (const MacGroupThread& listed : chat->chats) {
            if (listed.members.empty()) continue;
            MacGroupThread thread = listed;
            if (chat->hasJoin) {
                auto last = chat->chatLast.find(thread.chatRowID);
                thread.lastAt = last == chat->chatLast.end() ? std::nullopt : std::optional(last->second);
                auto recent = recentInChat.find(thread.chatRowID);
                thread.msgs90d = recent == recentInChat.end() ? 0 : recent->second;
            }
            result.threads.push_back(std::move(thread));
        }
        result.counts.groupThreads = static_cast<std::int64_t>(result.threads.size());
    }

    std::vector<std::vector<std::string>> cards;
    for (const auto& [path, book] : cache.books_) {
        if (!book.readable || !book.complete) result.cardsPartial = true;
        if (!book.readable) continue;
        result.sources.contacts = true;
        result.counts.cards += book.cards;
        cards.insert(cards.end(), book.perCard.begin(), book.perCard.end());
        for (const auto& [handle, created] : book.createdMin) {
            std::optional<AppleTime>& createdAt = result.totals[handle].createdAt;
            if (!createdAt || created < *createdAt) createdAt = created;
        }
        raise(result.nextMarks.contactCreatedMicros, book.maxCreated);
        if (since) {
            for (const auto& [handle, latest] : book.createdMax)
                if (latest > since->contactCreatedMicros) result.changed->insert(handle);
        }
    }
    if (result.sources.contacts) {
        HandleSet onCards;
        for (const auto& card : cards) onCards.insert(card.begin(), card.end());
        result.cardHandles = std::move(onCards);
    }

    result.counts.handlesWithCreatedDate =
        std::count_if(result.totals.begin(), result.totals.end(),
                      [](const auto& entry) { return entry.second.createdAt.has_value(); });
    MacReader::EvidenceCounts evidence = MacReader::evidenceCounts(cards, result.totals);
    result.counts.contactsWithEvidence = evidence.contactsWithEvidence;
    result.counts.handlesNotInContacts = evidence.handlesNotInContacts;

    if (since) {
        // The next marks never go below the marks the caller came with.
        raise(result.nextMarks.messageRowID, since->messageRowID);
        raise(result.nextMarks.callPK, since->callPK);
        raise(result.nextMarks.chatRowID, since->chatRowID);
        raise(result.nextMarks.contactCreatedMicros, since->contactCreatedMicros);
    }
    return result;
}

}  // namespace plimsy
