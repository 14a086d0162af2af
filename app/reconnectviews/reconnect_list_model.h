// A list for the Reconnect views: rows of named values, each name a role the delegates read by
// name. A value may be another such list (a row's pills, a topic's tries). Replaced whole, and
// told as the rows that went, moved, came and changed: a replacement that changes nothing tells
// no one, so open popovers and typed text survive the minute's rebuild, and a view makes items
// only for the rows that came.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariantMap>

namespace plimsy {

class ReconnectListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Reconnect views")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // `roles` names every value a row may hold.
    explicit ReconnectListModel(const QList<QByteArray>& roles, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return roles_; }

    int count() const { return static_cast<int>(rows_.size()); }
    const QList<QVariantMap>& rows() const { return rows_; }
    // Rows whose keys match are kept (moved where the new list has them) and only tell what
    // changed; the others are removed or inserted. Keys that are not each a row's own reset the
    // model. `key` names the role that identifies a row.
    void replace(QList<QVariantMap> rows, const QString& key = QStringLiteral("key"));
    Q_INVOKABLE QVariantMap get(int row) const {
        return row >= 0 && row < rows_.size() ? rows_[row] : QVariantMap();
    }

Q_SIGNALS:
    void countChanged();

private:
    QHash<int, QByteArray> roles_;
    QList<QVariantMap> rows_;
};

}  // namespace plimsy
