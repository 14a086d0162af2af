#include "app/orbit/grid/keyed_rows.h"

#include <QSet>
#include <QVariantMap>

namespace plimsy {

namespace {

constexpr int rowRole = Qt::UserRole + 1;

}  // namespace

KeyedRows::KeyedRows(QObject* parent) : QAbstractListModel(parent) {}

QVariant KeyedRows::keyOf(const QVariant& row) const {
    return row.toMap().value(key_);
}

int KeyedRows::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant KeyedRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size() || role != rowRole) return {};
    return rows_[index.row()];
}

QHash<int, QByteArray> KeyedRows::roleNames() const {
    return {{rowRole, QByteArrayLiteral("row")}};
}

void KeyedRows::setKey(const QString& key) {
    if (key == key_) return;
    key_ = key;
    Q_EMIT keyChanged();
    setRows(QVariantList(rows_));
}

void KeyedRows::setRows(const QVariantList& rows) {
    const int before = count();
    QList<QVariant> newKeys;
    newKeys.reserve(rows.size());
    for (const QVariant& row : rows) newKeys.push_back(keyOf(row));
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
    bool inOrder = kept.size() == rows_.size();
    for (qsizetype i = 0, at = 0; inOrder && i < newKeys.size(); ++i) {
        if (!kept.contains(newKeys[i].toString())) continue;
        inOrder = at < rows_.size() && keyOf(rows_[at]) == newKeys[i];
        ++at;
    }
    if (!inOrder) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    } else {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (i < rows_.size() && keyOf(rows_[i]) == newKeys[i]) {
                if (rows_[i] == rows[i]) continue;
                rows_[i] = rows[i];
                const QModelIndex changed = index(static_cast<int>(i));
                Q_EMIT dataChanged(changed, changed, {rowRole});
                continue;
            }
            beginInsertRows({}, static_cast<int>(i), static_cast<int>(i));
            rows_.insert(i, rows[i]);
            endInsertRows();
        }
    }
    Q_EMIT rowsChanged();
    if (count() != before) Q_EMIT countChanged();
}

}  // namespace plimsy
