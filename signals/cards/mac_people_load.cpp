#include "signals/cards/mac_people_load.h"

#include <system_error>

#include "people/handles/handle_key.h"
#include "people/sync/sync_pake.h"
#include "signals/cards/mac_people_reader.h"
#include "signals/reading/copy_room.h"
#include "signals/reading/mac_signals_error.h"
#include "signals/reading/private_folder.h"
#include "signals/synchost/read_failure_words.h"

namespace plimsy::MacPeopleLoad {

namespace fs = std::filesystem;

namespace mac_people_load_detail {

std::optional<std::string> keyingForm(std::string_view raw) {
    return HandleKey::normalize(raw);
}

HandleKeyFunction saltedBy(const std::string& salt) {
    return [&salt](const std::string& handle) { return HandleKey::key(salt, handle); };
}

}  // namespace mac_people_load_detail

std::vector<SignalRow> signals(const MacRead& read, const std::string& salt) {
    return SignalRows::build(read, mac_people_load_detail::saltedBy(salt));
}

std::unordered_map<std::string, Date> instants(const MacRead& read, const std::string& salt) {
    return SignalRows::lastInstants(read, mac_people_load_detail::saltedBy(salt));
}

MacPeople::Joined live(const Arguments& a) {
    using mac_people_load_detail::keyingForm;
    const std::string salt = a.salt ? *a.salt : SyncPAKE::randomHex(32);

    std::vector<MacCard> readCards;
    std::vector<std::string> unreadBooks;
    std::optional<std::string> readFailure;
    bool readBusy = false;
    std::optional<std::string> failedDatabase;
    bool cardsWithoutRoom = false;
    if (!a.cards) {
        const fs::path folder = a.workDir / "cards";
        std::error_code ignored;
        fs::create_directories(folder, ignored);
        try {
            // A folder without room is named with what all of the load's copies take.
            readCards = CopyRoom::naming(a.sources, [&] {
                return MacPeopleReader::read(a.sources, folder, &keyingForm, &unreadBooks);
            });
        } catch (const std::exception& error) {
            // Only a full work folder gets here: its words go with the rows, naming the books.
            readFailure = MacReadFailureWords::of(error, a.workDir.parent_path(), "Contacts");
            cardsWithoutRoom = MacSignalsError::ofKind(error, MacSignalsError::Kind::noSpace) != nullptr;
        }
    }
    const std::vector<MacCard>& cards = a.cards ? *a.cards : readCards;

    if (a.progress) {
        const auto alone = MacPeople::rows(cards, salt, a.mirror, {}, {}, {}, a.now);
        a.progress(MacFirstReadEvent::contacts(static_cast<std::int64_t>(alone.rows.size())));
    }

    std::vector<SignalRow> signalRows;
    std::vector<MacGroupThread> threads;
    std::unordered_map<std::string, Date> lastInstants;
    bool signalsRead = true;
    if (a.readsSignals && !a.sources.isEmpty()) {
        const fs::path folder = a.workDir / "signals";
        try {
            makePrivateFolder(folder);
            const MacReader::Options options{a.now, std::nullopt, false};
            MacRead read = CopyRoom::naming(a.sources, [&] {
                return a.signalRead ? a.signalRead(a.sources, folder, &keyingForm, options)
                                    : MacReader::read(a.sources, folder, &keyingForm, options);
            });
            signalRows = signals(read, salt);
            lastInstants = instants(read, salt);
            threads = std::move(read.threads);
        } catch (const std::exception& error) {
            // The rows come from the cards and the mirror alone; a cause the user can mend is said.
            if (cardsWithoutRoom && MacSignalsError::ofKind(error, MacSignalsError::Kind::noSpace)) {
                // The same full folder stopped both reads: the words name all that was not read.
                readFailure =
                    MacReadFailureWords::of(error, a.workDir.parent_path(), "Contacts, Messages or calls");
            } else if (!readFailure) {
                readFailure = MacReadFailureWords::of(error, a.workDir.parent_path());
                const MacSignalsError* busy = MacSignalsError::ofKind(error, MacSignalsError::Kind::busy);
                readBusy = busy != nullptr;
                if (busy)
                    failedDatabase = busy->detail();
                else
                    failedDatabase = MacReadFailureWords::unreadableDatabase(error);
            }
            signalsRead = false;
            signalRows.clear();
            threads.clear();
            lastInstants.clear();
        }
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    if (a.progress)
        a.progress(signalsRead ? MacFirstReadEvent::groupChats(threads)
                               : MacFirstReadEvent::groupChatsUnread());

    MacPeople::Joined joined =
        MacPeople::rows(cards, salt, a.mirror, signalRows, threads, lastInstants, a.now);
    if (a.progress) a.progress(MacFirstReadEvent::textedThisYear(joined.stats.textedThisYear));

    const std::size_t books = a.cards ? (a.cards->empty() ? 0 : 1) : a.sources.addressBooks.size();
    joined.stats.booksFound = static_cast<std::int64_t>(books);
    if (!a.cards) joined.stats.booksUnread = MacPeopleReader::noBookReadWords(books, unreadBooks);
    joined.readFailure = std::move(readFailure);
    joined.readBusy = readBusy;
    joined.failedDatabase = std::move(failedDatabase);
    if (joined.stats.cardsPerBook.size() < books) joined.stats.cardsPerBook.resize(books, 0);
    return joined;
}

}  // namespace plimsy::MacPeopleLoad
