// Answers and edits made on the Mac: each changes the stored record at once, keeps the row's
// revision, and waits in the answer queue until the phone has taken it. The same apply step
// takes the phone's answers in during a sync.
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "people/base/unicode.h"
#include "people/linkedin/linkedin_places.h"
#include "people/model/member_tag.h"
#include "people/sync/sync_person_key.h"
#include "signals/linkedin/linkedin_mac_store.h"

namespace plimsy {

namespace linkedin_store_answers_detail {

using Kind = SyncLinkedInAnswer::Kind;

// Bytes that are not valid UTF-8 become the replacement character here. The strict handler would
// throw instead, and one bad name or note would stop the whole write.
std::string queuedBody(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The time guard: at equal times a phone answer is applied again, a Mac answer is taken as
// already applied.
bool passesTimeGuard(const std::optional<Date>& stored, const SyncLinkedInAnswer& answer) {
    // A row with nothing stored yet takes any answer. With 100 stored, an answer acted at 99 is
    // refused and one at 101 passes. At exactly 100 the device decides, so a phone answer sent
    // twice does no harm and a Mac answer gives way.
    if (!stored) return true;
    if (stored->secondsSince1970 > answer.actedAt.secondsSince1970) return false;
    if (stored->secondsSince1970 == answer.actedAt.secondsSince1970)
        return answer.device == SyncDevice::phone;
    return true;
}

// Keeps the list free of duplicates and in order of first arrival, so rejecting the same person
// twice leaves one entry.
void addOnce(std::vector<std::string>& list, const std::string& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// Changes the record for a match or archive answer; false when the answer leaves it as stored.
bool changeForAnswer(LinkedInRecord& record, const SyncLinkedInAnswer& answer) {
    LinkedInRow& row = record.row;
    const auto personID = [&answer]() -> std::optional<std::string> {
        // An answer that names nobody, with keys missing or empty, gives no id. The cases that
        // need a person then return false and leave the record untouched.
        if (!answer.keys || answer.keys->empty()) return std::nullopt;
        return SyncPersonKey::id(*answer.keys);
    };
    switch (answer.kind) {
        // Both kinds end in the same confirmed match; they differ only in the kind that goes into
        // the queue.
        case Kind::samePerson:
        case Kind::linkTo: {
            const auto id = personID();
            if (!id) return false;
            row.matchAuto = false;
            row.match = LinkedInMatch::confirmed(*id);
            record.matchKeys = *answer.keys;
            row.matchRank.reset();
            record.keepLinkedInOnly = false;
            // Confirming someone who was rejected earlier takes them off the rejected list, so the
            // record never holds one person as both. Other rejected people stay listed.
            std::erase(record.rejected, *id);
            return true;
        }
        case Kind::notThem: {
            const auto id = personID();
            if (!id) return false;
            row.matchAuto = false;
            row.match = LinkedInMatch::rejected(*id);
            // The keys are kept for a rejected match too, because syncDelta sends matchKeys along
            // with the row.
            record.matchKeys = *answer.keys;
            row.matchRank.reset();
            addOnce(record.rejected, *id);
            return true;
        }
        case Kind::notInPhone:
            row.matchAuto = false;
            // Must run before the match is set to none, since the person's id is read from it.
            // Only a likely match is added to the rejected list; a confirmed one is dropped
            // without being counted as rejected.
            if (row.match.kind == LinkedInMatch::Kind::likely) addOnce(record.rejected, row.match.personID);
            row.match = LinkedInMatch::none();
            record.matchKeys.clear();
            row.matchRank.reset();
            record.keepLinkedInOnly = true;
            return true;
        // Archiving touches the flag alone. The match, its keys and the rejected list stay as they
        // were.
        case Kind::archive:
            row.archived = true;
            return true;
        case Kind::unarchive:
            row.archived = false;
            return true;
        case Kind::undoAuto:
            // Only a confirmed match can be undone. On any other row the answer returns false, so
            // applyAnswer does not stamp a new answeredAt.
            if (row.match.kind != LinkedInMatch::Kind::confirmed) return false;
            row.matchAuto = false;
            // The same person stays on the row, stepped down from confirmed to likely, and
            // matchKeys is kept because it still describes them.
            row.match = LinkedInMatch::likely(row.match.personID);
            record.autoUndone = true;
            record.setOthers({});
            return true;
        // applyAnswer deals with both kinds before it gets here, so they change nothing in this
        // step.
        case Kind::reason:
        case Kind::update:
            return false;
    }
    return false;
}

// Seconds since 1970 rounded to whole milliseconds, half away from zero.
Date wholeMilliseconds(Date date) {
    // For example 12.3456 seconds becomes 12345.6, rounds to 12346 and is stored as 12.346.
    return Date::since1970(std::round(date.secondsSince1970 * 1000.0) / 1000.0);
}

// Answers, tags and places share one table with no kind column. An item belongs to Item when its
// JSON converts to Item, so each type's from_json has to throw on the other two shapes.
template <class Item>
void readQueuedItem(sqlite3_stmt* statement, std::vector<std::pair<std::int64_t, Item>>& out) {
    if (sqlite3_column_type(statement, 1) == SQLITE_NULL) return;
    // The text is fetched before its byte count, so that the count refers to the UTF-8 form. The
    // count also keeps any zero byte inside the body.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    // With exceptions turned off, broken JSON comes back as discarded and the row is passed over,
    // so one bad body cannot block the rest of the queue.
    const auto parsed = nlohmann::json::parse(
        std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 1))), nullptr, false);
    if (parsed.is_discarded()) return;
    try {
        out.emplace_back(sqlite3_column_int64(statement, 0), parsed.get<Item>());
    } catch (const std::exception&) {
        // another kind of queued item, or one that does not read: passed over
    }
}

// Returns items with ids strictly above the given one, in ascending order. lastID and latestPerRow
// in the sync code depend on that order.
template <class Item>
std::vector<std::pair<std::int64_t, Item>> readQueue(LinkedInMacStore& store, std::int64_t after) {
    std::vector<std::pair<std::int64_t, Item>> out;
    store.queryInts("SELECT id, body FROM linkedin_answer WHERE id > ? ORDER BY id", {after},
                    [&out](sqlite3_stmt* statement) { readQueuedItem(statement, out); });
    return out;
}

}  // namespace linkedin_store_answers_detail

