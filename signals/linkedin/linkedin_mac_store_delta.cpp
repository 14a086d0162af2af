// The LinkedIn part of a sync: the phone's answers and edits are taken in and settled against
// the Mac's queue, then the rows and queued items the phone lacks go back with a new mark.
// Everything the phone reports is written with the stored revision, so its own edits never
// come back to it as changed rows.
#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "people/base/crypto.h"
#include "people/base/unicode.h"
#include "people/linkedin/linkedin_places.h"
#include "signals/linkedin/linkedin_mac_store.h"

namespace plimsy {

namespace linkedin_store_delta_detail {

using Kind = SyncLinkedInAnswer::Kind;

// A phone answer overtakes queued Mac answers of its own slot only.
enum class AnswerSlot { match, archive, reason, update };

// For example a phone notThem can remove a queued linkTo for the same row, but not a queued
// archive. A new kind needs a place here, or it falls into the match slot.
AnswerSlot slotOf(Kind kind) {
    switch (kind) {
        case Kind::archive:
        case Kind::unarchive:
            return AnswerSlot::archive;
        case Kind::reason:
            return AnswerSlot::reason;
        case Kind::update:
            return AnswerSlot::update;
        case Kind::samePerson:
        case Kind::notThem:
        case Kind::notInPhone:
        case Kind::linkTo:
        case Kind::undoAuto:
            return AnswerSlot::match;
    }
    return AnswerSlot::match;
}

// An optional sign, then one or more of the digits 0-9, within 64 bits.
std::optional<std::int64_t> signedDecimal(const std::string& text) {
    std::size_t start = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) start = 1;
    // Catches empty text and a lone sign, which also means text[0] exists further down.
    if (start == text.size()) return std::nullopt;
    for (std::size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // from_chars accepts a leading minus but not a plus, so the plus is cut off first.
    const std::string digits = text[0] == '+' ? text.substr(1) : text;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A number too large for 64 bits, such as 9223372036854775808, is refused rather than cut
    // down.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// The latest queued edit of each row, by profile address.
template <class Edit>
std::vector<Edit> latestPerRow(const std::vector<std::pair<std::int64_t, Edit>>& queued) {
    std::map<std::string, Edit> byURL;
    // The queue comes in ascending id order, so a later edit replaces an earlier one. Edits 5 and
    // 8 for one row leave only 8.
    for (const auto& [id, edit] : queued) byURL.insert_or_assign(edit.profileURL, edit);
    std::vector<Edit> out;
    out.reserve(byURL.size());
    for (auto& [url, edit] : byURL) out.push_back(std::move(edit));
    return out;
}

// Relies on the ascending order from readQueue. An empty queue gives 0, which cannot raise the
// mark.
template <class Edit>
std::int64_t lastID(const std::vector<std::pair<std::int64_t, Edit>>& queued) {
    return queued.empty() ? 0 : queued.back().first;
}

// Each slice binds at most 500 addresses plus one revision, because SQLite limits how many values
// one statement may bind.
constexpr std::size_t notHeldSlice = 500;

}  // namespace linkedin_store_delta_detail

namespace deltaDetail = linkedin_store_delta_detail;

// Reads table:revision:answer, so ab12cd34:57:9 gives revision 57 and answer 9. Empty pieces are
// skipped, and anything other than three pieces, or a bad number, gives no mark, which leads to a
// full sync.
std::optional<LinkedInMacStore::SyncMark> LinkedInMacStore::parseMark(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t colon = text.find(':', start);
        const std::size_t end = colon == std::string::npos ? text.size() : colon;
        if (end > start) pieces.push_back(text.substr(start, end - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    if (pieces.size() != 3) return std::nullopt;
    const auto revision = deltaDetail::signedDecimal(pieces[1]);
    const auto answerID = deltaDetail::signedDecimal(pieces[2]);
    if (!revision || !answerID) return std::nullopt;
    return SyncMark{pieces[0], *revision, *answerID};
}

// Made once and then kept. It names this store inside each mark, and it must hold no colon, since
// parseMark splits on them.
std::string LinkedInMacStore::tableID() {
    if (auto stored = kvText("table")) return *stored;
    const std::string id = unicode::lowercased(newUuidString().substr(0, 8));
    kvWrite("table", id);
    return id;
}

// Order matters: the phone's edits are applied first, then the mark is read, and only then are
// rows and queue items picked, so the reply already reflects what the phone sent. The lock is held
// throughout, which keeps the new mark in step with those rows.
std::optional<SyncLinkedInDelta> LinkedInMacStore::syncDelta(const SyncLinkedInHello& hello) {
    const IoMutexLock held(mutex_);
    openIfNeeded();
    std::vector<std::string> taken;

    // The phone's answers, then its notes: applied, and the Mac's queued answers of the same
    // row and slot acted at or before them leave the queue.
    const auto takeAnswer = [&](const SyncLinkedInAnswer& answer) {
        // True whenever the row exists, even if the time guard refused the answer. The queue is
        // then settled by time alone: a phone answer at 150 removes a queued Mac answer at 120 and
        // leaves one at 180.
        if (applyAnswer(answer)) {
            const auto slot = deltaDetail::slotOf(answer.kind);
            for (const auto& [id, queued] : queuedAnswers(0)) {
                if (queued.profileURL != answer.profileURL || deltaDetail::slotOf(queued.kind) != slot)
                    continue;
                if (queued.actedAt.secondsSince1970 > answer.actedAt.secondsSince1970) continue;
                execute("DELETE FROM linkedin_answer WHERE id = ?", {SQLValue{id}});
            }
        }
        // Reported as taken even when no row matched or the guard refused it.
        taken.push_back(answer.id());
    };
    for (const SyncLinkedInAnswer& answer : hello.answers) takeAnswer(answer);
    for (const SyncLinkedInAnswer& answer : hello.notes.value_or(std::vector<SyncLinkedInAnswer>{}))
        takeAnswer(answer);

    for (const SyncLinkedInPlaces& edit : hello.places.value_or(std::vector<SyncLinkedInPlaces>{})) {
        auto record = recordAt(edit.profileURL);
        // At equal times the phone's edit wins, as with answers. An older edit changes neither the
        // record nor the queue, but is still reported as taken.
        if (record &&
            (!record->placesAt || record->placesAt->secondsSince1970 <= edit.actedAt.secondsSince1970)) {
            record->row.places = LinkedInPlaces::clean(edit.places);
            record->placesAt = edit.actedAt;
            writeRecord(*record, 0, true);
            for (const auto& [id, queued] : queuedPlaces(0))
                if (queued.profileURL == edit.profileURL &&
                    queued.actedAt.secondsSince1970 <= edit.actedAt.secondsSince1970)
                    execute("DELETE FROM linkedin_answer WHERE id = ?", {SQLValue{id}});
        }
        taken.push_back(edit.id());
    }

    // Tags follow the same steps as places but with their own time, tagsAt, so a newer places edit
    // does not hold back a tag edit.
    for (const SyncLinkedInTags& edit : hello.tags.value_or(std::vector<SyncLinkedInTags>{})) {
        auto record = recordAt(edit.profileURL);
        if (record &&
            (!record->tagsAt || record->tagsAt->secondsSince1970 <= edit.actedAt.secondsSince1970)) {
            record->row.tags = LinkedInTags::clean(edit.tags);
            record->tagsAt = edit.actedAt;
            writeRecord(*record, 0, true);
            for (const auto& [id, queued] : queuedTags(0))
                if (queued.profileURL == edit.profileURL &&
                    queued.actedAt.secondsSince1970 <= edit.actedAt.secondsSince1970)
                    execute("DELETE FROM linkedin_answer WHERE id = ?", {SQLValue{id}});
        }
        taken.push_back(edit.id());
    }

    for (const SyncLinkedInUpdateDone& report :
         hello.applied.value_or(std::vector<SyncLinkedInUpdateDone>{})) {
        // Reports have no time check; the last one in the list stays on the row.
        if (auto record = recordAt(report.profileURL)) {
            record->row.updateDone = report.done;
            writeRecord(*record, 0, true);
        }
        taken.push_back(report.id());
    }

    const std::vector<LinkedInSavedLine> storedLines = readSavedLines();
    std::vector<LinkedInSavedLine> lines =
        LinkedInSavedLines::merged(storedLines, hello.lines.value_or(std::vector<LinkedInSavedLine>{}));
    // Written only if the merge changed something. The merged list goes back to the phone either
    // way.
    if (lines != storedLines) writeSavedLines(lines);

    const std::string table = tableID();
    std::optional<SyncMark> mark = hello.mark ? parseMark(*hello.mark) : std::nullopt;
    // A mark from a store with another table id says nothing about these revisions and ids, so it
    // is dropped and everything is sent.
    if (mark && mark->table != table) mark.reset();
    const std::int64_t markRevision = mark ? mark->revision : 0;
    const std::int64_t markAnswer = mark ? mark->answerID : 0;

    std::vector<std::string> notHeld = hello.notHeld.value_or(std::vector<std::string>{});
    // Sorted so that unique can remove repeats further down, as it only drops neighbours.
    std::sort(notHeld.begin(), notHeld.end());
    // Stored only when the phone sent a list. An empty list replaces the old one, while a missing
    // list leaves it.
    if (hello.notHeld) kvWrite("phone_not_held", nlohmann::json(notHeld).dump());

    const std::int64_t stored = queryInt("SELECT COUNT(*) FROM linkedin_person");
    // If the phone counts fewer rows than are stored, say 298 against 300, its mark cannot be
    // relied on for rows and all of them are sent. A phone that gives no count does not trigger
    // this.
    const bool phoneLacksRows = hello.rows && *hello.rows < stored;

    SyncLinkedInDelta delta;
    delta.full = !mark || phoneLacksRows;
    std::vector<LinkedInRecord> records;
    if (delta.full) {
        records = allRecords();
    } else {
        records = selectRecordsInts(std::string(readingSelect) + " WHERE rev > ?", {markRevision});
        // Without this, an address repeated across two slices would be sent twice.
        notHeld.erase(std::unique(notHeld.begin(), notHeld.end()), notHeld.end());
        for (std::size_t first = 0; first < notHeld.size(); first += deltaDetail::notHeldSlice) {
            const std::size_t last = std::min(notHeld.size(), first + deltaDetail::notHeldSlice);
            std::string sql = std::string(readingSelect) + " WHERE url IN (";
            std::vector<SQLValue> values;
            for (std::size_t i = first; i < last; ++i) {
                sql += i == first ? "?" : ",?";
                values.emplace_back(notHeld[i]);
            }
            // Rows above the mark were already picked by the query before the loop. With the mark
            // at 57, a row at revision 60 comes from there and a missing row at 40 comes from
            // here, so none is sent twice.
            sql += ") AND rev <= ?";
            values.emplace_back(markRevision);
            query(sql, values,
                  [&records](sqlite3_stmt* statement) { records.push_back(readRecord(statement)); });
        }
    }

    // A mark of this table shows that the phone has reached that answer id, so the queue is
    // settled up to it before the remaining items are read.
    if (mark) settleQueueThrough(markAnswer);

    const auto answers = queuedAnswers(markAnswer);
    const auto tags = queuedTags(markAnswer);
    const auto places = queuedPlaces(markAnswer);
    // Taken over all rows, not just those sent, and 0 for an empty table.
    const std::int64_t revision = queryInt("SELECT COALESCE(MAX(rev), 0) FROM linkedin_person");
    // Starting from the old answer id keeps the mark from moving back when nothing is queued. With
    // the mark at 9, answers up to 12, tags up to 14 and no places, the result is 14.
    const std::int64_t answerID = std::max(
        {markAnswer, deltaDetail::lastID(answers), deltaDetail::lastID(tags), deltaDetail::lastID(places)});

    delta.mark = table + ":" + std::to_string(revision) + ":" + std::to_string(answerID);
    delta.rows.reserve(records.size());
    for (const LinkedInRecord& record : records)
        delta.rows.emplace_back(record.row, record.matchKeys, record.otherKeys);
    // Set even when there are no notes, so the phone gets an empty list rather than a missing one.
    delta.notes.emplace();
    // Every queued answer is sent in queue order, with notes kept in a list of their own.
    for (const auto& [id, answer] : answers)
        (answer.isNote() ? *delta.notes : delta.answers).push_back(answer);
    delta.taken = std::move(taken);
    delta.lines = std::move(lines);
    // Places and tags carry the full list for a row, so only the latest edit is needed. The mark
    // still covers the ids of the skipped ones.
    delta.places = deltaDetail::latestPerRow(places);
    delta.tags = deltaDetail::latestPerRow(tags);
    return delta;
}

}  // namespace plimsy
