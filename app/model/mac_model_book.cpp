// The app model's book counts for the Home page: read on a reader thread through the sync
// host's hourly cache (or the model's own without a host); only the latest refresh lands.
#include <exception>
#include <utility>

#include "app/linkedin-page/linkedin_mac_model.h"
#include "app/model/mac_model.h"
#include "people/base/give_back_once_quiet.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/private_folder.h"
#include "signals/synchost/mac_sync_host.h"
#include "signals/synchost/read_failure_words.h"

namespace plimsy {

BookBlock MacModel::bookBlock() const {
    // Access counts as there when nothing asks for it (no databases to guard). A read that failed
    // before any counts were read still has its card, where what kept it from reading is said.
    if (!book_ && bookUnread_ && fda_ != FullDiskAccess::State::missing)
        return BookBlock::unreadBlock(bookUnread_->linkedIn);
    return BookBlock::mac(book_, fda_ != FullDiskAccess::State::missing, bookSends_, env_.clock(),
                          Calendar::current());
}

void MacModel::refreshBookCounts(bool force) {
    std::shared_ptr<MacSyncHost> host = sync_ ? sync_->host() : nullptr;
    bookRetryAsked_ = false;  // this read reads the sources as they are now
    if (fda_ != FullDiskAccess::State::granted) {
        ++bookTask_;  // a refresh still running lands as nothing
        bookReading_ = false;
        setBook(std::nullopt, bookSends_);
        setBookUnread(std::nullopt);
        setBookTrouble({});
        bookCache_->forget();
        if (host) host->book().forget();
        return;
    }
    struct Counted {
        std::optional<BookCounts> counts;
        std::optional<SyncSends> sends;
        bool keepLast = false;  // the read failed for a cause the user can mend: the last counts stay
        std::optional<MacSourceTrouble> trouble;     // what the read found unreadable; none: not known
        bool failed = false;                         // the read ended in an error
        std::optional<BookLinkedInCounts> linkedIn;  // the LinkedIn figures, when the read failed
    };
    const std::uint64_t task = ++bookTask_;
    bookReading_ = true;
    // Until Home has shown counts or what kept it from them, the user waits on this read: it runs
    // at the window's share, as the read for the phone does. It holds the turn to copy the
    // sources, which that read waits for, and lowered beside another busy program it kept it
    // seconds longer. Later refreshes run below the window.
    const bool awaited = !book_ && !bookUnread_;
    BackgroundQueue::runOnPool<Counted>(
        awaited ? sendReads_ : readers_, relay_,
        [host, force, now = env_.clock(), sources = locatedSources(), cache = bookCache_,
         workRoot = workRoot_, snapshot = linkedIn_->sharedSnapshot(),
         lastTalked = linkedIn_->sharedLastTalked(), task, figuresSet = bookLinkedInSet_]() -> Counted {
            // The LinkedIn figures of the page's snapshot, once it counts a connection, counted
            // here: every connection is looked at. A refresh asked for later sets its own, even
            // when this one sets them after it.
            std::optional<BookLinkedInCounts> figures;
            if (snapshot && snapshot->counts.connections > 0)
                figures = MacBookCounts::linkedIn(
                    [&](const std::function<void(const LinkedInRecord&)>& see) {
                        for (const LinkedInListRow& row : snapshot->rows) see(row.record);
                    },
                    snapshot->counts, *lastTalked, now);
            {
                std::lock_guard lock(figuresSet->lock);
                if (task > figuresSet->task) {
                    figuresSet->task = task;
                    (host ? host->book() : *cache).setLinkedIn(std::move(figures));
                }
            }
            Counted counted;
            try {
                if (host) {
                    counted.sends = host->phoneSends();
                    counted.counts = host->bookCounts(now, force);
                } else {
                    auto [facts, readAt] = cache->facts(
                        now, force, sources, [&] { return BookFactsReader::read(sources, workRoot); });
                    counted.counts = MacBookCounts::counts(facts, readAt, std::nullopt, std::nullopt, {},
                                                           cache->linkedInCounts());
                }
                // Address books there and none read: the counts have no contacts figure.
                if (counted.counts)
                    counted.trouble = MacSourceTrouble{
                        false, !counted.counts->contacts && !sources.addressBooks.empty(), {}, false, {}, {}};
            } catch (const std::exception& error) {
                counted.counts = std::nullopt;
                counted.failed = true;
                counted.linkedIn = (host ? host->book() : *cache).linkedInCounts();
                counted.keepLast = MacReadFailureWords::of(error).has_value();
                // No folder for the copies: every source is unread, and the folder is said.
                if (dynamic_cast<const WorkFolderError*>(&error))
                    counted.trouble = MacSourceTrouble{false, false, workRoot.string(), false, {}, {}};
                const std::optional<std::string> damaged = MacReadFailureWords::unreadableDatabase(error);
                if (damaged && sources.messages && sources.messages->filename() == *damaged)
                    counted.trouble = MacSourceTrouble{true, false, {}, false, {}, *damaged};
                // No room for the copies: said on Home with the folder and the room it needs. One
                // read copies the address books with Messages and calls, so none of them was read.
                if (MacSignalsError::ofKind(error, MacSignalsError::Kind::noSpace)) {
                    const std::string unread =
                        sources.addressBooks.empty() ? "Messages or calls" : "Contacts, Messages or calls";
                    counted.trouble =
                        MacSourceTrouble{false,
                                         false,
                                         {},
                                         false,
                                         MacReadFailureWords::of(error, workRoot, unread).value_or(""),
                                         {}};
                }
                const MacSignalsError* busy = MacSignalsError::ofKind(error, MacSignalsError::Kind::busy);
                if (busy && sources.messages && sources.messages->filename() == busy->detail())
                    counted.trouble = MacSourceTrouble{false, false, {}, true, {}, busy->detail()};
            }
            giveBackFreedMemoryOnceQuiet();  // the facts read kept one entry per message while it ran
            return counted;
        },
        [this, task](Counted counted) {
            if (task != bookTask_) return;  // a later refresh took over
            bookReading_ = false;
            bookReadFailed_ = counted.failed;
            if (counted.trouble) setBookTrouble(*counted.trouble);
            setBookUnread(counted.failed ? std::optional<BookUnread>(BookUnread{std::move(counted.linkedIn)})
                                         : std::nullopt);
            if (!counted.keepLast || fda_ != FullDiskAccess::State::granted)
                setBook(fda_ == FullDiskAccess::State::granted ? counted.counts : std::nullopt,
                        counted.sends);
            // The window came back while this read ran: what it could not read may have been
            // mended since it was read.
            if (std::exchange(bookRetryAsked_, false)) retryBookRead();
        });
}

void MacModel::retryUnwritableFolder() {
    if (orbit_) orbit_->retryUnwritableFolder();
    if (!bookTrouble_.unwritableFolder.empty()) refreshBookCounts(false);
}

void MacModel::retryFailedReads() {
    // A read of People's that fell short may have cut Home's counts short too (a book or the
    // calls skipped): they are read again at once, not from the hour's cache of that read.
    if (orbit_) orbit_->retryFailedRead();
    retryBookRead();
}

void MacModel::retryBookRead() {
    // A read still running may have read a database before it was mended: asked again as it ends.
    if ((orbit_ && orbit_->readFellShort()) || bookReadFailed_)
        refreshBookCounts(true);
    else if (!(bookTrouble_ == MacSourceTrouble{}))
        refreshBookCounts(false);
    else if (bookReading_)
        bookRetryAsked_ = true;
}

void MacModel::setBookTrouble(const MacSourceTrouble& trouble) {
    if (trouble == bookTrouble_) return;
    bookTrouble_ = trouble;
    Q_EMIT sourceTroubleChanged();
}

void MacModel::setBookUnread(std::optional<BookUnread> value) {
    if (value == bookUnread_) return;
    bookUnread_ = std::move(value);
    Q_EMIT bookChanged();
}

void MacModel::setBook(std::optional<BookCounts> value, std::optional<SyncSends> sends) {
    if (value == book_ && sends == bookSends_) return;
    book_ = std::move(value);
    bookSends_ = std::move(sends);
    Q_EMIT bookChanged();
}

}  // namespace plimsy
