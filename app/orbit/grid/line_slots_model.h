// A grid row's line slots: as many as the most lines any person the row showed had, each with
// the packed line it shows (-1 for none). A reused row handed another person rewrites only the
// slots whose line changed and adds only the slots it lacks, so a scroll seldom builds a line
// item and never again the ones a row has.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>

namespace plimsy {

class LineSlotsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { EntryRole = Qt::UserRole + 1 };

    explicit LineSlotsModel(QObject* parent = nullptr);

    // Shows these packed lines, one a slot; the slots past them show none.
    void show(const QList<int>& lines);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<int> entries_;
};

}  // namespace plimsy
