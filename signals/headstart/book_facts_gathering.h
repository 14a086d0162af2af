// The book facts taken from a sync build's read instead of a read of their own: the build's
// cached read shows the gathering each copy it makes and each row of its walk of the message
// table, and the gathering runs the book facts' other statements on those copies and tallies
// that walk. What needs no row of the walk (the calls, the join table's pairs and the final join
// of the messages with those pairs) runs on workers of its own, on connections of their own,
// beside the build's reading. The facts come out exactly as BookFactsReader's, but only when the build copied
// every source and read the messages in full; after any other read there is nothing to take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "signals/cache/mac_read_cache.h"
#include "signals/headstart/book_facts.h"
#include "signals/reading/mac_sources.h"
#include "signals/reading/read_companion.h"

namespace plimsy {

namespace book_facts {
class MessageTally;
}

class BookFactsGathering final : public ReadCompanion {
public:
    // For a read of these sources; takes their stamps now, before the read copies them.
    explicit BookFactsGathering(MacSources sources);
    // Waits for the reads of its own still running.
    ~BookFactsGathering() override;
    BookFactsGathering(const BookFactsGathering&) = delete;
    BookFactsGathering& operator=(const BookFactsGathering&) = delete;

    void calls(const ReadOnlyDatabase& db) override;
    void messagesBegin(const ReadOnlyDatabase& db) override;
    void messageRow(const MessagePass::Message& message) override;
    void messagesEnd() override;
    void addressBook(std::size_t index, const ReadOnlyDatabase* db) override;

    // The facts, when the read showed every one of the sources (the messages walked in full)
    // and each of the facts' own statements ran through; otherwise nothing, and the caller reads
    // the facts itself. Takes them once.
    std::optional<BookFacts> take();
    // The stamps of the sources' databases from before the read: what the facts describe.
    const MacReadCache::SourcesStamp& stamp() const { return stamp_; }

private:
    MacSources sources_;
    MacReadCache::SourcesStamp stamp_;
    BookFacts facts_;
    bool failed_ = false;  // a statement of the facts' own failed, or they were taken
    std::optional<std::future<BookFacts>> calls_;
    bool messagesRead_ = false;
    std::unique_ptr<book_facts::MessageTally> tally_;
    // The join table's pairs, being read beside the walk; then the tally's join with them, which
    // writes into facts_ until it is done.
    std::optional<std::future<std::vector<std::pair<std::int64_t, std::int64_t>>>> pairs_;
    std::optional<std::future<void>> messagesJoined_;
    // Per address book of the sources: whether it was shown, and its cards when it was readable.
    std::vector<bool> bookShown_;
    std::vector<std::optional<std::vector<std::vector<std::string>>>> bookCards_;
};

}  // namespace plimsy
