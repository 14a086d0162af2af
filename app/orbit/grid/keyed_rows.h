// A list model for the People and Orbit views over rows of named values, each row given to its
// delegate whole as `row`, identified by the value named `key`. A new list changes the
// rows that differ in place, drops the rows whose keys went and adds the new ones where they
// stand, so the list keeps its scroll and its delegates across a tick or a click; only a list
// whose kept rows changed their order starts again, unless `moves` moves them to their new
// places, delegates and all (the keys stay on the row they were on). With no key the rows are places: the
// n-th row of a new list is the n-th row changed in place, and only the rows past the shorter list's end are
// added or dropped, so a list drawn for another person keeps its delegates. Window's thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QString>
#include <QVariantList>

namespace plimsy {

class KeyedRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool moves READ moves WRITE setMoves NOTIFY movesChanged)

public:
    explicit KeyedRows(QObject* parent = nullptr);

    const QVariantList& rows() const { return rows_; }
    void setRows(const QVariantList& rows);
    const QString& key() const { return key_; }
    void setKey(const QString& key);
    int count() const { return static_cast<int>(rows_.size()); }
    bool moves() const { return moves_; }
    void setMoves(bool moves);

    // Where the row of the key is; -1 when none has it.
    Q_INVOKABLE int indexOf(const QVariant& key) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void rowsChanged();
    void keyChanged();
    void countChanged();
    void movesChanged();

private:
    QVariant keyOf(const QVariant& row) const;
    void setInPlace(const QVariantList& rows);
    void moveIntoOrder(const QVariantList& rows, const QList<QVariant>& keys);

    QVariantList rows_;
    QString key_ = QStringLiteral("id");
    bool moves_ = false;
};

}  // namespace plimsy
