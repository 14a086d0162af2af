// The orbit map's stage behind the QML views: it lays the map out at the measured size, keeps
// the zoom, the focused person, the hover and the live press, and turns the pointer, pinch,
// wheel and key events that the views hand it (as view points of the stage) into placing edits
// on the page model. Everything the overlays draw is read from here; the canvas is drawn by
// MapCanvas over the same stage. Window's thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>
#include <set>
#include <string>

#include "app/orbit/map/mac_faces.h"
#include "app/orbit/map/map_stage_words.h"
#include "app/orbit/map/map_tray_rows.h"
#include "app/orbit/orbit_page_model.h"
#include "signals/orbit-map/mac_map_edge.h"
#include "signals/orbit-map/mac_map_focus.h"
#include "signals/orbit-map/mac_map_zoom.h"
#include "signals/orbit-map/mac_orbit_map_layout.h"

namespace plimsy {

class MapStage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(plimsy::MacOrbitModel* page READ page WRITE setPage NOTIFY pageChanged)
    // What the map view measured: the map area, the wider of the side Type names, the widest name
    // of the side list (0 or less: none) and the side-list width the user kept (below 0: none).
    Q_PROPERTY(qreal areaWidth READ areaWidth WRITE setAreaWidth NOTIFY inputsChanged)
    Q_PROPERTY(qreal areaHeight READ areaHeight WRITE setAreaHeight NOTIFY inputsChanged)
    Q_PROPERTY(qreal sideName READ sideName WRITE setSideName NOTIFY inputsChanged)
    Q_PROPERTY(qreal widestName READ widestName WRITE setWidestName NOTIFY inputsChanged)
    Q_PROPERTY(qreal keptWidth READ keptWidth WRITE setKeptWidth NOTIFY inputsChanged)
    // The fonts the side Type names and the side list's names are measured in; once set, they
    // stand for sideName and widestName.
    Q_PROPERTY(QFont sideFont READ sideFont WRITE setSideFont NOTIFY inputsChanged)
    Q_PROPERTY(QFont nameFont READ nameFont WRITE setNameFont NOTIFY inputsChanged)
    /// The font the count markers' counts are written in; their circles are sized from it.
    Q_PROPERTY(QFont countFont READ countFont WRITE setCountFont NOTIFY inputsChanged)
    Q_PROPERTY(qreal trayWidth READ trayWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal typeLabelWidth READ typeLabelWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal focusSize READ focusSize NOTIFY layoutChanged)
    Q_PROPERTY(qreal dragSlop READ dragSlop NOTIFY layoutChanged)
    Q_PROPERTY(QString legend READ legend CONSTANT)
    Q_PROPERTY(plimsy::MapStageWords words READ words CONSTANT)
    Q_PROPERTY(int layoutRevision READ layoutRevision NOTIFY layoutChanged)
    Q_PROPERTY(qreal centreX READ centreX NOTIFY layoutChanged)
    Q_PROPERTY(qreal centreY READ centreY NOTIFY layoutChanged)
    // The radius of the centre disc that "You" is written in, in map points.
    Q_PROPERTY(qreal youRadius READ youRadius NOTIFY layoutChanged)
    Q_PROPERTY(qreal secondRadius READ secondRadius NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList ringLabels READ ringLabels NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList typeLabels READ typeLabels NOTIFY layoutChanged)
    // The count markers' circles, each as the box it is drawn in, on the whole map.
    Q_PROPERTY(QVariantList markerBoxes READ markerBoxes NOTIFY layoutChanged)
    Q_PROPERTY(bool mapEmpty READ mapEmpty NOTIFY layoutChanged)
    // The tray's people ({rowId, personName, initials}), told apart from the layout: a new size
    // moves the dots but keeps the tray's people. Reset when they may have changed.
    Q_PROPERTY(plimsy::MapTrayRows* trayRows READ trayRows CONSTANT)
    Q_PROPERTY(QString trayHeader READ trayHeader NOTIFY layoutChanged)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY layoutChanged)
    // The zoom.
    Q_PROPERTY(qreal zoomScale READ zoomScale NOTIFY zoomChanged)
    Q_PROPERTY(qreal zoomX READ zoomX NOTIFY zoomChanged)
    Q_PROPERTY(qreal zoomY READ zoomY NOTIFY zoomChanged)
    Q_PROPERTY(bool canZoomIn READ canZoomIn NOTIFY zoomChanged)
    Q_PROPERTY(bool canZoomOut READ canZoomOut NOTIFY zoomChanged)
    Q_PROPERTY(bool zoomIsFit READ zoomIsFit NOTIFY zoomChanged)
    // The focused person and the hint line.
    Q_PROPERTY(QString placedRow READ placedRow NOTIFY placedChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY placedChanged)
    // The focused face: shown, its map point, row, tint, whether in Providers, the line's pull
    // ("leanIn", "hold", "letDrift" or empty), the hovered edge ("inner", "centre", "outer" or
    // empty) and its pull word.
    Q_PROPERTY(bool markShown READ markShown NOTIFY overlayChanged)
    Q_PROPERTY(qreal markX READ markX NOTIFY overlayChanged)
    Q_PROPERTY(qreal markY READ markY NOTIFY overlayChanged)
    Q_PROPERTY(QString markName READ markName NOTIFY overlayChanged)
    Q_PROPERTY(QColor markTint READ markTint NOTIFY overlayChanged)
    Q_PROPERTY(bool markProviders READ markProviders NOTIFY overlayChanged)
    Q_PROPERTY(QString markPull READ markPull NOTIFY overlayChanged)
    Q_PROPERTY(QString hoverEdge READ hoverEdgeName NOTIFY overlayChanged)
    Q_PROPERTY(QString edgeWord READ edgeWord NOTIFY overlayChanged)
    // The hover card, in view points of the stage.
    Q_PROPERTY(bool cardShown READ cardShown NOTIFY overlayChanged)
    Q_PROPERTY(QString cardTitle READ cardTitle NOTIFY overlayChanged)
    Q_PROPERTY(QString cardDetail READ cardDetail NOTIFY overlayChanged)
    Q_PROPERTY(qreal cardX READ cardX NOTIFY overlayChanged)
    Q_PROPERTY(qreal cardY READ cardY NOTIFY overlayChanged)
    // The live press: the pressed row and whether it moved (the drag ghost shows).
    Q_PROPERTY(QString pressRow READ pressRow NOTIFY pressChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY pressChanged)
    // The open cell.
    Q_PROPERTY(bool cellOpen READ cellOpen NOTIFY cellChanged)
    /// True while the stage's view is kept out of the window as another page shows: the page's
    /// changes are not laid out meanwhile. Let go, the stage lays out once what changed while
    /// held, and starts as a stage made anew does: at the whole map, with no one focused and
    /// nothing pressed or hovered.
    Q_PROPERTY(bool held READ held WRITE setHeld NOTIFY heldChanged)

