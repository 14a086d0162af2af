#include "signals/headstart/book_facts_gathering.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "signals/headstart/book_fact_steps.h"

namespace plimsy {

BookFactsGathering::BookFactsGathering(MacSources sources)
    : sources_(std::move(sources)),
      stamp_(MacReadCache::SourcesStamp::of(sources_)),
      bookShown_(sources_.addressBooks.size(), false),
      bookCards_(sources_.addressBooks.size()) {}

BookFactsGathering::~BookFactsGathering() = default;

void BookFactsGathering::calls(const ReadOnlyDatabase& db) {
    // Read on a connection of its own, beside the copy of the Messages database that comes next.
    try {
        auto own = std::make_shared<ReadOnlyDatabase>(db.reopen());
        calls_ = std::async(std::launch::async, [own] {
            BookFacts facts;
            book_facts::readCalls(*own, facts);
            return facts;
        });
    } catch (...) {
        failed_ = true;
    }
}

void BookFactsGathering::messagesBegin(const ReadOnlyDatabase& db) {
    tally_.reset();
    try {
        tally_ = std::make_unique<book_facts::MessageTally>(db, facts_);
        if (tally_->needsPairs()) {
            // The join table's pairs are read on a connection of their own while the walk goes on.
            auto own = std::make_shared<ReadOnlyDatabase>(db.reopen());
            pairs_ = std::async(std::launch::async, [own, chats = tally_->pairChats()] {
                return book_facts::MessageTally::readPairs(*own, chats);
            });
        }
    } catch (...) {
        tally_.reset();
        failed_ = true;
    }
}

void BookFactsGathering::messageRow(const MessagePass::Message& message) {
    if (tally_) tally_->take(message);
}

void BookFactsGathering::messagesEnd() {
    if (!tally_) return;
    // The join with the pairs goes on beside the rest of the build; take() waits for it.
    messagesJoined_ =
        std::async(std::launch::async, [tally = std::move(tally_), pairs = std::move(pairs_)]() mutable {
            tally->finish(pairs ? pairs->get() : book_facts::MessageTally::Pairs{});
        });
    pairs_.reset();
}

void BookFactsGathering::addressBook(std::size_t index, const ReadOnlyDatabase* db) {
    if (index >= bookShown_.size()) return;
    bookShown_[index] = true;
    // A book that could not be copied has no cards, as when the reader's own copy fails.
    bookCards_[index] = db ? book_facts::readCards(*db) : std::nullopt;
}

std::optional<BookFacts> BookFactsGathering::take() {
    std::optional<BookFacts> calls;
    try {
        if (calls_) calls = calls_->get();
    } catch (...) {
        failed_ = true;
    }
    calls_.reset();
    try {
        if (messagesJoined_) {
            messagesJoined_->get();
            messagesRead_ = true;
        }
    } catch (...) {
        failed_ = true;
    }
    messagesJoined_.reset();
    const bool complete = !failed_ && (!sources_.calls || calls) && (!sources_.messages || messagesRead_) &&
                          std::all_of(bookShown_.begin(), bookShown_.end(), [](bool shown) { return shown; });
    if (!complete) return std::nullopt;
    failed_ = true;  // taken once
    BookFacts facts = std::move(facts_);
    if (calls) {
        // The same as having counted every call into the messages' entries.
        for (const auto& [handle, part] : calls->handles) {
            BookHandleFacts& entry = facts.handles[handle];
            entry.fromMe += part.fromMe;
            entry.fromThem += part.fromThem;
            if (part.lastFromMe && (!entry.lastFromMe || *entry.lastFromMe < *part.lastFromMe))
                entry.lastFromMe = part.lastFromMe;
            if (part.lastFromThem && (!entry.lastFromThem || *entry.lastFromThem < *part.lastFromThem))
                entry.lastFromThem = part.lastFromThem;
        }
    }
    for (auto& cards : bookCards_) {
        if (!cards) continue;
        if (!facts.cards) facts.cards.emplace();
        facts.cards->insert(facts.cards->end(), std::make_move_iterator(cards->begin()),
                            std::make_move_iterator(cards->end()));
    }
    return facts;
}

}  // namespace plimsy
