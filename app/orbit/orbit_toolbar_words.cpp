// What the toolbar and the tags column of the orbit pages show: the sort menu and the tag rows.
#include "app/orbit/orbit_page_model.h"

#include <QVariantMap>

#include "app/core/qt_name.h"
#include "app/orbit/layer_color.h"
#include "people/base/number_format.h"
#include "people/model/placement.h"
#include "signals/grid/mac_grid_copy.h"
#include "signals/shell/mac_nav_words.h"

namespace plimsy {

QString MacOrbitModel::sortButton() const {
    return QString::fromStdString(MacGridCopy::sortButton(sort_));
}

QVariantList MacOrbitModel::sortMenu() const {
    QVariantList items;
    for (MacGridSort::Key key : MacGridSort::sortMenu(readWithSignals_)) {
        QVariantMap item;
        item["key"] = QString::fromUtf8(MacGridSort::rawValue(key));
        item["title"] = QString::fromUtf8(MacGridCopy::sortName(key));
        items.push_back(item);
    }
    return items;
}

QString MacOrbitModel::sortTicked() const {
    return sort_.reversed ? QString() : QString::fromUtf8(MacGridSort::rawValue(sort_.key));
}

QVariantList MacOrbitModel::tagRows() const {
    QVariantList rows;
    // Without tag counts the list is wholly empty, with not even the All row, so the column gets
    // either no rows or at least two.
    if (tagCounts_.empty()) return rows;
    QVariantMap all;
    all["tag"] = QString();
    all["title"] = QString::fromUtf8(MacNavWords::allTags);
    all["count"] = QString();
    all["selected"] = filter_.tags.empty();
    rows.push_back(all);
    for (const MacTagCount& count : tagCounts_) {
        QVariantMap row;
        row["tag"] = QString::fromStdString(count.tag);
        row["title"] = QtText::drawnName(count.tag);
        row["count"] = QString::fromStdString(formatWholeNumber(count.people));
        row["selected"] = filter_.tags.size() == 1 && filter_.tags.contains(count.tag);
        rows.push_back(row);
    }
    return rows;
}

void MacOrbitModel::clickTag(const QString& tag) {
    // The edit is made on a copy, which carries the filter's other fields along unchanged;
    // `filter_` is left alone here and the finished copy goes to `setFilter`.
    MacGridFilter next = filter_;
    const std::string chosen = tag.toStdString();
    const bool onlyThat = next.tags.size() == 1 && next.tags.contains(chosen);
    next.tags.clear();
    // An empty `tag`, or a second click on the sole tag, skips the insert and so leaves no tag
    // chosen. From {x}, clicking y gives {y}, and clicking y again gives the empty set.
    if (!chosen.empty() && !onlyThat) next.tags.insert(chosen);
    setFilter(next);
}

namespace {

// Compares `raw` with each field's raw value in turn and gives nullopt when none matches, which
// both callers below test before they use the field.
std::optional<MacFilterField> filterField(const QString& raw) {
    for (MacFilterField field : MacFilterFields::allCases) {
        if (raw == QString::fromUtf8(MacFilterFields::rawValue(field))) return field;
    }
    return std::nullopt;
}

}  // namespace

QString MacOrbitModel::pillText(const QString& field) const {
    const auto found = filterField(field);
    if (!found) return {};
    return QString::fromStdString(MacGridCopy::pill(*found, MacGridCopy::pillWords(*found, filter_)));
}

bool MacOrbitModel::fieldInUse(const QString& field) const {
    const auto found = filterField(field);
    // The test of `found` comes first, so an unknown name gives false and the empty optional is
    // never dereferenced.
    return found && filter_.inUse(*found);
}

QColor MacOrbitModel::typeColor(const QString& layer) const {
    const auto found = layerFromRaw(layer.toStdString());
    // An unknown layer gives a transparent colour, so painting with it shows nothing, in step with
    // the empty word `typeWord` gives for the same input.
    return found ? layerColor(*found) : QColor(Qt::transparent);
}

QString MacOrbitModel::typeWord(const QString& layer) const {
    const auto found = layerFromRaw(layer.toStdString());
    return found ? QString::fromUtf8(plimsy::name(*found)) : QString();
}

// Keeps the order of `allBusinessKinds`; each entry pairs the kind's raw value with its name, so a
// choice can be matched by `kind` whatever `word` says.
QVariantList MacOrbitModel::businessKinds() const {
    QVariantList kinds;
    for (BusinessKind kind : allBusinessKinds) {
        QVariantMap entry;
        entry["kind"] = QString::fromUtf8(rawValue(kind));
        entry["word"] = QString::fromUtf8(plimsy::name(kind));
        kinds.push_back(entry);
    }
    return kinds;
}

}  // namespace plimsy