public:
    struct Press {
        std::string row;
        std::optional<Layer> layer;
        std::optional<Ring> ring;
        double startX = 0;
        double startY = 0;
        double x = 0;
        double y = 0;
        bool moved = false;
        bool onFocus = false;
        // Whether placing is open, read once as the press starts to move: the ghost's tint.
        bool canPlace = false;
        bool operator==(const Press&) const = default;
    };

    explicit MapStage(QObject* parent = nullptr);

    MacOrbitModel* page() const { return page_; }
    void setPage(MacOrbitModel* page);
    qreal areaWidth() const { return areaWidth_; }
    void setAreaWidth(qreal width);
    qreal areaHeight() const { return areaHeight_; }
    void setAreaHeight(qreal height);
    // Both at once: one layout for a new size.
    void setArea(qreal width, qreal height);
    qreal sideName() const { return sideName_; }
    void setSideName(qreal width);
    qreal widestName() const { return widestName_.value_or(0); }
    void setWidestName(qreal width);
    qreal keptWidth() const { return keptWidth_.value_or(-1); }
    void setKeptWidth(qreal width);

    QFont sideFont() const { return sideFont_.value_or(QFont()); }
    void setSideFont(const QFont& font);
    QFont nameFont() const { return nameFont_.value_or(QFont()); }
    void setNameFont(const QFont& font);
    QFont countFont() const { return countFont_; }
    void setCountFont(const QFont& font);
    qreal typeLabelWidth() const { return layout_.metrics.typeLabel; }
    qreal focusSize() const { return layout_.metrics.focus; }
    qreal dragSlop() const { return layout_.metrics.dragSlop; }
    static QString legend();
    static MapStageWords words();

    // The side list's width and the side margin for the measured values.
    double trayWidth() const { return layout_.metrics.tray; }
    // The side list's width in an area of that width, as the stage lays it out once its area is
    // that wide: what a height worked out from the width reads, which the area's own size (set
    // from the canvas a frame later) must not change as it is set.
    Q_INVOKABLE qreal trayWidthFor(qreal areaWidth) const;
    double sideMargin() const;
    double listWidth() const;
    const MacOrbitMapLayout& layout() const { return layout_; }
    int layoutRevision() const { return layoutRevision_; }
    qreal centreX() const { return layout_.cx; }
    qreal centreY() const { return layout_.cy; }
    qreal youRadius() const { return layout_.metrics.you; }
    qreal secondRadius() const { return layout_.edges.size() > 1 ? layout_.edges[1] : 0; }
    QVariantList ringLabels() const;
    QVariantList typeLabels() const;
    QVariantList markerBoxes() const;
    bool mapEmpty() const { return layout_.dots.empty() && layout_.overflow.empty(); }
    MapTrayRows* trayRows() const { return trayRows_; }
    QString trayHeader() const;
    QString accessibleName() const;

    const MacMapZoom& zoom() const { return zoom_; }
    void setZoom(const MacMapZoom& zoom);
    qreal zoomScale() const { return zoom_.scale; }
    qreal zoomX() const { return zoom_.x; }
    qreal zoomY() const { return zoom_.y; }
    bool canZoomIn() const { return zoom_.scale < MacMapZoom::most - 1e-9; }
    bool canZoomOut() const { return zoom_.scale > 1 + 1e-9; }
    bool zoomIsFit() const { return zoom_.isFit(); }

    const std::optional<MacMapFocus>& placed() const { return placed_; }
    void setPlaced(const std::optional<MacMapFocus>& placed);
    QString placedRow() const { return placed_ ? QString::fromStdString(placed_->row) : QString(); }
    QString hint() const;

    bool markShown() const;
    qreal markX() const;
    qreal markY() const;
    QString markName() const;
    QColor markTint() const;
    bool markProviders() const { return placed_ && placed_->layer == Layer::providers; }
    QString markPull() const;
    QString hoverEdgeName() const;
    QString edgeWord() const;
    const std::optional<MacMapDot>& hover() const { return hover_; }
    const std::optional<MacMapOverflow>& hoverMore() const { return hoverMore_; }
    const std::optional<MacMapEdge>& hoverEdge() const { return hoverEdge_; }

    bool cardShown() const;
    QString cardTitle() const;
    QString cardDetail() const;
    qreal cardX() const;
    qreal cardY() const;

    const std::optional<Press>& press() const { return press_; }
    QString pressRow() const { return press_ ? QString::fromStdString(press_->row) : QString(); }
    bool dragging() const { return press_ && press_->moved; }
    // The cell under the dragged face, when there is one, and whether placing is on.
    std::optional<MacMapCell> ghostCell() const;
    bool canPlace() const { return page_ && page_->canPlace(); }
    QString pressInitials() const;

    bool cellOpen() const { return page_ && page_->map()->mapCell().has_value(); }
    bool held() const { return held_; }
    void setHeld(bool held);

    // The canvas's inputs besides the layout and the zoom.
    std::set<std::string> selection() const;
    // Gathered again only after the rows, the layout or the decoded faces changed.
    const MacFaces::Faces& faces() const;
    const MacPersonRow* row(const std::string& id) const;

    // ---- Events, all in view points of the stage -------------------------------------------
    // A change of the map's drag: where the pointer is, where the drag began.
    Q_INVOKABLE void dragChanged(qreal x, qreal y, qreal startX, qreal startY);
    // The end of the map's drag; `command` is Ctrl held at the release.
    Q_INVOKABLE void dragEnded(qreal x, qreal y, bool command);
    Q_INVOKABLE void trayDragChanged(const QString& row, qreal x, qreal y, qreal startX, qreal startY);
    Q_INVOKABLE void trayDragEnded(qreal x, qreal y);
    // A click on a dot or a tray row (an empty layer).
    Q_INVOKABLE void tap(const QString& row, const QString& layer, bool command);
    Q_INVOKABLE void pinchChanged(qreal magnification, qreal startX, qreal startY);
    Q_INVOKABLE void pinchEnded();
    Q_INVOKABLE void hoverAt(qreal x, qreal y);
    Q_INVOKABLE void hoverLeft();
    // The pointer was taken away mid-press: the press ends with nothing done.
    Q_INVOKABLE void cancelPress();
    Q_INVOKABLE void closeCell();
    Q_INVOKABLE void zoomBy(qreal factor);
    Q_INVOKABLE void zoomToFit();
    // A key press of the map block: its text, Ctrl, and whether it is Escape. Whether handled.
    Q_INVOKABLE bool key(const QString& text, bool command, bool escape);
    // A wheel turn at a view point, in points: whether the wheel was used.
    Q_INVOKABLE bool wheel(qreal x, qreal y, qreal dx, qreal dy);

    // Steps of the gestures, also for tests.
    void follow(double x, double y);
    void drop(const Press& press, double x, double y);
    void pull(MacMapEdge edge);

