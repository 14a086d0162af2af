// The People grid row's item: the words a row shows, one property per model role. The list
// writes every role on each rebind; held here they stay plain QStrings, where a QML-declared
// string property would turn each write into a new JavaScript string for the collector to find.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QQuickItem>
#include <QString>

#include "app/orbit/grid/line_slots_model.h"

namespace plimsy {

class PeopleGridRow : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The roles of PeopleGridModel of the same names; each emits only when it changes.
    Q_PROPERTY(QString rowId MEMBER rowId_ NOTIFY rowIdChanged REQUIRED FINAL)
    Q_PROPERTY(QString name MEMBER name_ NOTIFY nameChanged REQUIRED FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle_ NOTIFY subtitleChanged REQUIRED FINAL)
    Q_PROPERTY(QString picker MEMBER picker_ NOTIFY pickerChanged REQUIRED FINAL)
    Q_PROPERTY(QString kind MEMBER kind_ NOTIFY kindChanged REQUIRED FINAL)
    Q_PROPERTY(QString tags MEMBER tags_ NOTIFY tagsChanged REQUIRED FINAL)
    Q_PROPERTY(QString city MEMBER city_ NOTIFY cityChanged REQUIRED FINAL)
    Q_PROPERTY(QString cityCard MEMBER cityCard_ NOTIFY cityCardChanged REQUIRED FINAL)
    Q_PROPERTY(QString crews MEMBER crews_ NOTIFY crewsChanged REQUIRED FINAL)
    Q_PROPERTY(QString added MEMBER added_ NOTIFY addedChanged REQUIRED FINAL)
    Q_PROPERTY(QString last MEMBER last_ NOTIFY lastChanged REQUIRED FINAL)
    Q_PROPERTY(QString context MEMBER context_ NOTIFY contextChanged REQUIRED FINAL)
    Q_PROPERTY(QString linkedIn MEMBER linkedIn_ NOTIFY linkedInChanged REQUIRED FINAL)
    Q_PROPERTY(QString labelsWhy MEMBER labelsWhy_ NOTIFY labelsWhyChanged REQUIRED FINAL)
    // The row's lines, packed as GridLine packs them.
    Q_PROPERTY(QList<int> lines READ lines WRITE setLines NOTIFY linesChanged REQUIRED FINAL)
    // How many lines the row has, for the bindings that need only that.
    Q_PROPERTY(int lineCount READ lineCount NOTIFY lineCountChanged FINAL)
    // Whether one of the lines is a Business line with a ring (the kind cell opens its menu).
    Q_PROPERTY(bool businessPlaced READ businessPlaced NOTIFY businessPlacedChanged FINAL)
    // The row's line slots, which the row's line items repeat.
    Q_PROPERTY(plimsy::LineSlotsModel* lineSlots READ lineSlots CONSTANT FINAL)

public:
    explicit PeopleGridRow(QQuickItem* parent = nullptr);

    QList<int> lines() const { return lines_; }
    void setLines(const QList<int>& lines);
    int lineCount() const { return static_cast<int>(lines_.size()); }
    bool businessPlaced() const { return businessPlaced_; }
    LineSlotsModel* lineSlots() { return &lineSlots_; }
    // Which of the row's lines has the placing keys' focus, or -1.
    int focusedLine() const;
    // Whether the grid around the row has the keys (it keeps them and moves its focused line).
    bool holdsGridKeys() const;
    // Tells a screen reader the keys are on this row, the grid's focused line, as a focus move:
    // what a reader speaks. Only while the grid has the keys.
    Q_INVOKABLE void tellKeysHere();
    // Tells a screen reader that the row the keys are on was ticked or unticked.
    Q_INVOKABLE void tellTicked();

Q_SIGNALS:
    void rowIdChanged();
    void nameChanged();
    void subtitleChanged();
    void pickerChanged();
    void kindChanged();
    void tagsChanged();
    void cityChanged();
    void cityCardChanged();
    void crewsChanged();
    void addedChanged();
    void lastChanged();
    void contextChanged();
    void linkedInChanged();
    void labelsWhyChanged();
    void linesChanged();
    void lineCountChanged();
    void businessPlacedChanged();

private:
    QString rowId_;
    QString name_;
    QString subtitle_;
    QString picker_;
    QString kind_;
    QString tags_;
    QString city_;
    QString cityCard_;
    QString crews_;
    QString added_;
    QString last_;
    QString context_;
    QString linkedIn_;
    QString labelsWhy_;
    QList<int> lines_;
    bool businessPlaced_ = false;
    LineSlotsModel lineSlots_;
};

}  // namespace plimsy
