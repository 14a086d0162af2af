// A label cell's item: the person's id, the names, what the cell shows and why the names cannot
// be edited. A grid row hands its three cells new words on every rebind; held here they stay
// plain QStrings, where QML-declared string properties would make a new JavaScript string of each.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QString>

namespace plimsy {

class LabelCellItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The person whose labels the cell shows.
    Q_PROPERTY(QString rowId MEMBER rowId_ NOTIFY rowIdChanged REQUIRED FINAL)
    // The label's names as the cell shows them, joined by " · "; empty for none.
    Q_PROPERTY(QString names MEMBER names_ NOTIFY namesChanged REQUIRED FINAL)
    // Why the person's labels cannot be edited here; empty when they can.
    Q_PROPERTY(QString why MEMBER why_ NOTIFY whyChanged FINAL)
    // What the cell shows: the names, or its placeholder when there are none (bound in QML).
    Q_PROPERTY(QString shown MEMBER shown_ NOTIFY shownChanged FINAL)
    // A line under the names: the city of this Mac's card when it differs; empty for none.
    Q_PROPERTY(QString second MEMBER second_ NOTIFY secondChanged FINAL)

public:
    explicit LabelCellItem(QQuickItem* parent = nullptr);

Q_SIGNALS:
    void rowIdChanged();
    void namesChanged();
    void whyChanged();
    void shownChanged();
    void secondChanged();

private:
    QString rowId_;
    QString names_;
    QString why_;
    QString shown_;
    QString second_;
};

}  // namespace plimsy
