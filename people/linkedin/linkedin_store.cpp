/*
 * Gives the store interface its default behaviour and implements a store that lives in memory. By
 * default, writes of optional data throw, saved lines read as empty, and tag changes are built
 * from rows() and setTags(). The in-memory store keeps rows by profile address, the addresses the
 * member has answered, and the saved lines, all under one mutex. An import replaces a row's facts
 * through upsert(), which carries the member's decisions over from the stored row; answer()
 * records the decisions about a match that later imports must take into account.
 */
#include "people/linkedin/linkedin_store.h"

#include <algorithm>

#include "people/base/unicode.h"
#include "people/linkedin/linkedin_tags.h"
#include "people/model/member_tag.h"

namespace plimsy {

void LinkedInStoring::setReconnectReason(const std::optional<std::string>&, const std::vector<std::string>&) {
    throw LinkedInStoreUnsupported();
}

// A store that overrides only savedLineEntries() gets this list from it, without the deleted
// lines.
std::vector<LinkedInSavedLine> LinkedInStoring::savedLines() {
    return LinkedInSavedLines::live(savedLineEntries());
}

void LinkedInStoring::saveLine(const std::string&, std::int64_t) {
    throw LinkedInStoreUnsupported();
}

std::vector<LinkedInSavedLine> LinkedInStoring::savedLineEntries() {
    return {};
}

// Unlike saveLine(), this ignores its input without an error, so lines from the other device can
// be offered to a store that keeps none.
void LinkedInStoring::mergeSavedLines(const std::vector<LinkedInSavedLine>&) {}

void LinkedInStoring::setUpdateAsk(const std::optional<LinkedInUpdateAsk>&, const std::string&) {
    throw LinkedInStoreUnsupported();
}

void LinkedInStoring::setPlaces(const std::vector<LinkedInPlace>&, const std::string&) {
    throw LinkedInStoreUnsupported();
}

void LinkedInStoring::setUpdateDone(const std::optional<LinkedInUpdateDone>&, const std::string&) {
    throw LinkedInStoreUnsupported();
}

void LinkedInStoring::setTags(const std::vector<std::string>&, const std::string&) {
    throw LinkedInStoreUnsupported();
}

void LinkedInStoring::setMatchMove(const std::optional<LinkedInMatchMoveReceipt>&, const std::string&) {
    throw LinkedInStoreUnsupported();
}

void LinkedInStoring::addTag(const std::string& tag, const std::vector<std::string>& profileURLs) {
    // A tag that cleaning refuses changes no row.
    if (!MemberTag::clean(tag)) return;
    const std::set<std::string> wanted(profileURLs.begin(), profileURLs.end());
    for (const LinkedInRow& row : rows()) {
        if (!wanted.contains(row.profileURL)) continue;
        std::vector<std::string> tags = LinkedInTags::adding(tag, row.tags);
        // Rows whose tags stay the same are not written, so a store without tag support throws
        // only when there is a real change. If setTags() throws, the rows before it keep their new
        // tag.
        if (tags != row.tags) setTags(tags, row.profileURL);
    }
}

void LinkedInStoring::removeTag(const std::string& tag, const std::string& profileURL) {
    for (const LinkedInRow& row : rows()) {
        if (row.profileURL != profileURL) continue;
        std::vector<std::string> tags = LinkedInTags::removing(tag, row.tags);
        if (tags != row.tags) setTags(tags, profileURL);
        return;
    }
}

InMemoryLinkedInStore::InMemoryLinkedInStore(const std::vector<LinkedInRow>& rows,
                                             std::function<Date()> clock)
    : clock_(std::move(clock)) {
    // If two rows share an address, the last one stays. None of them counts as answered yet.
    for (const LinkedInRow& row : rows) byURL_[row.profileURL] = row;
}

std::vector<LinkedInRow> InMemoryLinkedInStore::rows() {
    std::lock_guard lock(mutex_);
    std::vector<LinkedInRow> out;
    for (const auto& [url, row] : byURL_) out.push_back(row);  // std::map keeps byte order
    return out;
}

void InMemoryLinkedInStore::upsert(const std::vector<LinkedInRow>& rows) {
    std::lock_guard lock(mutex_);
    // Each row is taken by copy because the stored decisions are written into it before it
    // replaces the old one.
    for (LinkedInRow row : rows) {
        auto stored = byURL_.find(row.profileURL);
        if (stored != byURL_.end()) {
            const LinkedInRow& old = stored->second;
            // These fields belong to the member or to the exchange between the devices, so the
            // incoming values are dropped for a known row. Name, company, message count, match
            // rank and the other fields not listed come from the new row.
            row.archived = old.archived;
            row.reconnectReason = old.reconnectReason;
            row.updateAsk = old.updateAsk;
            row.places = old.places;
            row.updateDone = old.updateDone;
            row.tags = old.tags;
            row.reasonAt = old.reasonAt;
            row.matchMove = old.matchMove;
            // The match, its automatic mark and its candidates move together or not at all, since
            // the last two describe the first. The rule sees the stored row and whether the member
            // has answered for it.
            if (!LinkedInAnswerRule::upsertMayMove(old, answered_.contains(row.profileURL))) {
                row.match = old.match;
                row.matchAuto = old.matchAuto;
                row.candidates = old.candidates;
            }
        }
        // Only a confirmed match can be automatic: a likely match that arrives with matchAuto set
        // is stored without it.
        if (!row.match.isConfirmed()) row.matchAuto = false;
        // std::move is only a cast, so the address is still there to serve as the key; the row is
        // emptied by the assignment afterwards.
        byURL_[row.profileURL] = std::move(row);
    }
}

void InMemoryLinkedInStore::answer(const LinkedInAnswer& answer, const std::string& profileURL) {
    std::lock_guard lock(mutex_);
    auto stored = byURL_.find(profileURL);
    if (stored == byURL_.end()) return;
    LinkedInRow& row = stored->second;
    // Cases that decide the match break and share the steps after the switch. Archiving returns
    // early, so it neither clears the candidates nor marks the connection as answered.
    switch (answer.kind) {
        case LinkedInAnswer::Kind::samePerson:
        case LinkedInAnswer::Kind::linkTo:
            row.match = LinkedInMatch::confirmed(answer.personID);
            break;
        case LinkedInAnswer::Kind::notThem:
            row.match = LinkedInMatch::rejected(answer.personID);
            break;
        case LinkedInAnswer::Kind::notInPhone:
            row.match = LinkedInMatch::none();
            break;
        case LinkedInAnswer::Kind::undoAuto: {
            std::optional<LinkedInRow> undone = LinkedInAnswerRule::undone(row);
            // When there is nothing to undo, the row stays as it was and is not marked as
            // answered.
            if (!undone) return;
            row = std::move(*undone);
            break;
        }
        case LinkedInAnswer::Kind::archive:
            row.archived = true;
            return;
        case LinkedInAnswer::Kind::unarchive:
            row.archived = false;
            return;
    }
    // The match is now the member's own decision, so the automatic mark and the open candidates
    // go, and the address is remembered for the rule in upsert().
    row.matchAuto = false;
    row.candidates.clear();
    answered_.insert(profileURL);
}

void InMemoryLinkedInStore::setReconnectReason(const std::optional<std::string>& reason,
                                               const std::vector<std::string>& profileURLs) {
    // No reason and a reason that cleaning refuses both end as nothing, which clears the stored
    // one.
    const std::optional<std::string> cleaned = reason ? MemberTag::clean(*reason) : std::nullopt;
    std::lock_guard lock(mutex_);
    // Read once, so all rows of one call get the same time. Clearing is stamped too.
    const Date now = clock_();
    for (const std::string& url : profileURLs) {
        auto stored = byURL_.find(url);
        if (stored == byURL_.end()) continue;
        stored->second.reconnectReason = cleaned;
        stored->second.reasonAt = now;
    }
}

std::vector<LinkedInSavedLine> InMemoryLinkedInStore::savedLines() {
    std::lock_guard lock(mutex_);
    return LinkedInSavedLines::live(lines_);
}

void InMemoryLinkedInStore::saveLine(const std::string& text, std::int64_t slot) {
    const std::string trimmed = unicode::trimWhitespace(text);
    std::lock_guard lock(mutex_);
    // Copied from the map directly, because rows() would take the lock already held here.
    std::vector<LinkedInRow> all;
    for (const auto& [url, row] : byURL_) all.push_back(row);
    // The check comes before any change, so a refused line leaves the saved lines as they were.
    if (std::optional<LinkedInSavedLineProblem> problem =
            LinkedInSavedLines::problem(trimmed, slot, LinkedInSavedLines::firstNames(all)))
        throw LinkedInSavedLineError(*problem);
    // The slot's old entry is left out so that the new text wins whatever the clock says. With an
    // entry from 10:00 and a clock at 09:59, merged() would otherwise keep the old one.
    std::vector<LinkedInSavedLine> others;
    for (const LinkedInSavedLine& line : lines_)
        if (line.slot != slot) others.push_back(line);
    lines_ = LinkedInSavedLines::merged(others, {LinkedInSavedLine{slot, trimmed, clock_()}});
}

std::vector<LinkedInSavedLine> InMemoryLinkedInStore::savedLineEntries() {
    std::lock_guard lock(mutex_);
    // Includes the deleted entries, which the other device needs in order to learn of a deletion.
    return lines_;
}

void InMemoryLinkedInStore::mergeSavedLines(const std::vector<LinkedInSavedLine>& lines) {
    std::lock_guard lock(mutex_);
    // The stored lines go first and so win a tie in edit time.
    lines_ = LinkedInSavedLines::merged(lines_, lines);
}

void InMemoryLinkedInStore::changeRow(const std::string& profileURL,
                                      const std::function<void(LinkedInRow&)>& change) {
    std::lock_guard lock(mutex_);
    auto stored = byURL_.find(profileURL);
    // The change runs while the lock is held, so it must not call a method of this store that
    // locks. An unknown address does nothing.
    if (stored != byURL_.end()) change(stored->second);
}

void InMemoryLinkedInStore::setUpdateAsk(const std::optional<LinkedInUpdateAsk>& ask,
                                         const std::string& profileURL) {
    changeRow(profileURL, [&ask](LinkedInRow& row) {
        // Stores the lawful() form, which can differ from the ask passed in; no ask clears the
        // field.
        row.updateAsk = ask ? std::optional(ask->lawful()) : std::nullopt;
    });
}

void InMemoryLinkedInStore::setPlaces(const std::vector<LinkedInPlace>& places,
                                      const std::string& profileURL) {
    changeRow(profileURL, [&places](LinkedInRow& row) { row.places = LinkedInPlaces::clean(places); });
}

void InMemoryLinkedInStore::setUpdateDone(const std::optional<LinkedInUpdateDone>& done,
                                          const std::string& profileURL) {
    changeRow(profileURL, [&done](LinkedInRow& row) { row.updateDone = done; });
}

void InMemoryLinkedInStore::setTags(const std::vector<std::string>& tags, const std::string& profileURL) {
    // Replaces the whole list with its cleaned form, so callers pass all the tags the row should
    // have, as addTag() and removeTag() do.
    changeRow(profileURL, [&tags](LinkedInRow& row) { row.tags = LinkedInTags::clean(tags); });
}

void InMemoryLinkedInStore::setMatchMove(const std::optional<LinkedInMatchMoveReceipt>& receipt,
                                         const std::string& profileURL) {
    changeRow(profileURL, [&receipt](LinkedInRow& row) { row.matchMove = receipt; });
}

}  // namespace plimsy
