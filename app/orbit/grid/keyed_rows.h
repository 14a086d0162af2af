// A list model for the People and Orbit views over rows of named values, each row given to its
// delegate whole as `row`, identified by the value named `key`. A new list changes the
// rows that differ in place, drops the rows whose keys went and adds the new ones where they
// stand, so the list keeps its scroll and its delegates across a tick or a click; only a list
// whose kept rows changed their order starts again. Window's thread only.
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

public:
    explicit KeyedRows(QObject* parent = nullptr);

    const QVariantList& rows() const { return rows_; }
    void setRows(const QVariantList& rows);
    const QString& key() const { return key_; }
    void setKey(const QString& key);
    int count() const { return static_cast<int>(rows_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void rowsChanged();
    void keyChanged();
    void countChanged();

private:
    QVariant keyOf(const QVariant& row) const;

    QVariantList rows_;
    QString key_ = QStringLiteral("id");
};

}  // namespace plimsy
