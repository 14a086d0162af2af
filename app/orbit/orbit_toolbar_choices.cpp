/*
 * Answers the toolbar's reads from the page's own sort, filter and tag counts, reached through the
 * pointers in `needs_` at each call, so no copy kept here can go stale. A tag click runs the other
 * way: it edits a copy of the filter and hands that to `setFilter`. Once the page has stored a
 * filter, `filterWritten` compares it with the earlier one and signals the tag rows if the tags
 * differ.
 */
#include "app/orbit/orbit_toolbar_choices.h"

#include <QVariantMap>

#include <optional>

#include "app/core/qt_name.h"
#include "people/base/number_format.h"
#include "signals/grid/mac_grid_copy.h"
#include "signals/shell/mac_nav_words.h"

namespace plimsy {

OrbitToolbarChoices::OrbitToolbarChoices(Needs needs, QObject* parent)
    : QObject(parent), needs_(std::move(needs)) {}

QString OrbitToolbarChoices::sortButton() const {
    return QString::fromStdString(MacGridCopy::sortButton(*needs_.sort));
}

QVariantList OrbitToolbarChoices::sortMenu() const {
    QVariantList items;
    for (MacGridSort::Key key : MacGridSort::sortMenu(needs_.readWithSignals())) {
        QVariantMap item;
        item["key"] = QString::fromUtf8(MacGridSort::rawValue(key));
        item["title"] = QString::fromUtf8(MacGridCopy::sortName(key));
        items.push_back(item);
    }
    return items;
}

QString OrbitToolbarChoices::sortTicked() const {
    return needs_.sort->reversed ? QString() : QString::fromUtf8(MacGridSort::rawValue(needs_.sort->key));
}

QVariantList OrbitToolbarChoices::tagRows() const {
    QVariantList rows;
    if (needs_.tagCounts->empty()) return rows;
    QVariantMap all;
    all["tag"] = QString();
    all["title"] = QString::fromUtf8(MacNavWords::allTags);
    all["count"] = QString();
    all["selected"] = needs_.filter->tags.empty();
    rows.push_back(all);
    for (const MacTagCount& count : *needs_.tagCounts) {
        QVariantMap row;
        row["tag"] = QString::fromStdString(count.tag);
        row["title"] = QtText::drawnName(count.tag);
        row["count"] = QString::fromStdString(formatWholeNumber(count.people));
        // Needs exactly one tag in the filter: with {a, b} held, neither row is selected, nor is
        // the All row, since the set is not empty.
        row["selected"] = needs_.filter->tags.size() == 1 && needs_.filter->tags.contains(count.tag);
        rows.push_back(row);
    }
    return rows;
}

void OrbitToolbarChoices::clickTag(const QString& tag) {
    MacGridFilter next = *needs_.filter;
    const std::string chosen = tag.toStdString();
    // Worked out before the clear below, which would lose the answer. With {a} held, a click on a
    // leaves no tags; with {a, b} held, it leaves {a}.
    const bool onlyThat = next.tags.size() == 1 && next.tags.contains(chosen);
    next.tags.clear();
    if (!chosen.empty() && !onlyThat) next.tags.insert(chosen);
    needs_.setFilter(next);
}

// Must run after the new filter is in place: `needs_.filter` is read as the new state and `before`
// as the old.
void OrbitToolbarChoices::filterWritten(const MacGridFilter& before) {
    // The tag rows show which tag the filter holds; a search leaves them as they were.
    if (needs_.filter->tags != before.tags) Q_EMIT tagRowsChanged();
}

namespace {

std::optional<MacFilterField> filterField(const QString& raw) {
    for (MacFilterField field : MacFilterFields::allCases) {
        if (raw == QString::fromUtf8(MacFilterFields::rawValue(field))) return field;
    }
    return std::nullopt;
}

}  // namespace

QString OrbitToolbarChoices::pillText(const QString& field) const {
    const auto found = filterField(field);
    // A name that matches no field gives an empty text rather than a pill.
    if (!found) return {};
    return QString::fromStdString(MacGridCopy::pill(*found, MacGridCopy::pillWords(*found, *needs_.filter)));
}

bool OrbitToolbarChoices::fieldInUse(const QString& field) const {
    const auto found = filterField(field);
    return found && needs_.filter->inUse(*found);
}

}  // namespace plimsy