Q_SIGNALS:
    void pageChanged();
    void inputsChanged();
    void layoutChanged();
    void zoomChanged();
    void placedChanged();
    void overlayChanged();
    void pressChanged();
    void cellChanged();
    void heldChanged();
    // The selection, the rows or the faces may have changed: the canvas checks its inputs.
    void canvasInputsChanged();
    // A person was just placed: the map takes the keyboard focus.
    void focusWanted();

private:
    // Return's cell: that of the keyboard-focused person's line (their first placed line when
    // no line is focused); with no one focused, the next cell after the open one that has
    // people, in Type and then Ring order. False when there is none.
    bool openCellFromKeys();
    static QFont defaultCountFont();
    void relayout();
    void setPress(const std::optional<Press>& press);
    void setHover(const std::optional<MacMapDot>& hover, const std::optional<MacMapOverflow>& more,
                  const std::optional<MacMapEdge>& edge);
    std::optional<MacMapDot> placedDot() const;
    MacMapPoint toMap(double x, double y) const { return zoom_.toMap(x, y); }

    QPointer<MacOrbitModel> page_;
    double areaWidth_ = 0;
    double areaHeight_ = 0;
    double sideName_ = 0;
    std::optional<double> widestName_;
    std::optional<double> keptWidth_;
    std::optional<QFont> sideFont_;
    std::optional<QFont> nameFont_;
    QFont countFont_ = defaultCountFont();
    MacMapCountType countType_;  // countFont_ measured
    QSizeF ringLabel_;           // a ring label's box, measured with it
    MacOrbitMapLayout layout_;
    int layoutRevision_ = 0;
    MapTrayRows* trayRows_ = new MapTrayRows(this);
    bool held_ = false;
    // The page changed while held, or while a person was dragged: laid out as it is let go, or
    // as the drag ends.
    bool heldChange_ = false;
    int rowsRevision_ = -1;  // the page model's rows revision the last layout read
    mutable std::optional<MacFaces::Faces> faces_;
    mutable int facesRevision_ = 0;  // the face cache's revision `faces_` holds
    MacMapZoom zoom_;
    std::optional<MacMapFocus> placed_;
    std::optional<MacMapDot> hover_;
    std::optional<MacMapOverflow> hoverMore_;
    std::optional<MacMapEdge> hoverEdge_;
    std::optional<Press> press_;
    std::optional<MacMapZoom> panBase_;
    std::optional<MacMapZoom> pinchBase_;
};

}  // namespace plimsy
