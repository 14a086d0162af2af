/*
 * Keeps a list of named-value rows for QML and turns a whole new list into the smallest set of row
 * signals it can. replace() first checks that keys can tell rows apart; if so it removes, then
 * walks the new list from the top, moving, inserting or updating. data() reads a role by looking
 * up its name in roles_ and then that name in the row.
 */
#include "app/reconnectviews/reconnect_list_model.h"

#include <QSet>

namespace plimsy {

ReconnectListModel::ReconnectListModel(const QList<QByteArray>& roles, QObject* parent)
    : QAbstractListModel(parent) {
    int role = Qt::UserRole + 1;
    for (const QByteArray& name : roles) roles_.insert(role++, name);
}

int ReconnectListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ReconnectListModel::data(const QModelIndex& index, int role) const {
    // A view may still ask for a row that has since gone; it gets an empty QVariant.
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    auto name = roles_.find(role);
    if (name == roles_.end()) return {};
    return rows_[index.row()].value(QString::fromUtf8(*name));
}

namespace {

// Whether every row's key is its own.
bool keysAreUnique(const QList<QVariantMap>& rows, const QString& key) {
    // A row without the key reads as an empty string, so two such rows count as duplicates.
    QSet<QString> seen;
    for (const QVariantMap& row : rows) {
        const QString value = row.value(key).toString();
        if (seen.contains(value)) return false;
        seen.insert(value);
    }
    return true;
}

}  // namespace

void ReconnectListModel::replace(QList<QVariantMap> rows, const QString& key) {
    const qsizetype countBefore = rows_.size();
    if (!keysAreUnique(rows, key) || !keysAreUnique(rows_, key)) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        if (rows_.size() != countBefore) Q_EMIT countChanged();
        return;
    }
    // The rows gone go, the rows kept move to their new places and tell what changed, and the new
    // ones come in: a view keeps the items of the rows it still shows (a filter or a person's
    // change makes only the items of the rows it adds).
    QSet<QString> wanted;
    for (const QVariantMap& row : rows) wanted.insert(row.value(key).toString());
    // Going from the end keeps the lower indexes valid, and neighbours go in one signal. From A B
    // C D to C A E, D goes, then B, leaving A C.
    for (qsizetype i = rows_.size() - 1; i >= 0; --i) {
        if (wanted.contains(rows_[i].value(key).toString())) continue;
        qsizetype first = i;
        while (first > 0 && !wanted.contains(rows_[first - 1].value(key).toString())) --first;
        beginRemoveRows({}, static_cast<int>(first), static_cast<int>(i));
        rows_.remove(first, i - first + 1);
        endRemoveRows();
        i = first;
    }
    // Places before `at` already match the new list, so the search starts there. With A C left, C
    // moves to 0, A stays, and E is inserted at 2.
    for (qsizetype at = 0; at < rows.size(); ++at) {
        const QString rowKey = rows[at].value(key).toString();
        qsizetype found = at;
        while (found < rows_.size() && rows_[found].value(key).toString() != rowKey) ++found;
        if (found == rows_.size()) {
            beginInsertRows({}, static_cast<int>(at), static_cast<int>(at));
            rows_.insert(at, std::move(rows[at]));
            endInsertRows();
            continue;
        }
        if (found != at) {
            beginMoveRows({}, static_cast<int>(found), static_cast<int>(found), {}, static_cast<int>(at));
            rows_.move(found, at);
            endMoveRows();
        }
        if (rows[at] == rows_[at]) continue;
        QList<int> changed;
        // The roles must be compared before the row is moved over the old one.
        for (auto it = roles_.cbegin(); it != roles_.cend(); ++it) {
            const QString name = QString::fromUtf8(it.value());
            if (rows[at].value(name) != rows_[at].value(name)) changed << it.key();
        }
        rows_[at] = std::move(rows[at]);
        Q_EMIT dataChanged(index(static_cast<int>(at)), index(static_cast<int>(at)), changed);
    }
    if (rows_.size() != countBefore) Q_EMIT countChanged();
}

}  // namespace plimsy
