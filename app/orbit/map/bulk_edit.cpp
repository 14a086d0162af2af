/*
 * Reads the bulk popovers' titles, chips and cities from the page's placing state and sends every
 * edit back through actOnPlacing. The page's placingChanged runs refresh, which bumps the revision
 * and compares the chips with those last told. Edits other than a tag toggle pass through writeOf,
 * whose serial the caller can then ask waits and landed about. Having no page is a normal state:
 * reads come back empty or false, edits do nothing or give 0.
 */
#include "app/orbit/map/bulk_edit.h"

#include <QVariantMap>

#include <algorithm>
#include <set>

#include "signals/grid/mac_grid_copy.h"
#include "signals/placing/mac_edit_copy.h"

namespace plimsy {

namespace {

QString upper(const std::string& text) {
    return QString::fromStdString(text).toUpper();
}

// Text of spaces and tabs alone gives an empty string, which rail takes as no filter. For "
// Oslo\t" first is 1 and last is 4, so four characters are kept.
std::string trimSpacesAndTabs(std::string text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

BulkEdit::BulkEdit(QObject* parent) : QObject(parent) {}

void BulkEdit::setPage(MacOrbitModel* page) {
    if (page_ == page) return;
    // Without this the former page's changes would go on refreshing the popovers.
    if (page_) disconnect(page_, nullptr, this, nullptr);
    page_ = page;
    if (page_) {
        connect(page_, &MacOrbitModel::placingChanged, this, &BulkEdit::refresh);
    }
    refresh();
}

void BulkEdit::refresh() {
    ++revision_;
    Q_EMIT changed();
    // tags_ is replaced before tagsChanged goes out, so a handler that reads tags gets the new
    // list.
    if (QVariantList now = chips(); now != tags_) {
        tags_ = std::move(now);
        Q_EMIT tagsChanged();
    }
}

BulkEditWords BulkEdit::words() {
    BulkEditWords words;
    words.other = QString::fromUtf8(MacEditCopy::other);
    words.otherPrompt = QString::fromUtf8(MacEditCopy::otherPrompt);
    words.reasonPrompt = QString::fromUtf8(MacEditCopy::reasonPrompt);
    words.contactsFooter = QString::fromUtf8(MacEditCopy::contactsFooter);
    words.cityPrompt = QString::fromUtf8(MacEditCopy::cityPrompt);
    words.newCity = QString::fromUtf8(MacEditCopy::newCity);
    words.clearCity = QString::fromUtf8(MacEditCopy::clearCity);
    return words;
}

QString BulkEdit::tagTitle() const {
    const auto reached = page_ ? static_cast<std::int64_t>(page_->placing().checkedReached().size()) : 0;
    return upper(MacGridCopy::bulkTagTitle(reached));
}

QString BulkEdit::cityTitle() const {
    const auto reached = page_ ? static_cast<std::int64_t>(page_->placing().checkedReached().size()) : 0;
    return upper(MacGridCopy::bulkCityTitle(reached));
}

QString BulkEdit::readOnlyNote() const {
    if (!page_) return {};
    const auto note = page_->placing().readOnlyNote();
    return note ? QString::fromStdString(*note) : QString();
}

QString BulkEdit::skippedLine() const {
    if (!page_) return {};
    const auto line = page_->placing().checkedSkippedLine();
    return line ? QString::fromStdString(*line) : QString();
}

bool BulkEdit::editable() const {
    // Takes both a sink that can edit and at least one reached person; ticks that reach nobody
    // leave the editors off.
    return page_ && page_->placing().labelSink()->canEdit() && !page_->placing().checkedReached().empty();
}

bool BulkEdit::takesReasons() const {
    return page_ && page_->placing().labelSink()->takesReasons();
}

QVariantList BulkEdit::chips() const {
    QVariantList chips;
    if (!page_) return chips;
    const MacPlacing& placing = page_->placing();
    std::set<std::string> shown;
    for (const MacGridOptions::Value& tag : page_->options().tags) {
        // A tag that only some of the reached people carry shows as off.
        const bool on = placing.bulkTick(tag.name) == MacBulkTick::all;
        chips.push_back(QVariantMap{{"name", QString::fromStdString(tag.name)}, {"on", on}});
        shown.insert(tag.name);
    }
    // The tags every reached person carries (one just added by Other… among them) have their
    // chips, on, also past the tags in use that the chips show, most carried first.
    const std::vector<MacPersonRow> reached = placing.checkedReached();
    if (reached.empty()) return chips;
    // The first person's tags are enough to search, since a tag that everyone carries must be
    // among them. With chips for A and B and a first person tagged A and C, only C is tested, and
    // it gets a chip if all the others carry it too. The insert keeps a repeated tag from getting
    // two chips.
    for (const std::string& tag : reached.front().tags)
        if (!shown.contains(tag) && placing.bulkTick(tag) == MacBulkTick::all && shown.insert(tag).second)
            chips.push_back(QVariantMap{{"name", QString::fromStdString(tag)}, {"on", true}});
    return chips;
}

void BulkEdit::toggleTag(const QString& tag) {
    if (!page_) return;
    page_->actOnPlacing({"labels.bulkTag", tag.toStdString()},
                        [&](MacPlacing& placing) { placing.bulkToggleTag(tag.toStdString()); });
}

// Tells whether the edit gave a write by comparing the newest serial before and after: 7 then 8
// gives 8, 7 then 7 gives 0. This relies on the edit having run by the time actOnPlacing returns,
// as do the callers' lambdas, which capture their arguments by reference.
qint64 BulkEdit::writeOf(const ActDoor::Key& key, const std::function<void(MacPlacing&)>& edit) {
    if (!page_) return 0;
    const std::uint64_t before = page_->placing().newestWriteGiven();
    page_->actOnPlacing(key, edit);
    // The page may have gone with the act's news.
    if (!page_) return 0;
    const std::uint64_t after = page_->placing().newestWriteGiven();
    return after != before ? static_cast<qint64>(after) : 0;
}

qint64 BulkEdit::addTag(const QString& typed) {
    return writeOf({"labels.bulkTag", typed.trimmed().toStdString()},
                   [&](MacPlacing& placing) { placing.bulkAddTag(typed.toStdString()); });
}

qint64 BulkEdit::setReason(const QString& reason) {
    return writeOf({"labels.bulkReason", reason.toStdString()},
                   [&](MacPlacing& placing) { placing.bulkReason(reason.toStdString()); });
}

// The test for above 0 comes before the cast to unsigned, which would turn a negative number into
// a huge serial. A write that neither waits nor landed makes both this and landed false.
bool BulkEdit::waits(qint64 write) const {
    return page_ && write > 0 &&
           page_->placing().outcomeOf(static_cast<std::uint64_t>(write)) == MacPlacing::WriteOutcome::waiting;
}

bool BulkEdit::landed(qint64 write) const {
    return page_ && write > 0 &&
           page_->placing().outcomeOf(static_cast<std::uint64_t>(write)) == MacPlacing::WriteOutcome::landed;
}

QVariantList BulkEdit::rail(const QString& query) {
    QVariantList rows;
    if (!page_) return rows;
    // The query and the city names go through the same fold, so they compare in one form, and a
    // match anywhere in the name counts.
    const std::string folded = MacPersonRow::fold(trimSpacesAndTabs(query.toStdString()));
    for (const MacGridOptions::Value& city : page_->cityOptions()) {
        if (!folded.empty() && MacPersonRow::fold(city.name).find(folded) == std::string::npos) continue;
        rows.push_back(
            QVariantMap{{"name", QString::fromStdString(city.name)},
                        {"text", QString::fromStdString(MacEditCopy::railCity(city.name, city.people))}});
    }
    return rows;
}

qreal BulkEdit::railHeight(int rows) const {
    // No rows still take the height of one, 32; three take 96; six would take 192 and are held at
    // 170.
    return std::min(170.0, std::max(1, rows) * 32.0);
}

qint64 BulkEdit::submitCity(const QString& query) {
    const QVariantList matches = rail(query);
    // Uses the row's name and not its text, which is worded for display from the name and the
    // number of people.
    return pickCity(matches.isEmpty() ? query : matches.front().toMap().value("name").toString());
}

qint64 BulkEdit::pickCity(const QString& city) {
    if (!page_) return 0;
    // The city book settles what is written for the name, for a picked city and for one typed anew
    // alike.
    return pick(page_->cityBook().toWrite(city.toStdString()));
}

qint64 BulkEdit::clearCity() {
    return pick(std::nullopt);
}

qint64 BulkEdit::pick(const std::optional<std::string>& city) {
    // Clearing has an empty city in its key, while the edit itself receives nullopt.
    return writeOf({"labels.bulkCity", city.value_or("")},
                   [&](MacPlacing& placing) { placing.bulkSetCity(city); });
}

}  // namespace plimsy
