// The drawing under FaceView: one person's round face, their decoded photo cut to a circle when
// the face cache has it, else their initials on a disc of the tint. Repainted only when what it
// shows changes: the row's name or photo, a face coming in, the size or the tint.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>

#include "app/orbit/orbit_page_model.h"

namespace plimsy {

class FacePaint : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    /// The orbit page model the row is looked up in.
    Q_PROPERTY(plimsy::MacOrbitModel* page READ page WRITE setPage NOTIFY pageChanged)
    /// The person row's id.
    Q_PROPERTY(QString row READ row WRITE setRow NOTIFY rowChanged)
    /// The diameter.
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
    /// The disc behind the initials.
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY tintChanged)
    /// Whether the photo shows (else the initials).
    Q_PROPERTY(bool showsPhoto READ showsPhoto NOTIFY shownChanged)
    Q_PROPERTY(QString initials READ initials NOTIFY shownChanged)

public:
    explicit FacePaint(QQuickItem* parent = nullptr);

    MacOrbitModel* page() const { return page_; }
    void setPage(MacOrbitModel* page);
    QString row() const { return row_; }
    void setRow(const QString& row);
    qreal size() const { return size_; }
    void setSize(qreal size);
    QColor tint() const { return tint_; }
    void setTint(const QColor& tint);
    bool showsPhoto() const { return !photo_.isNull(); }
    QString initials() const { return initials_; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void pageChanged();
    void rowChanged();
    void sizeChanged();
    void tintChanged();
    void shownChanged();

private:
    // Looks the row up again; repaints when the photo or the initials differ.
    void refresh();

    QPointer<MacOrbitModel> page_;
    QString row_;
    qreal size_ = 40;
    QColor tint_;
    QImage photo_;
    QString initials_;
    // The photo cut to a circle at the last painted pixel size.
    QImage cut_;
    qint64 cutFrom_ = 0;
};

}  // namespace plimsy