namespace answersDetail = linkedin_store_answers_detail;

// Takes no lock and does not open the database. The callers here hold mutex_ and have called
// openIfNeeded first.
std::optional<LinkedInRecord> LinkedInMacStore::recordAt(const std::string& url) {
    auto found = selectRecords(std::string(readingSelect) + " WHERE url = ?", {url});
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

// Returns nothing only when no row has this address. A refused or ineffective answer returns the
// record as stored, so a result means the row exists, not that it changed.
std::optional<LinkedInRecord> LinkedInMacStore::applyAnswer(const SyncLinkedInAnswer& answer) {
    using Kind = SyncLinkedInAnswer::Kind;
    auto stored = recordAt(answer.profileURL);
    // An update leaves before the time guard. For that kind this call is just a check that the row
    // exists.
    if (!stored || answer.kind == Kind::update) return stored;
    // Reasons keep their own clock. A match answer at 200 therefore does not block a reason
    // written at 150, while match and archive answers share answeredAt and do hold each other
    // back.
    const auto& guardTime = answer.kind == Kind::reason ? stored->reasonAt : stored->answeredAt;
    if (!answersDetail::passesTimeGuard(guardTime, answer)) return stored;
    LinkedInRecord record = *stored;
    if (answer.kind == Kind::reason) {
        // A missing reason, or one that cleans to nothing, clears the stored one.
        record.row.reconnectReason = answer.reason ? MemberTag::clean(*answer.reason) : std::nullopt;
        record.reasonAt = answer.actedAt;
        writeRecord(record, 0, true);
        return record;
    }
    if (!answersDetail::changeForAnswer(record, answer)) return stored;
    // Other candidates belong only to a likely match, so they are dropped as soon as the row is
    // confirmed, rejected or unmatched.
    if (record.row.match.kind != LinkedInMatch::Kind::likely) record.setOthers({});
    record.answeredAt = answer.actedAt;
    writeRecord(record, 0, true);
    return record;
}

// Answers, tags and places draw their ids from this one table, which lets a single answer id in
// the sync mark cover all three.
void LinkedInMacStore::queueAnswer(const SyncLinkedInAnswer& answer) {
    executeTexts("INSERT INTO linkedin_answer(body) VALUES (?)",
                 {answersDetail::queuedBody(nlohmann::json(answer))});
}

void LinkedInMacStore::queueTags(const SyncLinkedInTags& edit) {
    executeTexts("INSERT INTO linkedin_answer(body) VALUES (?)",
                 {answersDetail::queuedBody(nlohmann::json(edit))});
}

void LinkedInMacStore::queuePlaces(const SyncLinkedInPlaces& edit) {
    executeTexts("INSERT INTO linkedin_answer(body) VALUES (?)",
                 {answersDetail::queuedBody(nlohmann::json(edit))});
}

// The answer is queued whenever the row exists, even if applying it changed nothing. For an
// unknown address nothing is queued.
std::optional<LinkedInRecord> LinkedInMacStore::answerAndQueue(const SyncLinkedInAnswer& answer) {
    auto record = applyAnswer(answer);
    if (record) queueAnswer(answer);
    return record;
}

std::optional<LinkedInRecord> LinkedInMacStore::answerOnMac(
    SyncLinkedInAnswer::Kind kind, const std::string& url,
    const std::optional<std::vector<std::string>>& keys, Date now) {
    SyncLinkedInAnswer answer{url, kind, keys, now, SyncDevice::mac, std::nullopt, std::nullopt};
    const IoMutexLock held(mutex_);
    openIfNeeded();
    return answerAndQueue(answer);
}

// The ask goes to the phone as a queued update. The row itself only records that it was sent and
// waits for the phone's report.
void LinkedInMacStore::updateOnMac(const LinkedInUpdateAsk& ask, const std::string& url, Date now) {
    const LinkedInUpdateAsk lawful = ask.lawful();
    SyncLinkedInAnswer answer{
        url, SyncLinkedInAnswer::Kind::update, std::nullopt, now, SyncDevice::mac, std::nullopt, lawful};
    const IoMutexLock held(mutex_);
    openIfNeeded();
    auto record = applyAnswer(answer);
    if (!record) return;
    queueAnswer(answer);
    // An ask with no choices left clears the sent time instead of setting one.
    record->updateSentAt = lawful.choices.empty()
                               ? std::nullopt
                               : std::optional<Date>(answersDetail::wholeMilliseconds(ask.askedAt));
    // The report of an earlier update is dropped, so it cannot pass for the result of this one.
    // syncDelta fills it again when the phone reports.
    record->row.updateDone.reset();
    writeRecord(*record, 0, true);
    // A set, so asking twice for the same row keeps one address.
    std::set<std::string> asked = kvSet("update_asked");
    asked.insert(url);
    const nlohmann::json list(std::vector<std::string>(asked.begin(), asked.end()));
    kvWrite("update_asked", answersDetail::queuedBody(list));
}

bool LinkedInMacStore::placeOnMac(const std::vector<LinkedInPlace>& places, const std::string& url,
                                  Date now) {
    const IoMutexLock held(mutex_);
    openIfNeeded();
    auto record = recordAt(url);
    if (!record) return false;
    const auto kind = record->row.match.kind;
    // Places can be set only on a row without a standing match; likely and confirmed rows are
    // refused.
    if (kind != LinkedInMatch::Kind::rejected && kind != LinkedInMatch::Kind::none) return false;
    const auto cleaned = LinkedInPlaces::clean(places);
    // Both sides are compared by digest after cleaning, so an edit that alters nothing writes no
    // record, queues nothing and returns false.
    if (LinkedInPlaces::digest(cleaned) == LinkedInPlaces::digest(record->row.places)) return false;
    record->row.places = cleaned;
    // syncDelta compares this time with the phone's edit to decide which places win.
    record->placesAt = now;
    writeRecord(*record, 0, true);
    queuePlaces(SyncLinkedInPlaces(url, cleaned, now, SyncDevice::mac));
    return true;
}

std::int64_t LinkedInMacStore::reasonOnMac(const std::optional<std::string>& reason,
                                           const std::vector<std::string>& urls, Date now) {
    const std::optional<std::string> cleaned = reason ? MemberTag::clean(*reason) : std::nullopt;
    const IoMutexLock held(mutex_);
    openIfNeeded();
    std::int64_t count = 0;
    // All rows go in one transaction, so each stored reason and its queued answer are kept or lost
    // together.
    transaction([&]() {
        for (const std::string& url : urls) {
            SyncLinkedInAnswer answer{
                url,         SyncLinkedInAnswer::Kind::reason, std::nullopt, now, SyncDevice::mac, cleaned,
                std::nullopt};
            if (!applyAnswer(answer)) continue;
            queueAnswer(answer);
            // Counts rows that exist, not rows that changed: three addresses with one unknown give
            // 2.
            ++count;
        }
    });
    return count;
}

// Stamps tagsAt and queues the edit in one step, so a tag change on the Mac cannot be stored
// without also going to the phone. Callers check beforehand that the tags differ.
void LinkedInMacStore::writeTags(LinkedInRecord record, const std::vector<std::string>& tags, Date now) {
    record.row.tags = tags;
    record.tagsAt = now;
    writeRecord(record, 0, true);
    queueTags(SyncLinkedInTags(record.row.profileURL, LinkedInTags::clean(tags), now, SyncDevice::mac));
}

std::int64_t LinkedInMacStore::tagOnMac(const std::string& tag, const std::vector<std::string>& urls,
                                        Date now) {
    // A tag that cleans to nothing is turned away before the lock is taken.
    if (!MemberTag::clean(tag)) return 0;
    const IoMutexLock held(mutex_);
    openIfNeeded();
    std::int64_t count = 0;
    transaction([&]() {
        for (const std::string& url : urls) {
            auto record = recordAt(url);
            if (!record) continue;
            auto tags = LinkedInTags::adding(tag, record->row.tags);
            // A row whose tags come out the same is neither written nor counted, so this count is
            // of changed rows, unlike the one in reasonOnMac.
            if (tags == record->row.tags) continue;
            writeTags(std::move(*record), tags, now);
            ++count;
        }
    });
    return count;
}

void LinkedInMacStore::setTagsOnMac(const std::vector<std::string>& tags, const std::string& url, Date now) {
    const IoMutexLock held(mutex_);
    openIfNeeded();
    auto record = recordAt(url);
    if (!record) return;
    auto cleaned = LinkedInTags::clean(tags);
    // The comparison includes order, so the same tags in another order count as an edit.
    if (cleaned == record->row.tags) return;
    writeTags(std::move(*record), cleaned, now);
}

// Missing, broken or wrongly shaped text all read as an empty list. The list converts as a whole,
// so one bad entry empties it.
std::vector<LinkedInSavedLine> LinkedInMacStore::readSavedLines() {
    const auto text = kvText("saved_lines");
    if (!text) return {};
    const auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) return {};
    try {
        return parsed.get<std::vector<LinkedInSavedLine>>();
    } catch (const std::exception&) {
        return {};
    }
}

