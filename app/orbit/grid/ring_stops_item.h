// A placement line's five ring stops, drawn as one item: a dot per ring, the line's ring filled
// with its Type's colour, the others outlined. The five are one picture, made once per look and
// shared by every line, so a rebind that recolours the stops draws nothing; five Rectangles drew
// their circles again on each change of colour, and cost the renderer five nodes a line.
//
// The stops' places, names and press actions are the QML children the line gives this item.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickItem>

namespace plimsy {

class RingStopsItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The ring the line sits in, 0 the inner to 4 the outer; -1 for none.
    Q_PROPERTY(int ring READ ring WRITE setRing NOTIFY ringChanged FINAL)
    // The line's Type colour: the current stop's fill.
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY tintChanged FINAL)
    // The outline of a stop the line is not in.
    Q_PROPERTY(QColor edge READ edge WRITE setEdge NOTIFY edgeChanged FINAL)
    // Each stop's cell; its dot is centred in it.
    Q_PROPERTY(qreal cellWidth READ cellWidth WRITE setCellWidth NOTIFY cellWidthChanged FINAL)
    // A dot's diameter, its outline included.
    Q_PROPERTY(qreal dotSize READ dotSize WRITE setDotSize NOTIFY dotSizeChanged FINAL)
    // The outline's width.
    Q_PROPERTY(qreal edgeWidth READ edgeWidth WRITE setEdgeWidth NOTIFY edgeWidthChanged FINAL)

public:
    static constexpr int ringCount = 5;

    explicit RingStopsItem(QQuickItem* parent = nullptr);

    int ring() const { return ring_; }
    void setRing(int ring);
    QColor tint() const { return tint_; }
    void setTint(const QColor& tint);
    QColor edge() const { return edge_; }
    void setEdge(const QColor& edge);
    qreal cellWidth() const { return cellWidth_; }
    void setCellWidth(qreal width);
    qreal dotSize() const { return dotSize_; }
    void setDotSize(qreal size);
    qreal edgeWidth() const { return edgeWidth_; }
    void setEdgeWidth(qreal width);

Q_SIGNALS:
    void ringChanged();
    void tintChanged();
    void edgeChanged();
    void cellWidthChanged();
    void dotSizeChanged();
    void edgeWidthChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    int ring_ = -1;
    QColor tint_ = Qt::transparent;
    QColor edge_ = Qt::transparent;
    qreal cellWidth_ = 40;
    qreal dotSize_ = 12;
    qreal edgeWidth_ = 1.4;
};

}  // namespace plimsy
