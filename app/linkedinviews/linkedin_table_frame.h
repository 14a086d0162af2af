// The LinkedIn table's frame: the item the table is drawn in, and the table a screen reader reads
// (app/core/lazy_table_accessible.h). Its rows are the connections listed, also those the list has
// not built; its columns the tick and the seven drawn, titled as their headers are heard; its
// selected row the one whose control has the keys. A cell says what that row's controls say.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

namespace plimsy {

class LinkedInPageView;

class LinkedInTableFrame : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The table page's view (a LinkedInPageView): its rows, columns and words.
    Q_PROPERTY(QObject* pageView READ pageView WRITE setPageView NOTIFY pageViewChanged FINAL)
    // The row whose control has the keys, or -1 while they are outside the table.
    Q_PROPERTY(int keyRow READ focusedRow NOTIFY keyRowChanged FINAL)

public:
    explicit LinkedInTableFrame(QQuickItem* parent = nullptr);

    QObject* pageView() const;
    void setPageView(QObject* view);

    int rowCount() const;
    // The tick, then the person, phone, place, known-through, signals, reconnect and last columns.
    int columnCount() const;
    // A column's title as its header is heard; the tick's is the check-all box's.
    QString columnTitle(int column) const;
    // What a cell says, in the words of the row's own controls.
    QString cellWords(int row, int column) const;
    bool ticked(int row) const;
    int focusedRow() const { return keyRow_; }

Q_SIGNALS:
    void pageViewChanged();
    void keyRowChanged();
    // The rows or columns are others: a cell of before may be gone.
    void layoutChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // The column's raw value ("person", "phone", ...) of a table column past the tick.
    QString columnId(int column) const;
    void followKeys();

    QPointer<LinkedInPageView> view_;
    QMetaObject::Connection windowFocus_;
    int keyRow_ = -1;
};

}  // namespace plimsy
