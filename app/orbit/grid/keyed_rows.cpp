/*
 * Brings the held rows to a new list with the fewest disturbances it can, in setRows. Without a
 * key it compares by place; with one it drops the rows whose keys went, checks the order of the
 * rest, and then edits in place, moves rows or resets. Every insert, removal, move and reset of
 * rows_ stands between its begin and end calls, which views rely on to keep their delegates
 * matched. rowsChanged follows every setRows, even one that changed nothing, while countChanged
 * needs a different count.
 */
#include "app/orbit/grid/keyed_rows.h"

#include <QSet>
#include <QVariantMap>

#include <algorithm>

namespace plimsy {

namespace {

constexpr int rowRole = Qt::UserRole + 1;
// The row's key, as the text of what the row stands for.
constexpr int subjectRole = Qt::UserRole + 2;

}  // namespace

KeyedRows::KeyedRows(QObject* parent) : QAbstractListModel(parent) {}

QVariant KeyedRows::keyOf(const QVariant& row) const {
    // A row that is no map, or lacks the key, gives an invalid value.
    return row.toMap().value(key_);
}

int KeyedRows::indexOf(const QVariant& key) const {
    // Searches from the front, so of two rows with the same key the first is found.
    for (qsizetype at = 0; at < rows_.size(); ++at)
        if (keyOf(rows_[at]) == key) return static_cast<int>(at);
    return -1;
}

int KeyedRows::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is one of its rows, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant KeyedRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    if (role == subjectRole) {
        // Named with its key's name, so that a row whose key is empty (a list's "All") still
        // stands for itself.
        const QVariant key = keyOf(rows_.at(index.row()));
        // With the key named "id", a row whose id is 7 has the subject "id=7" and one whose id is
        // empty has "id="; a row without an id has none.
        return key.isValid() ? QVariant(key_ + QLatin1Char('=') + key.toString()) : QVariant();
    }
    if (role != rowRole) return {};
    return rows_[index.row()];
}

QHash<int, QByteArray> KeyedRows::roleNames() const {
    return {{rowRole, QByteArrayLiteral("row")}, {subjectRole, QByteArrayLiteral("subject")}};
}

void KeyedRows::setKey(const QString& key) {
    if (key == key_) return;
    key_ = key;
    Q_EMIT keyChanged();
    // Passes a copy, since setRows takes a reference and changes rows_ while still reading its
    // argument.
    setRows(QVariantList(rows_));
}

void KeyedRows::setMoves(bool moves) {
    // Touches no rows: the flag counts at the next setRows that finds the order changed.
    if (moves == moves_) return;
    moves_ = moves;
    Q_EMIT movesChanged();
}

// Held a, c and wanted c, a, d: c moves from 1 to 0, a is then in place, and d is inserted at 2.
// setRows has already removed the rows whose keys went.
void KeyedRows::moveIntoOrder(const QVariantList& rows, const QList<QVariant>& keys) {
    // Row by row of the new list: the kept row with its key moves up to its place, or a new row
    // goes in there; what is left past the end had a key twice.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Rows before i are final, so the search starts at i; a key that comes twice takes a
        // further held row or gets a new one.
        qsizetype from = i;
        while (from < rows_.size() && keyOf(rows_[from]) != keys[i]) ++from;
        if (from == rows_.size()) {
            beginInsertRows({}, static_cast<int>(i), static_cast<int>(i));
            rows_.insert(i, rows[i]);
            endInsertRows();
            continue;
        }
        if (from != i) {
            // A row only ever moves up here (from > i), so the destination Qt expects, the row to
            // stand before, is the same i that QList::move takes. A move down would need one more.
            beginMoveRows({}, static_cast<int>(from), static_cast<int>(from), {}, static_cast<int>(i));
            rows_.move(from, i);
            endMoveRows();
        }
        if (rows_[i] == rows[i]) continue;
        rows_[i] = rows[i];
        const QModelIndex changed = index(static_cast<int>(i));
        Q_EMIT dataChanged(changed, changed, {rowRole, subjectRole});
    }
    if (rows_.size() > rows.size()) {
        beginRemoveRows({}, static_cast<int>(rows.size()), static_cast<int>(rows_.size() - 1));
        rows_.resize(rows.size());
        endRemoveRows();
    }
}

