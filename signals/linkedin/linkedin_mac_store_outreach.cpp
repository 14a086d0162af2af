// The Mac's outreach book, one value in the LinkedIn database. Before the book existed the
// reconnect reasons lived on the LinkedIn rows; the first load moves them into the book once.
#include <nlohmann/json.hpp>

#include "people/model/member_tag.h"
#include "people/outreach/outreach_migration.h"
#include "people/outreach/reconnect_subject.h"
#include "signals/linkedin/linkedin_mac_store.h"

namespace plimsy {

// Expects the caller to hold `mutex_` with the database open, as the three methods below do. Even
// a plain read can write here, because the first load stores the migrated book.
OutreachBook LinkedInMacStore::loadOutreachBook(Date now, const Calendar& calendar) {
    OutreachBook book;
    if (const auto text = kvText("outreach_book")) {
        // With exceptions off, malformed text gives a discarded value, so it reads as an empty
        // book, as does JSON that does not decode.
        const auto parsed = nlohmann::json::parse(*text, nullptr, false);
        if (!parsed.is_discarded()) {
            try {
                book = parsed.get<OutreachBook>();
            } catch (const std::exception&) {
                book = OutreachBook{};
            }
        }
    }
    if (kvText("outreach_migrated")) return book;
    std::vector<OutreachMigration::Reason> reasons;
    for (const LinkedInRecord& record : allRecords()) {
        // Confirmed matches are passed over, so their reasons do not enter the book here.
        if (record.row.match.kind == LinkedInMatch::Kind::confirmed || !record.row.reconnectReason) continue;
        const auto reason = MemberTag::clean(*record.row.reconnectReason);
        if (!reason) continue;
        reasons.push_back({ReconnectSubject::linkedIn(record.row.profileURL).key(), *reason,
                           record.reasonAt ? record.reasonAt : record.row.reasonAt, true});
    }
    OutreachBook moved = OutreachMigration::run(reasons, book, now, calendar).book;
    // The flag is written after the book: a stop before it leaves the next load to migrate again,
    // while the reverse order could mark reasons as moved that were never stored.
    writeOutreachBook(moved);
    kvWrite("outreach_migrated", "1");
    return moved;
}

void LinkedInMacStore::writeOutreachBook(const OutreachBook& book) {
    // Bytes that are not UTF-8 become U+FFFD; the default handler would throw.
    kvWrite("outreach_book",
            nlohmann::json(book).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

OutreachBook LinkedInMacStore::outreachBook(Date now, const Calendar& calendar) {
    if (!exists()) return OutreachBook{};
    const IoMutexLock held(mutex_);
    openIfNeeded();
    return loadOutreachBook(now, calendar);
}

OutreachUndo LinkedInMacStore::changeOutreachBook(const std::function<OutreachUndo(OutreachBook&)>& change,
                                                  Date now, const Calendar& calendar) {
    // Held across load, change and write, so no edit made through this class's lock falls between
    // them and is overwritten.
    const IoMutexLock held(mutex_);
    openIfNeeded();
    OutreachBook book = loadOutreachBook(now, calendar);
    OutreachUndo undo = change(book);
    writeOutreachBook(book);
    return undo;
}

void LinkedInMacStore::mergeOutreachBook(const OutreachBook& book, Date now, const Calendar& calendar) {
    if (book.isEmpty()) return;
    const IoMutexLock held(mutex_);
    openIfNeeded();
    const OutreachBook stored = loadOutreachBook(now, calendar);
    OutreachBook merged = stored.merged(book);
    // A merge that adds nothing new costs no write.
    if (merged != stored) writeOutreachBook(merged);
}

}  // namespace plimsy
