// Buttons of one size: every child gets the largest implicit width and height among them, laid
// out left to right with `rowSpacing` when that row fits in `available`, else top to bottom with
// `stackSpacing`. Children stay packed at the top left; nothing is centred.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

namespace plimsy {

class EqualButtons : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal rowSpacing READ rowSpacing WRITE setRowSpacing NOTIFY layoutChanged)
    Q_PROPERTY(qreal stackSpacing READ stackSpacing WRITE setStackSpacing NOTIFY layoutChanged)
    /// The width the row may take; below zero, any.
    Q_PROPERTY(qreal available READ available WRITE setAvailable NOTIFY layoutChanged)
    Q_PROPERTY(bool stacked READ stacked NOTIFY layoutChanged)
    Q_PROPERTY(qreal cellWidth READ cellWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal cellHeight READ cellHeight NOTIFY layoutChanged)

public:
    explicit EqualButtons(QQuickItem* parent = nullptr);

    qreal rowSpacing() const { return rowSpacing_; }
    void setRowSpacing(qreal spacing);
    qreal stackSpacing() const { return stackSpacing_; }
    void setStackSpacing(qreal spacing);
    qreal available() const { return available_; }
    void setAvailable(qreal width);
    bool stacked() const { return stacked_; }
    qreal cellWidth() const { return cellWidth_; }
    qreal cellHeight() const { return cellHeight_; }

    // The size of n cells of the given size in a row or a column.
    static QSizeF sizeFor(int n, QSizeF cell, qreal spacing, bool stacked);

Q_SIGNALS:
    void layoutChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void componentComplete() override;

private:
    void relayout();
    void watch(QQuickItem* child);

    qreal rowSpacing_ = 12;
    qreal stackSpacing_ = 8;
    qreal available_ = -1;
    bool stacked_ = false;
    qreal cellWidth_ = 0;
    qreal cellHeight_ = 0;
    bool laying_ = false;
};

}  // namespace plimsy
