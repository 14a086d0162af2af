// A placement line's item: the packed line the row's slot hands it, unpacked into the typed
// values its view binds. The words are shared QStrings and the numbers plain ints, so a rebind
// gives the script engine nothing to make or collect.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickItem>
#include <QString>

#include "app/orbit/grid/grid_line.h"

namespace plimsy {

class PlacementLineItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // One of the row's lines, packed as GridLine packs it, or -1 for no line.
    Q_PROPERTY(int entry READ entry WRITE setEntry NOTIFY entryChanged REQUIRED FINAL)
    Q_PROPERTY(bool hasLine READ hasLine NOTIFY entryChanged FINAL)
    // The Type's raw value, word and colour.
    Q_PROPERTY(QString layerName READ layerName NOTIFY entryChanged FINAL)
    Q_PROPERTY(QString typeWord READ typeWord NOTIFY entryChanged FINAL)
    Q_PROPERTY(QColor layerColor READ layerColor NOTIFY entryChanged FINAL)
    // 0 the inner ring to 4 the outer; -1 for none.
    Q_PROPERTY(int ring READ ring NOTIFY entryChanged FINAL)
    // The pull + 1: 0 none, 1 hold, 2 lean in, 3 let drift.
    Q_PROPERTY(int pullIndex READ pullIndex NOTIFY entryChanged FINAL)
    // Whether the pull cell is the pull chip, and what the cell says.
    Q_PROPERTY(bool pullChip READ pullChip NOTIFY entryChanged FINAL)
    Q_PROPERTY(QString pullWord READ pullWord NOTIFY entryChanged FINAL)
    // Whether the line has the placing keys' focus.
    Q_PROPERTY(bool focusedLine READ focusedLine NOTIFY entryChanged FINAL)

public:
    explicit PlacementLineItem(QQuickItem* parent = nullptr);

    int entry() const { return entry_; }
    void setEntry(int entry);
    bool hasLine() const { return entry_ >= 0; }
    QString layerName() const { return hasLine() ? line_.layerName() : QString(); }
    QString typeWord() const { return hasLine() ? line_.typeWord() : QString(); }
    QColor layerColor() const { return hasLine() ? line_.layerColor() : QColor(Qt::transparent); }
    int ring() const { return hasLine() ? line_.ring : -1; }
    int pullIndex() const { return hasLine() ? line_.pull : 0; }
    bool pullChip() const { return hasLine() && line_.pullCell == GridLine::PullCell::chip; }
    QString pullWord() const { return hasLine() ? line_.pullWord() : GridLine().pullWord(); }
    bool focusedLine() const { return hasLine() && line_.focused; }

Q_SIGNALS:
    void entryChanged();

private:
    int entry_ = -1;
    GridLine line_;
};

}  // namespace plimsy
