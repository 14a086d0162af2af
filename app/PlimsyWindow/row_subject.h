// What a row of a list, a grid or a repeater stands for, from the model that made it: the row's
// own key among its values (its id), so that a delegate the list gives another row in place is
// known to show another subject. Window's thread only.
#pragma once

#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QStringList>

namespace plimsy {

// The rows a model made that the item lies in, innermost first: what the model holds of each row
// (its delegate's data, holding its values and its position).
QList<QObject*> rowsMadeAround(const QQuickItem* item);

// The key of each row the item lies in, outermost first, from the model that made it; empty for
// a row whose model gives it none.
QStringList rowKeysOf(const QQuickItem* item);

// The keys of the rows the item lies in, outermost first, each from the model that made its row,
// as one text; empty when the item lies in no model's row or a row's model gives no key (a model
// over a count of rows gives only a position, which is no subject).
QString rowSubjectOf(const QQuickItem* item);

}  // namespace plimsy