void LinkedInMacStore::writeSavedLines(const std::vector<LinkedInSavedLine>& lines) {
    kvWrite("saved_lines", answersDetail::queuedBody(nlohmann::json(lines)));
}

// Saved lines do not use the answer queue; syncDelta sends the whole list each time.
void LinkedInMacStore::saveLine(const std::string& text, std::int64_t slot, Date now) {
    const std::string trimmed = unicode::trimWhitespace(text);
    const IoMutexLock held(mutex_);
    openIfNeeded();
    std::vector<LinkedInRow> names;
    // Only names are read, wrapped in otherwise empty rows because firstNames takes rows. A null
    // name stays an empty string.
    query("SELECT name FROM linkedin_person", {}, [&names](sqlite3_stmt* statement) {
        LinkedInRow row;
        if (const auto* name = sqlite3_column_text(statement, 0))
            row.name.assign(reinterpret_cast<const char*>(name),
                            static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        names.push_back(std::move(row));
    });
    // The check throws before anything is written, so a refused line leaves the stored list as it
    // was.
    if (auto problem = LinkedInSavedLines::problem(trimmed, slot, LinkedInSavedLines::firstNames(names)))
        throw LinkedInSavedLineError(*problem);
    std::vector<LinkedInSavedLine> kept = readSavedLines();
    // The slot's old line is removed before merging, so the new text does not have to win against
    // it on time.
    std::erase_if(kept, [slot](const LinkedInSavedLine& line) { return line.slot == slot; });
    writeSavedLines(LinkedInSavedLines::merged(kept, {LinkedInSavedLine{slot, trimmed, now}}));
}

std::vector<LinkedInSavedLine> LinkedInMacStore::savedLineEntries() {
    const IoMutexLock held(mutex_);
    openIfNeeded();
    return readSavedLines();
}

// Items at or below the settled id are left out whatever the caller asks. With 40 settled, asking
// after 0 starts at 41. The two readers below follow the same rule.
std::vector<std::pair<std::int64_t, SyncLinkedInAnswer>> LinkedInMacStore::queuedAnswers(std::int64_t after) {
    return answersDetail::readQueue<SyncLinkedInAnswer>(*this, std::max(after, queueSettledThrough_));
}

std::vector<std::pair<std::int64_t, SyncLinkedInTags>> LinkedInMacStore::queuedTags(std::int64_t after) {
    return answersDetail::readQueue<SyncLinkedInTags>(*this, std::max(after, queueSettledThrough_));
}

std::vector<std::pair<std::int64_t, SyncLinkedInPlaces>> LinkedInMacStore::queuedPlaces(std::int64_t after) {
    return answersDetail::readQueue<SyncLinkedInPlaces>(*this, std::max(after, queueSettledThrough_));
}

}  // namespace plimsy