void KeyedRows::setInPlace(const QVariantList& rows) {
    // Held 3 and given 5, rows 0 to 2 are compared and 3 and 4 appended; held 5 and given 3, rows
    // 3 and 4 are dropped.
    const qsizetype common = std::min(rows_.size(), rows.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (rows_[i] == rows[i]) continue;
        rows_[i] = rows[i];
        const QModelIndex changed = index(static_cast<int>(i));
        Q_EMIT dataChanged(changed, changed, {rowRole, subjectRole});
    }
    if (rows.size() > common) {
        beginInsertRows({}, static_cast<int>(common), static_cast<int>(rows.size() - 1));
        rows_.append(rows.mid(common));
        endInsertRows();
    } else if (rows_.size() > common) {
        beginRemoveRows({}, static_cast<int>(common), static_cast<int>(rows_.size() - 1));
        rows_.resize(common);
        endRemoveRows();
    }
}

void KeyedRows::setRows(const QVariantList& rows) {
    const int before = count();
    if (key_.isEmpty()) {
        setInPlace(rows);
        Q_EMIT rowsChanged();
        if (count() != before) Q_EMIT countChanged();
        return;
    }
    QList<QVariant> newKeys;
    newKeys.reserve(rows.size());
    for (const QVariant& row : rows) newKeys.push_back(keyOf(row));
    // Sets hold the keys as text because QVariant has no hash of its own; the order checks below
    // compare the values themselves.
    QSet<QString> wanted;
    for (const QVariant& key : newKeys) wanted.insert(key.toString());

    // The rows whose keys went, from the end so that the rows before keep their places.
    for (qsizetype i = rows_.size() - 1; i >= 0; --i) {
        if (wanted.contains(keyOf(rows_[i]).toString())) continue;
        beginRemoveRows({}, static_cast<int>(i), static_cast<int>(i));
        rows_.removeAt(i);
        endRemoveRows();
    }
    // The kept rows must come in the new list's order; otherwise the list starts again.
    QSet<QString> kept;
    for (const QVariant& row : rows_) kept.insert(keyOf(row).toString());
    // A smaller set means two held rows share a key, which cannot be matched one to one, so it
    // counts as out of order.
    bool inOrder = kept.size() == rows_.size();
    // Here at walks the held rows while i walks the new ones, passing over keys not held. Held a,
    // c against a, b, c is in order; against c, a it fails at once, and against a, c, a it fails
    // as the held rows run out.
    for (qsizetype i = 0, at = 0; inOrder && i < newKeys.size(); ++i) {
        if (!kept.contains(newKeys[i].toString())) continue;
        inOrder = at < rows_.size() && keyOf(rows_[at]) == newKeys[i];
        ++at;
    }
    if (!inOrder && moves_) {
        moveIntoOrder(rows, newKeys);
    } else if (!inOrder) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    } else {
        // Rows before i are already final. Held a, c and wanted a, b, c: at 1 stands c, not b, so
        // b goes in there and c is met at 2. As all held rows are wanted and in order, the lengths
        // end equal.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (i < rows_.size() && keyOf(rows_[i]) == newKeys[i]) {
                if (rows_[i] == rows[i]) continue;
                rows_[i] = rows[i];
                const QModelIndex changed = index(static_cast<int>(i));
                Q_EMIT dataChanged(changed, changed, {rowRole, subjectRole});
                continue;
            }
            beginInsertRows({}, static_cast<int>(i), static_cast<int>(i));
            rows_.insert(i, rows[i]);
            endInsertRows();
        }
    }
    // Sent last, so that listeners find the model complete.
    Q_EMIT rowsChanged();
    if (count() != before) Q_EMIT countChanged();
}

}  // namespace plimsy
