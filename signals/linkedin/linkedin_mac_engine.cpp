// The LinkedIn engine: every operation asks the switch first, then works on the store.
#include "signals/linkedin/linkedin_mac_engine.h"

#include <algorithm>

#include "people/base/unicode.h"
#include "signals/linkedin/linkedin_archive_error.h"
#include "signals/linkedin/linkedin_build.h"
#include "signals/linkedin/linkedin_mac_store.h"
#include "signals/linkedin/linkedin_names.h"

namespace plimsy {

namespace linkedin_engine_detail {

bool isMatched(const LinkedInListRow& row) {
    const auto kind = row.record.row.match.kind;
    return kind == LinkedInMatch::Kind::likely || kind == LinkedInMatch::Kind::confirmed;
}

// A phone key to the row matched to that person: a confirmed row wins over likely ones, the
// first likely row among likely ones and the last confirmed row among confirmed ones.
std::map<std::string, std::int64_t> rowByKey(const std::vector<LinkedInListRow>& rows) {
    std::map<std::string, std::int64_t> out;
    for (std::size_t position = 0; position < rows.size(); ++position) {
        const LinkedInRecord& record = rows[position].record;
        if (record.row.archived || !isMatched(rows[position]) || record.phoneHoldsNoOne) continue;
        const bool confirmed = record.row.match.kind == LinkedInMatch::Kind::confirmed;
        for (const std::string& key : record.matchKeys) {
            if (confirmed)
                out[key] = static_cast<std::int64_t>(position);
            else
                out.emplace(key, static_cast<std::int64_t>(position));
        }
    }
    return out;
}

// Spaces of any width and tabs, not line breaks.
std::string trimmedOfBlanks(const std::string& text) {
    const std::u32string scalars = unicode::toScalars(text);
    const auto blank = [](char32_t c) {
        return unicode::isWhiteSpace(c) && !unicode::isNewline(c) && c != U'\v' && c != U'\f';
    };
    std::size_t start = 0;
    std::size_t end = scalars.size();
    while (start < end && blank(scalars[start])) ++start;
    while (end > start && blank(scalars[end - 1])) --end;
    return unicode::fromScalars(std::u32string_view(scalars).substr(start, end - start));
}

std::string searchFold(std::string_view text) {
    return unicode::fold(text, {true, true, false});
}

// The counts of all records less those of some of them.
LinkedInCounts withoutArchived(const LinkedInCounts& all, const LinkedInCounts& archived) {
    LinkedInCounts out;
    out.connections = all.connections - archived.connections;
    out.inPhone = all.inPhone - archived.inPhone;
    out.withHistory = all.withHistory - archived.withHistory;
    out.confirmed = all.confirmed - archived.confirmed;
    out.toConfirm = all.toConfirm - archived.toConfirm;
    out.notInPhone = all.notInPhone - archived.notInPhone;
    out.archived = all.archived - archived.archived;
    return out;
}

}  // namespace linkedin_engine_detail

namespace engineDetail = linkedin_engine_detail;

const LinkedInSnapshot& LinkedInSnapshot::off() {
    static const LinkedInSnapshot value;
    return value;
}

std::optional<LinkedInListRow> LinkedInSnapshot::row(const std::vector<std::string>& keys) const {
    for (const std::string& key : keys) {
        const auto found = rowByKey.find(key);
        if (found == rowByKey.end()) continue;
        if (found->second >= 0 && static_cast<std::size_t>(found->second) < rows.size())
            return rows[found->second];
    }
    return std::nullopt;
}

void LinkedInMacEngine::KnownPeople::set(std::shared_ptr<const std::vector<LinkedInPhonePerson>> people) {
    std::lock_guard<std::mutex> held(lock_);
    people_ = std::move(people);
}

std::shared_ptr<const std::vector<LinkedInPhonePerson>> LinkedInMacEngine::KnownPeople::get() {
    std::lock_guard<std::mutex> held(lock_);
    return people_;
}

LinkedInMacEngine::LinkedInMacEngine(LinkedInMacStore& store, SwitchCheck isOn)
    : store_(store), isOn_(std::move(isOn)) {}

LinkedInSnapshot LinkedInMacEngine::snapshot() {
    if (!isOn_()) return LinkedInSnapshot::off();
    LinkedInSnapshot out;
    out.isOn = true;
    if (!store_.exists()) return out;
    // A database that is there but does not open (a folder that cannot be written, a full disk)
    // throws: read as empty it would say there was no archive.
    std::vector<LinkedInRecord> records = store_.records();
    // The counts are of the records that show; every count is a sum over records, so those of
    // the archived few are taken from those of all.
    std::vector<LinkedInRecord> archived;
    for (const LinkedInRecord& record : records)
        if (record.row.archived) archived.push_back(record);
    out.counts = engineDetail::withoutArchived(LinkedInCounts::of(records), LinkedInCounts::of(archived));
    out.counts.archived = static_cast<std::int64_t>(archived.size());
    // Only rows with a reason count in the reasons, in address order either way.
    std::vector<LinkedInRow> withReason;
    for (const LinkedInRecord& record : records)
        if (record.row.reconnectReason) withReason.push_back(record.row);
    out.reasons = LinkedInReconnectReasons::counts(withReason);
    out.rows = LinkedInListBuild::rows(std::move(records));
    out.options = LinkedInListBuild::options(out.rows);
    out.marks = LinkedInMarks::index(out.rows);
    out.toConfirm = LinkedInListBuild::toConfirm(out.rows);
    for (const LinkedInListRow& row : out.rows)
        if (row.record.row.archived) out.archived.push_back(row);
    std::stable_sort(
        out.archived.begin(), out.archived.end(),
        [](const LinkedInListRow& a, const LinkedInListRow& b) { return a.searchKey < b.searchKey; });
    out.rowByKey = engineDetail::rowByKey(out.rows);
    try {
        out.summary = store_.summary();
    } catch (const std::exception&) {
        out.summary.reset();
    }
    try {
        out.updateAsked = store_.updateAsked();
    } catch (const std::exception&) {
        out.updateAsked.clear();
    }
    try {
        out.savedLines = LinkedInSavedLines::live(store_.savedLineEntries());
    } catch (const std::exception&) {
        out.savedLines.clear();
    }
    return out;
}

LinkedInSnapshot LinkedInMacEngine::importArchive(const LinkedInArchiveSource& source,
                                                  const std::string& fileName,
                                                  const std::vector<LinkedInPhonePerson>& people, Date now,
                                                  const std::function<void(LinkedInImportStep)>& progress,
                                                  const std::function<bool()>& stopped) {
    if (!isOn_()) return LinkedInSnapshot::off();
    const auto given = std::make_shared<const std::vector<LinkedInPhonePerson>>(people);
    known_.set(given);
    LinkedInImporter::run(source, fileName, store_, people, now, progress, stopped);
    if (stopped && stopped()) throw LinkedInArchiveError::stopped();
    // The phone's people were read again while the export was read (an import made as the
    // application starts, before its people are read): the connections just written are matched
    // against those, as the refresh that brought them would have matched them had they been there.
    if (const auto latest = known_.get(); latest && latest != given && *latest != *given)
        store_.rewrite([&latest, now](std::vector<LinkedInRecord> records) {
            return LinkedInBuild::refreshed(records, *latest, now);
        });
    return snapshot();
}

LinkedInSnapshot LinkedInMacEngine::refresh(const std::vector<LinkedInPhonePerson>& people, Date now) {
    return refresh(std::make_shared<const std::vector<LinkedInPhonePerson>>(people), now);
}

LinkedInSnapshot LinkedInMacEngine::refresh(std::shared_ptr<const std::vector<LinkedInPhonePerson>> people,
                                            Date now, std::int64_t* writesAfter) {
    if (!isOn_()) return snapshot();
    // Kept before the store is looked at: an import still writing its first export matches its
    // connections against these once written.
    known_.set(people);
    if (store_.exists()) {
        // Read, match again and write under one hold of the store's lock, so that an answer
        // given meanwhile is not overwritten with the record as it was before.
        store_.rewrite(
            [&people, now](std::vector<LinkedInRecord> records) {
                return LinkedInBuild::refreshed(records, *people, now);
            },
            writesAfter);
    } else if (writesAfter) {
        *writesAfter = store_.connectionWrites();  // nothing to match: a first import writes
    }
    return snapshot();
}

void LinkedInMacEngine::rescore(Date now) {
    const std::shared_ptr<const std::vector<LinkedInPhonePerson>> people = known_.get();
    if (!isOn_() || !store_.exists() || !people || people->empty()) return;
    const LinkedInMatcher matcher(*people, {});
    store_.rescore([&matcher, now](LinkedInRecord& record) { LinkedInBuild::score(record, matcher, now); });
}

void LinkedInMacEngine::answer(SyncLinkedInAnswer::Kind kind, const std::string& url,
                               const std::optional<std::vector<std::string>>& keys, Date now) {
    if (!isOn_()) return;
    store_.answerOnMac(kind, url, keys, now);
    rescore(now);
}

void LinkedInMacEngine::undoAuto(const std::string& url, Date now) {
    if (!isOn_()) return;
    store_.answerOnMac(SyncLinkedInAnswer::Kind::undoAuto, url, std::nullopt, now);
}

bool LinkedInMacEngine::confirmOne(const LinkedInListRow& row, Date now) {
    const LinkedInRecord& record = row.record;
    if (record.row.match.kind != LinkedInMatch::Kind::likely || record.phoneHoldsNoOne ||
        record.matchKeys.empty())
        return false;
    const SyncLinkedInAnswer answer{record.row.profileURL, SyncLinkedInAnswer::Kind::samePerson,
                                    record.matchKeys,      now,
                                    SyncDevice::mac,       std::nullopt,
                                    std::nullopt};
    const IoMutexLock held(store_.lock());
    store_.openIfNeeded();
    if (!store_.applyAnswer(answer)) return false;
    store_.queueAnswer(answer);
    return true;
}

std::int64_t LinkedInMacEngine::confirmAll(const std::vector<LinkedInListRow>& rows, Date now) {
    if (!isOn_()) return 0;
    std::int64_t count = 0;
    for (const LinkedInListRow& row : rows)
        if (confirmOne(row, now)) ++count;
    rescore(now);
    return count;
}

std::int64_t LinkedInMacEngine::applyAll(const LinkedInApplyAll& plan, Date now) {
    if (!isOn_()) return 0;
    std::set<std::string> urls;
    for (const LinkedInListRow& row : plan.confirm) {
        confirmOne(row, now);
        urls.insert(row.record.row.profileURL);
    }
    for (const LinkedInApplyAll::Update& entry : plan.updates) {
        store_.updateOnMac(entry.ask, entry.url, now);
        urls.insert(entry.url);
    }
    rescore(now);
    return static_cast<std::int64_t>(urls.size());
}

void LinkedInMacEngine::update(const LinkedInUpdateAsk& ask, const std::string& url, Date now) {
    if (isOn_()) store_.updateOnMac(ask, url, now);
}

bool LinkedInMacEngine::place(const std::vector<LinkedInPlace>& places, const std::string& url, Date now) {
    return isOn_() && store_.placeOnMac(places, url, now);
}

std::int64_t LinkedInMacEngine::reconnect(const std::optional<std::string>& reason,
                                          const std::vector<std::string>& urls, Date now) {
    return isOn_() ? store_.reasonOnMac(reason, urls, now) : 0;
}

std::vector<LinkedInPhonePerson> LinkedInMacEngine::alternatives(
    const LinkedInListRow& row, const std::vector<LinkedInPhonePerson>& people, std::size_t limit) const {
    const std::string& name = row.record.row.name;
    const std::size_t space = name.find(' ');
    const std::string first = space == std::string::npos ? name : name.substr(0, space);
    const std::string last = space == std::string::npos ? std::string() : name.substr(space + 1);
    const auto wanted = LinkedInNames::key(first, last);
    std::vector<LinkedInPhonePerson> out;
    if (!wanted || limit == 0) return out;
    std::set<std::string> excluded(row.record.rejected.begin(), row.record.rejected.end());
    if (row.record.row.match.kind != LinkedInMatch::Kind::none)
        excluded.insert(row.record.row.match.personID);
    for (const LinkedInPhonePerson& person : people) {
        if (excluded.count(person.id) || LinkedInNames::keyOfWhole(person.name) != wanted) continue;
        out.push_back(person);
        if (out.size() == limit) break;
    }
    return out;
}

std::vector<LinkedInPhonePerson> LinkedInMacEngine::search(const std::string& query,
                                                           const std::vector<LinkedInPhonePerson>& people,
                                                           int limit) {
    const std::string folded = engineDetail::searchFold(engineDetail::trimmedOfBlanks(query));
    std::vector<LinkedInPhonePerson> out;
    if (folded.empty()) return out;
    for (const LinkedInPhonePerson& person : people) {
        if (engineDetail::searchFold(person.name).find(folded) == std::string::npos) continue;
        out.push_back(person);
        if (limit > 0 && static_cast<int>(out.size()) >= limit) break;
    }
    return out;
}

}  // namespace plimsy
