/*
 * Turns pointer, wheel, pinch and key input into changes of the orbit map, and holds what is drawn
 * from: the layout, the zoom, the press in progress, the hover and the placed focus. A change of
 * page, area, font or width ends in relayout, which asks the page's map for a layout. While the
 * stage is held or a dot is dragged, that work is only noted in heldChange_, and setHeld or
 * setPress does it later. Hits and drops are tested in map coordinates from toMap, while pans,
 * pinches and hover cards use screen coordinates. Edits go to the page, whose signals lead back to
 * relayout.
 */
#include "app/orbit/map/map_stage.h"
#include "app/core/qt_name.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/orbit/layer_color.h"
#include "app/orbit/orbit_act_keys.h"
#include "signals/grid/mac_filter_line.h"
#include "signals/navigation/mac_panes.h"
#include "signals/orbit-map/mac_orbit_map.h"
#include "signals/orbit-map/mac_orbit_map_copy.h"

namespace plimsy {

namespace {

// Fixed identifiers for an edge, empty for a value outside the enum; the wording shown to people
// comes from edgeWord instead.
QString edgeName(MacMapEdge edge) {
    switch (edge) {
        case MacMapEdge::inner:
            return QStringLiteral("inner");
        case MacMapEdge::centre:
            return QStringLiteral("centre");
        case MacMapEdge::outer:
            return QStringLiteral("outer");
    }
    return {};
}

// The chrome of a side-list row beside its name: face, tick, gaps and padding.
constexpr double listChrome = 26 + 24 + 24 + 8;

}  // namespace

// A face that arrives changes only what the canvas paints, so no layout is asked for; faces()
// picks up the new cache revision on its next call.
MapStage::MapStage(QObject* parent) : QObject(parent) {
    connect(&MacFaces::shared(), &MacFaces::arrived, this, &MapStage::canvasInputsChanged);
}

// Moves the stage to another page, or to none when null. Both the old page and its map must be
// disconnected, as each was connected on its own; otherwise the old page would go on triggering
// relayouts here.
void MapStage::setPage(MacOrbitModel* page) {
    if (page_ == page) return;
    if (page_) {
        disconnect(page_, nullptr, this, nullptr);
        disconnect(page_->map(), nullptr, this, nullptr);
    }
    page_ = page;
    // The gathered faces belong to the old page's rows, so they go even if the new page happens to
    // lay out the same.
    faces_.reset();
    if (page_) {
        MacFaces::shared().follow(page_);
        // relayout comes first, so that whoever answers the three signals reads the new layout.
        // They are sent even if the layout stayed equal, since a selection or a name can change
        // without moving a dot.
        connect(page_, &MacOrbitModel::placingChanged, this, [this] {
            relayout();
            if (held_) return;  // told as it is let go
            Q_EMIT placedChanged();
            Q_EMIT overlayChanged();
            Q_EMIT canvasInputsChanged();
        });
        connect(page_, &MacOrbitModel::shownTokenChanged, this, &MapStage::relayout);
        connect(page_, &MacOrbitModel::loaded, this, &MapStage::relayout);
        connect(page_->map(), &OrbitMapRows::mapCellChanged, this, [this] {
            Q_EMIT cellChanged();
            relayout();
        });
    }
    Q_EMIT pageChanged();
    Q_EMIT cellChanged();
    relayout();
}

void MapStage::setAreaWidth(qreal width) {
    if (areaWidth_ == width) return;
    areaWidth_ = width;
    Q_EMIT inputsChanged();
    relayout();
}

void MapStage::setAreaHeight(qreal height) {
    if (areaHeight_ == height) return;
    areaHeight_ = height;
    Q_EMIT inputsChanged();
    relayout();
}

// Takes both sides at once, so a resize costs one relayout and never passes through a layout with
// the new width and the old height.
void MapStage::setArea(qreal width, qreal height) {
    if (areaWidth_ == width && areaHeight_ == height) return;
    areaWidth_ = width;
    areaHeight_ = height;
    Q_EMIT inputsChanged();
    relayout();
}

// Ignores changes of half a unit or less, so rounding in a measured width does not set off a
// relayout. The comparison is with the stored width: from 60, 60.4 is dropped and 60.6 is taken,
// and slow drift counts once it adds up to more than 0.5.
void MapStage::setSideName(qreal width) {
    if (std::abs(width - sideName_) <= 0.5) return;
    sideName_ = width;
    Q_EMIT inputsChanged();
    relayout();
}

// Zero or less means no width is known. Once a name font is set, relayout measures the listed
// names itself and replaces this value.
void MapStage::setWidestName(qreal width) {
    const std::optional<double> next = width > 0 ? std::optional<double>(width) : std::nullopt;
    if (next == widestName_) return;
    widestName_ = next;
    Q_EMIT inputsChanged();
    relayout();
}

// Unlike the widest name, zero counts as a kept width here; only a negative number clears it.
void MapStage::setKeptWidth(qreal width) {
    const std::optional<double> next = width >= 0 ? std::optional<double>(width) : std::nullopt;
    if (next == keptWidth_) return;
    keptWidth_ = next;
    Q_EMIT inputsChanged();
    relayout();
}

// Keeps the font even when the measured width hardly moves, because relayout also takes the height
// of the Type labels from it. The side margin is sized from the wider of the two names measured
// here.
void MapStage::setSideFont(const QFont& font) {
    if (sideFont_ == font) return;
    sideFont_ = font;
    const QFontMetricsF metrics(font);
    const double widest = std::max(metrics.horizontalAdvance(QtText::of(name(Layer::friend_))),
                                   metrics.horizontalAdvance(QtText::of(name(Layer::providers))));
    if (std::abs(widest - sideName_) > 0.5) sideName_ = widest;
    Q_EMIT inputsChanged();
    relayout();
}

void MapStage::setNameFont(const QFont& font) {
    if (nameFont_ == font) return;
    nameFont_ = font;
    Q_EMIT inputsChanged();
    relayout();
}

QFont MapStage::defaultCountFont() {
    QFont font = QGuiApplication::font();
    font.setWeight(QFont::ExtraBold);
    return font;
}

void MapStage::setCountFont(const QFont& font) {
    if (countFont_ == font) return;
    countFont_ = font;
    // An empty count type is the sign that makes relayout measure again; the ring label box is
    // measured in the same step, so it follows the new font too.
    countType_ = {};
    Q_EMIT inputsChanged();
    relayout();
}

QString MapStage::legend() {
    return QtText::of(MacOrbitMapCopy::legend);
}

MapStageWords MapStage::words() {
    MapStageWords words;
    words.you = QtText::of(MacOrbitMapCopy::you);
    words.noneOnMap = QtText::of(MacOrbitMapCopy::noneOnMap);
    words.trayEmpty = QtText::of(MacOrbitMapCopy::trayEmpty);
    words.cellEmpty = QtText::of(MacOrbitMapCopy::cellEmpty);
    words.mapEmptyFiltered = QtText::of(MacFilterLineWords::mapEmptyFiltered);
    words.clearFilters = QtText::of(MacFilterLineWords::clearFilters);
    words.paneHelpList = QtText::of(MacOrbitMapCopy::paneHelpList);
    words.zoomIn = QtText::of(MacOrbitMapCopy::zoomIn);
    words.zoomOut = QtText::of(MacOrbitMapCopy::zoomOut);
    words.zoomFit = QtText::of(MacOrbitMapCopy::zoomFit);
    words.zoomInHelp = QtText::of(MacOrbitMapCopy::zoomInHelp);
    words.zoomOutHelp = QtText::of(MacOrbitMapCopy::zoomOutHelp);
    words.zoomFitHelp = QtText::of(MacOrbitMapCopy::zoomFitHelp);
    return words;
}

// The side label is given its own width, half the rim and 8 more, but never less than the standard
// margin. With a standard side of 60, a rim of 40 and a name 50 wide, the margin is max(60, 50 +
// 20 + 8) = 78.
double MapStage::sideMargin() const {
    const MacOrbitMapMetrics& standard = MacOrbitMapMetrics::standard();
    return std::max(standard.side, sideName_ + standard.rim / 2 + 8);
}

double MapStage::listWidth() const {
    return trayWidthFor(areaWidth_);
}

// The width that fits the widest name is the starting point, and a kept width is passed along with
// it for the pane rule to settle. The limit by area applies only when the area has a width, so
// this can be asked before the view is measured.
qreal MapStage::trayWidthFor(qreal areaWidth) const {
    const double fitted = MacPaneRule::fit(widestName_, listChrome);
    MacPaneWidths kept;
    kept.mapList = keptWidth_;
    double width = MacPaneRule::width(MacPane::mapList, kept, fitted);
    if (areaWidth > 0) width = MacPaneRule::mapList(width, areaWidth);
    return width;
}

// Holding ends the gestures in progress; letting go returns to the fitted zoom with nothing
// placed, then does the work put off meanwhile.
void MapStage::setHeld(bool held) {
    if (held_ == held) return;
    held_ = held;
    if (held_) {
        // held_ is already true here, so setPress does not run the relayout a drag put off; the
        // flag stays set until the stage is let go.
        cancelPress();
        pinchBase_.reset();
        setHover(std::nullopt, std::nullopt, std::nullopt);
    } else {
        setZoom(MacMapZoom::fit());
        setPlaced(std::nullopt);
        // Reads and clears the flag in one step, and held_ is already false, so this relayout is
        // not simply put off again. Without a noted change nothing is laid out.
        if (std::exchange(heldChange_, false)) {
            relayout();
            Q_EMIT placedChanged();
            Q_EMIT overlayChanged();
            Q_EMIT canvasInputsChanged();
        }
    }
    Q_EMIT heldChanged();
}

// Brings the layout up to date with the page, the area and the fonts. It may be called freely: it
// returns early when it must wait or has no room, and when the new layout equals the kept one it
// sends no layoutChanged.
void MapStage::relayout() {
    // A held stage lays out nothing until it is let go; a drag, nothing until it ends: what lands
    // meanwhile (a sync's load of thousands of people) would hold up the drag's frames and move
    // the dots under the pointer.
    if (held_ || dragging()) {
        heldChange_ = true;
        return;
    }
    // The view measures the area before its first frame: a map is never laid out in no room.
    if (!page_ || areaWidth_ <= 0 || areaHeight_ <= 0) return;
    // The rows behind the faces may have changed even where the layout did not; a page's change
    // tells the stage more than once (its rows, its placing, its load), and only the first reads
    // new rows.
    const bool newRows = std::exchange(rowsRevision_, page_->rowsRevision()) != page_->rowsRevision();
    if (newRows) faces_.reset();
    if (nameFont_) {
        const QFontMetricsF metrics(*nameFont_);
        // Stays empty when no names are listed, so the list width is then worked out without a
        // name rather than from a name of width 0.
        std::optional<double> widest;
        for (const std::string& listed : page_->map()->mapListNames()) {
            widest = std::max(widest.value_or(0), metrics.horizontalAdvance(QtText::drawnName(listed)));
        }
        widestName_ = widest;
    }
    // Measured only while unset, as the result depends on the count font alone; setCountFont
    // clears it.
    if (countType_ == MacMapCountType{}) {
        const QFontMetricsF measures(countFont_);
        double widest = 0;
        // "+", the digits and every group separator a locale writes.
        for (const QChar character : QStringLiteral("+0123456789,.'\u00a0\u202f\u066c"))
            widest = std::max(widest, measures.horizontalAdvance(character));
        // One width serves for any character of a count, so a count of n characters never needs
        // more than n times it, whichever digits it has. The height is that of the digits' ink,
        // not the whole line.
        countType_ = {widest, measures.tightBoundingRect(QStringLiteral("0123456789")).height()};
        // The ring labels are written in the caption size too, a little lighter: measured in
        // the count font, their boxes are never smaller than drawn.
        ringLabel_ = QSizeF(0, measures.height());
        for (const Ring ring : allRings)  // a drawn label is its word and 8 points
            ringLabel_.rwidth() = std::max(
                ringLabel_.width(), measures.horizontalAdvance(QtText::of(MacOrbitMapCopy::ring(ring))) + 8);
    }
    MacOrbitMapMetrics metrics = MacOrbitMapMetrics::standard();
    metrics.count = countType_;
    metrics.ringLabelWidth = ringLabel_.width();
    metrics.ringLabelHeight = ringLabel_.height();
    // The Type labels are written in the side font, one line each.
    if (sideFont_) metrics.typeLabelHeight = QFontMetricsF(*sideFont_).height();
    // These two are worked out last, since sideMargin reads sideName_ and listWidth reads the
    // widestName_ that may just have been measured above.
    metrics.side = sideMargin();
    metrics.tray = listWidth();
    const MacOrbitMapLayout& next =
        page_->map()->mapLayout(std::max(0.0, areaWidth_), std::max(0.0, areaHeight_), metrics);
    // The revision test lets the very first layout through even when it equals the empty one the
    // stage starts with, so that layoutChanged is sent at least once.
    if (next == layout_ && layoutRevision_ > 0) {
        // The rows behind the faces may have changed all the same: the canvas gathers them again
        // now, on this thread, rather than while it is being drawn.
        if (newRows) {
            trayRows_->show(page_, layout_.tray);
            Q_EMIT canvasInputsChanged();
        }
        return;
    }
    // The faces were gathered for the old dots. They are dropped before any signal goes out, so a
    // listener that asks for faces gets those of the new layout.
    faces_.reset();
    layout_ = next;
    ++layoutRevision_;
    Q_EMIT layoutChanged();
    trayRows_->show(page_, layout_.tray);
    Q_EMIT overlayChanged();
    Q_EMIT canvasInputsChanged();
}

QVariantList MapStage::ringLabels() const {
    QVariantList labels;
    for (const auto& label : layout_.ringLabels) {
        labels.push_back(QVariantMap{
            {"text", QtText::of(MacOrbitMapCopy::ring(label.key))}, {"x", label.x}, {"y", label.y}});
    }
    return labels;
}

// With a Type filter on, the labels of the other Types are dimmed to 0.4 rather than left out;
// without a page or a filter all are at full strength.
QVariantList MapStage::typeLabels() const {
    QVariantList labels;
    const std::optional<Layer> only = page_ ? page_->filter().type() : std::nullopt;
    for (const auto& label : layout_.typeLabels) {
        labels.push_back(QVariantMap{{"text", QtText::of(name(label.key))},
                                     {"x", label.x},
                                     {"y", label.y},
                                     {"side", label.side},
                                     {"color", layerColor(label.key)},
                                     {"opacity", !only || *only == label.key ? 1.0 : 0.4}});
    }
    return labels;
}

// Markers are kept by their centre, rectangles by their corner: one at (100, 50) of size 20
// becomes the box from (90, 40), 20 by 20.
QVariantList MapStage::markerBoxes() const {
    QVariantList boxes;
    for (const MacMapOverflow& more : layout_.overflow)
        boxes.push_back(QRectF(more.x - more.size / 2, more.y - more.size / 2, more.size, more.size));
    return boxes;
}

QString MapStage::trayHeader() const {
    return QString::fromStdString(MacOrbitMapCopy::unplaced(static_cast<std::int64_t>(layout_.tray.size()),
                                                            page_ ? page_->unplacedTotal() : 0));
}

QString MapStage::accessibleName() const {
    return QString::fromStdString(MacOrbitMapCopy::accessibility(
        layout_.placedLines(), static_cast<std::int64_t>(layout_.tray.size())));
}

// The one place zoom_ is changed here, so overlay and canvas are told together. Zooming never asks
// for a layout: the dots keep their map coordinates.
void MapStage::setZoom(const MacMapZoom& zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    Q_EMIT zoomChanged();
    Q_EMIT overlayChanged();
    Q_EMIT canvasInputsChanged();
}

// focusWanted is sent only when something is placed, not when the mark is cleared, and after the
// other signals, so the mark is already current by then.
void MapStage::setPlaced(const std::optional<MacMapFocus>& placed) {
    if (placed == placed_) return;
    placed_ = placed;
    Q_EMIT placedChanged();
    Q_EMIT overlayChanged();
    if (placed_) Q_EMIT focusWanted();
}

// Prefers the first name and falls back to the full one. With nobody placed, or a person no longer
// among the rows, the hint is a single space, not an empty string.
QString MapStage::hint() const {
    if (placed_) {
        if (const MacPersonRow* person = row(placed_->row)) {
            return QString::fromStdString(MacOrbitMapCopy::focusHint(
                DrawnName::of(person->firstName.empty() ? person->name : person->firstName),
                placed_->layer == Layer::providers));
        }
    }
    return QStringLiteral(" ");
}

const MacPersonRow* MapStage::row(const std::string& id) const {
    return page_ ? page_->placing().row(id) : nullptr;
}

// Looks the focus up in the current layout each time, so the mark follows its dot after a
// relayout. A placed line that has lost its dot gives nothing, though placed_ itself stays set.
std::optional<MacMapDot> MapStage::placedDot() const {
    if (!placed_) return std::nullopt;
    return layout_.dotFor(*placed_);
}

// The mark hides once a press has moved, and also when the layout still has the dot but the
// person's row is gone.
bool MapStage::markShown() const {
    if (press_ && press_->moved) return false;
    return placedDot().has_value() && row(placed_->row) != nullptr;
}

// In map coordinates, without the zoom, unlike cardX; 0 also stands for no dot, so ask markShown
// first.
qreal MapStage::markX() const {
    const auto dot = placedDot();
    return dot ? dot->x : 0;
}

qreal MapStage::markY() const {
    const auto dot = placedDot();
    return dot ? dot->y : 0;
}

QString MapStage::markName() const {
    const MacPersonRow* person = placed_ ? row(placed_->row) : nullptr;
    return person ? QtText::drawnName(person->name) : QString();
}

QColor MapStage::markTint() const {
    return placed_ ? layerColor(placed_->layer) : QColor();
}

// Empty in three cases: no person is found for the mark, the person has no line of the placed
// Type, or that line has no pull.
QString MapStage::markPull() const {
    const MacPersonRow* person = placed_ ? row(placed_->row) : nullptr;
    if (!person) return {};
    const auto line = person->line(placed_->layer);
    if (!line || !line->pull) return {};
    return QtText::of(rawValue(*line->pull));
}

QString MapStage::hoverEdgeName() const {
    return hoverEdge_ ? edgeName(*hoverEdge_) : QString();
}

QString MapStage::edgeWord() const {
    return hoverEdge_ ? QtText::of(MacOrbitMapCopy::edge(*hoverEdge_)) : QString();
}

// Any press hides the card, even before it moves. A hovered dot goes before a marker and needs its
// row to exist; cardTitle relies on this check when it reads the row without testing it.
bool MapStage::cardShown() const {
    if (press_) return false;
    if (hover_) return row(hover_->row) != nullptr;
    return hoverMore_.has_value();
}

QString MapStage::cardTitle() const {
    if (!cardShown()) return {};
    if (hover_) return QtText::drawnName(row(hover_->row)->name);
    return QString::fromStdString(MacOrbitMapCopy::overflow(hoverMore_->hidden));
}

QString MapStage::cardDetail() const {
    if (!cardShown()) return {};
    if (hover_)
        return QString::fromStdString(
            MacOrbitMapCopy::hoverDetail(hover_->layer, hover_->ring, hover_->pull));
    if (!hoverMore_->also.empty())
        return QString::fromStdString(
            MacOrbitMapCopy::overflowJoinedList(hoverMore_->hidden, hoverMore_->cell(), hoverMore_->also));
    return QString::fromStdString(
        MacOrbitMapCopy::overflowList(hoverMore_->hidden, hoverMore_->layer, hoverMore_->ring));
}

qreal MapStage::cardX() const {
    if (!cardShown()) return 0;
    return zoom_.toScreen(hover_ ? hover_->x : hoverMore_->x, 0).x;
}

// The 22 is taken off after the zoom, so the card stays the same distance above the dot on screen
// at any zoom. A dot at y 100 of size 20 has its top at 90; where the zoom shows that at 180, the
// card goes to 158.
qreal MapStage::cardY() const {
    if (!cardShown()) return 0;
    const double top = hover_ ? hover_->y - hover_->size / 2 : hoverMore_->y - hoverMore_->size / 2;
    return zoom_.toScreen(0, top).y - 22;
}

// The cell under a dragged dot, given only once the press counts as a drag and the point lies in
// both a ring and a Type; a point that has just one of them marks no cell.
std::optional<MacMapCell> MapStage::ghostCell() const {
    if (!press_ || !press_->moved) return std::nullopt;
    const auto ring = layout_.ring(press_->x, press_->y);
    const auto layer = layout_.layer(press_->x, press_->y);
    if (!ring || !layer) return std::nullopt;
    return MacMapCell{*layer, *ring};
}

QString MapStage::pressInitials() const {
    const MacPersonRow* person = press_ ? row(press_->row) : nullptr;
    return person ? QString::fromStdString(MacOrbitMapLayout::initials(person->name)) : QString();
}

std::set<std::string> MapStage::selection() const {
    return page_ ? page_->placing().selection() : std::set<std::string>{};
}

// Gathers the faces when first asked and keeps them until the layout, the rows or the cache
// changes. The reference is to the stage's own copy, which relayout and setPage drop, so it must
// not be kept past them.
const MacFaces::Faces& MapStage::faces() const {
    MacFaces& cache = MacFaces::shared();
    if (faces_ && facesRevision_ == cache.revision()) return *faces_;
    // Faces arrive in small groups while the map is shown: each adds its own, not the whole map's.
    if (faces_ && facesRevision_ + 1 == cache.revision()) {
        cache.addArrived(*faces_);
    } else {
        faces_ = cache.faces(layout_.dots, [this](const std::string& id) { return row(id); });
    }
    facesRevision_ = cache.revision();
    return *faces_;
}

// ---- Gestures ------------------------------------------------------------------------------

void MapStage::setPress(const std::optional<Press>& press) {
    if (press == press_) return;
    const bool was = press_.has_value();
    const bool wasMoved = dragging();
    press_ = press;
    Q_EMIT pressChanged();
    if (was != press_.has_value() || wasMoved != dragging()) Q_EMIT overlayChanged();
    // Runs only on the step from dragging to not dragging. A held stage leaves the flag alone for
    // setHeld to use.
    if (wasMoved && !dragging() && !held_ && std::exchange(heldChange_, false)) {
        relayout();
        Q_EMIT placedChanged();
        Q_EMIT canvasInputsChanged();
    }
}

void MapStage::setHover(const std::optional<MacMapDot>& hover, const std::optional<MacMapOverflow>& more,
                        const std::optional<MacMapEdge>& edge) {
    if (hover == hover_ && more == hoverMore_ && edge == hoverEdge_) return;
    hover_ = hover;
    hoverMore_ = more;
    hoverEdge_ = edge;
    Q_EMIT overlayChanged();
}

// Called for each move of a drag. A pan or press already begun keeps the drag to itself; otherwise
// the start point, not the current one, decides what was taken: the placed dot, then another dot,
// then the empty map.
void MapStage::dragChanged(qreal x, qreal y, qreal startX, qreal startY) {
    const MacOrbitMapMetrics& metrics = layout_.metrics;
    if (panBase_) {
        // Pans from the zoom at the start by the whole distance so far, so steps do not add up
        // twice: moves of 10 and then 25 from the start end at 25, not 35.
        setZoom(panBase_->panned(x - startX, y - startY, layout_.width, layout_.height));
        return;
    }
    const MacMapPoint p = toMap(x, y);
    if (press_) {
        follow(p.x, p.y);
        return;
    }
    const MacMapPoint s = toMap(startX, startY);
    // The placed dot goes first and has a larger reach than its drawn size, as its edges are
    // pressed to set the pull. The press is flagged as begun on the focus, which dragEnded needs
    // to tell a pull from a tap.
    if (const auto dot = placedDot()) {
        if (std::hypot(s.x - dot->x, s.y - dot->y) <= metrics.focus / 2 + metrics.hitSlop) {
            setPress(Press{dot->row, dot->layer, dot->ring, s.x, s.y, p.x, p.y, false, true, false});
            follow(p.x, p.y);
            return;
        }
    }
    // A count marker is drawn over the dots at the end of its cell: a press on it is the
    // marker's, and its release opens the cell's list.
    if (const auto dot = layout_.overflowHit(s.x, s.y) ? std::nullopt : layout_.hit(s.x, s.y)) {
        setPress(Press{dot->row, dot->layer, dot->ring, s.x, s.y, p.x, p.y, false, false, false});
        follow(p.x, p.y);
        return;
    }
    // A fitted map does not pan. Past the slop this only records the base zoom, and the movement
    // shows from the next call on.
    if (!zoom_.isFit() && std::hypot(x - startX, y - startY) > metrics.dragSlop) panBase_ = zoom_;
}

// Moves the press to a point in map coordinates. Once past the slop it stays a drag even if the
// pointer returns to its start, so going back does not turn it into a tap; canPlace is asked once,
// at that moment.
void MapStage::follow(double x, double y) {
    if (!press_) return;
    Press next = *press_;
    next.x = x;
    next.y = y;
    bool clearHover = false;
    if (!next.moved && std::hypot(x - next.startX, y - next.startY) > layout_.metrics.dragSlop) {
        next.moved = true;
        next.canPlace = canPlace();
        clearHover = true;
    }
    setPress(next);
    if (clearHover) setHover(std::nullopt, hoverMore_, hoverEdge_);
}

// A release ends as one of four things: the end of a pan, a drop, a pull or tap when the press
// never moved, or, with no press, the opening of the cell under the pointer.
void MapStage::dragEnded(qreal x, qreal y, bool command) {
    const MacMapPoint e = toMap(x, y);
    if (panBase_) {
        panBase_.reset();
        setPress(std::nullopt);
        return;
    }
    if (press_) {
        // A copy, since setPress clears press_ before the tap or pull uses these values.
        const Press ended = *press_;
        if (ended.moved) {
            // Dropped before the press ends: what landed during the drag is laid out with the
            // drop's own change, once.
            drop(ended, e.x, e.y);
            setPress(std::nullopt);
            return;
        }
        setPress(std::nullopt);
        if (ended.onFocus) {
            if (const auto dot = placedDot()) {
                // Tested where the press began, not where it was let go, so a small slip within
                // the slop still sets the edge that was pressed.
                if (const auto edge = layout_.edge(*dot, ended.startX, ended.startY)) {
                    pull(*edge);
                    return;
                }
            }
        }
        tap(QString::fromStdString(ended.row), ended.layer ? QtText::of(rawValue(*ended.layer)) : QString(),
            command);
        return;
    }
    if (!page_) return;
    if (const auto marker = layout_.overflowHit(e.x, e.y)) {
        page_->map()->setMapCell(MacMapCell{marker->layer, marker->ring});
    } else if (const auto ring = layout_.ring(e.x, e.y)) {
        if (const auto layer = layout_.layer(e.x, e.y)) page_->map()->setMapCell(MacMapCell{*layer, *ring});
    }
}

// Works out what the drop means, applies it to the placing as one act, then moves the focus or
// opens a card as the outcome asks.
void MapStage::drop(const Press& press, double x, double y) {
    if (!page_) return;
    std::optional<MacMapCell> from;
    // A person dragged from the list has no Type or ring, so the drop has no cell to come from.
    if (press.layer && press.ring) from = MacMapCell{*press.layer, *press.ring};
    const MacMapDrop dropped = layout_.drop(press.row, from, x, y);
    if (dropped.kind == MacMapDrop::Kind::none) return;
    bool took = false;
    // A drop is the ring, place or move act of the person's line it lands.
    ActDoor::Key act = dropped.kind == MacMapDrop::Kind::move
                           ? OrbitActKeys::line("placing.move", dropped.row, dropped.from)
                           : OrbitActKeys::ring(dropped.row, dropped.from, dropped.ring);
    // The Type moved to becomes part of the act's subject, so moves of the same line to two
    // different Types have different keys.
    if (dropped.kind == MacMapDrop::Kind::move) act.subject += "|" + std::string(rawValue(dropped.to()));
    // took is written inside the edit and read on the next line; it stays false if the edit was
    // not run by then, and what follows treats the drop as not taken.
    page_->actOnPlacing(act, [&](MacPlacing& placing) { took = MacOrbitMap::apply(dropped, placing); });
    const MacMapFocus::AfterDrop after = MacMapFocus::after(dropped, took);
    if (after.focus) setPlaced(after.focus);
    if (after.openCard) page_->setOpenPerson(after.openCard);
}

// With command held, a tap only adds the person to the selection or removes them. Otherwise it
// opens the person and focuses the tapped line, or no particular line when the Type is empty; a
// mark on someone else is cleared, one on the same person stays.
void MapStage::tap(const QString& rowText, const QString& layerText, bool command) {
    if (!page_) return;
    const std::string id = rowText.toStdString();
    if (command) {
        page_->editPlacing([&](MacPlacing& placing) { placing.toggleSelect(id); });
        return;
    }
    if (placed_ && placed_->row != id) setPlaced(std::nullopt);
    page_->setOpenPerson(id);
    const std::optional<Layer> layer =
        layerText.isEmpty() ? std::nullopt : layerFromRaw(layerText.toStdString());
    page_->editPlacing([&](MacPlacing& placing) { placing.focusLine(id, layer); });
}

void MapStage::pull(MacMapEdge edge) {
    if (!placed_ || !page_) return;
    // Copied so that the edit and its key speak of the same line, even if placed_ changes while
    // the act runs.
    const MacMapFocus focus = *placed_;
    page_->actOnPlacing(OrbitActKeys::line("placing.mapPull", focus.row, focus.layer),
                        [&](MacPlacing& placing) { MacOrbitMap::apply(edge, focus, placing); });
}

// Starts a press with no Type or ring, which is how drop knows the person comes from the list.
// From then on it moves like a drag on the map.
void MapStage::trayDragChanged(const QString& rowText, qreal x, qreal y, qreal startX, qreal startY) {
    const MacMapPoint p = toMap(x, y);
    if (!press_) {
        const MacMapPoint s = toMap(startX, startY);
        setPress(Press{rowText.toStdString(), std::nullopt, std::nullopt, s.x, s.y, p.x, p.y, false, false,
                       false});
    }
    follow(p.x, p.y);
}

// A release that never moved does nothing but end the press; no tap is made of it here.
void MapStage::trayDragEnded(qreal x, qreal y) {
    if (press_ && press_->moved) {
        const Press ended = *press_;
        const MacMapPoint e = toMap(x, y);
        drop(ended, e.x, e.y);  // before the press ends, as a drag on the map
        setPress(std::nullopt);
        return;
    }
    setPress(std::nullopt);
}

// The magnification counts from the start of the pinch, so it is applied to the zoom kept then:
// readings of 1.5 and then 2 give twice the first zoom, not three times. pinchEnded must clear
// that base, or the next pinch would start from the old zoom.
void MapStage::pinchChanged(qreal magnification, qreal startX, qreal startY) {
    if (!pinchBase_) pinchBase_ = zoom_;
    setZoom(pinchBase_->zoomed(magnification, startX, startY, layout_.width, layout_.height));
}

void MapStage::pinchEnded() {
    pinchBase_.reset();
}

// At most one of edge, marker and dot is hovered. Near the placed dot only its edges count, so
// even between them no dot or marker beneath is reported.
void MapStage::hoverAt(qreal x, qreal y) {
    const MacMapPoint m = toMap(x, y);
    const MacOrbitMapMetrics& metrics = layout_.metrics;
    if (const auto dot = placedDot()) {
        if (std::hypot(m.x - dot->x, m.y - dot->y) <= metrics.focus / 2 + metrics.hitSlop) {
            setHover(std::nullopt, std::nullopt, layout_.edge(*dot, m.x, m.y));
            return;
        }
    }
    // The marker, drawn over the dots, before them.
    if (const auto more = layout_.overflowHit(m.x, m.y)) {
        setHover(std::nullopt, more, std::nullopt);
        return;
    }
    setHover(layout_.hit(m.x, m.y), std::nullopt, std::nullopt);
}

void MapStage::hoverLeft() {
    setHover(std::nullopt, std::nullopt, std::nullopt);
}

// Ends a pan or press without a drop or tap. If a dot was being dragged, setPress still does the
// relayout that waited for it, unless the stage is held.
void MapStage::cancelPress() {
    panBase_.reset();
    setPress(std::nullopt);
}

void MapStage::closeCell() {
    if (page_) page_->map()->setMapCell(std::nullopt);
}

// Zooms about the middle of the layout, as no pointer position goes with a key: for 800 by 600 the
// point (400, 300).
void MapStage::zoomBy(qreal factor) {
    setZoom(zoom_.zoomed(factor, layout_.width * 0.5, layout_.height * 0.5, layout_.width, layout_.height));
}

void MapStage::zoomToFit() {
    setZoom(MacMapZoom::fit());
}

// Returns whether the key was used. The zoom keys work without a page; everything after them needs
// one.
bool MapStage::key(const QString& text, bool command, bool escape) {
    if (!command && !escape) {
        if (text == "+" || text == "=") {
            zoomBy(MacMapZoom::step);
            return true;
        }
        if (text == "-" || text == "_") {
            zoomBy(1 / MacMapZoom::step);
            return true;
        }
        if (text == "0") {
            zoomToFit();
            return true;
        }
    }
    if (!page_) return false;
    if (!command && !escape && (text == "\r" || text == "\n")) return openCellFromKeys();
    const auto placingKey = MacPlacingKey::from(escape ? std::string("\x1b") : text.toStdString(), command);
    if (!placingKey) return false;
    // Left unused here, so the caller may still give these keys another meaning.
    if (std::holds_alternative<MacPlacingKey::NextLine>(placingKey->value) ||
        std::holds_alternative<MacPlacingKey::NextPerson>(placingKey->value)) {
        return false;
    }
    // Escape works in steps: with a cell open it closes only that; with none it clears the mark
    // and then goes on to the page.
    if (std::holds_alternative<MacPlacingKey::Escape>(placingKey->value)) {
        if (page_->map()->mapCell()) {
            page_->map()->setMapCell(std::nullopt);
            return true;
        }
        setPlaced(std::nullopt);
    }
    // The ids of the people the map shows, in the map's own order, handed to the page along with
    // the key.
    std::vector<std::string> order;
    order.reserve(page_->mapShown().size());
    for (std::size_t index : page_->mapShown()) order.push_back(page_->rows()[index].id);
    return page_->handlePlacingKey(*placingKey, order);
}

// Needs a page, which key has checked. With a focus it opens the first cell that the focused
// person has a ring in, kept to the focused Type if there is one; without a focus it steps through
// the cells that hold people.
bool MapStage::openCellFromKeys() {
    if (const auto& focus = page_->placing().focus()) {
        const MacPersonRow* row = page_->placing().row(focus->row);
        if (!row) return false;
        for (const MacLine& line : row->lines) {
            if (!line.ring || (focus->layer && line.layer != *focus->layer)) continue;
            page_->map()->setMapCell(MacMapCell{line.layer, *line.ring});
            return true;
        }
        return false;
    }
    std::vector<MacMapCell> cells;
    for (const Layer layer : allLayers)
        for (const Ring ring : allRings) cells.push_back(MacMapCell{layer, ring});
    const auto open = page_->map()->mapCell();
    // Starts after the open cell, or at the first when none is open. The modulo wraps round: with
    // 12 cells and the last one open, start is 12 and the first cell tried is 12 % 12 = 0. The
    // open cell comes last, so it is set again if no other has people.
    std::size_t start = 0;
    if (open) {
        const auto at = std::ranges::find_if(cells, [&](const MacMapCell& cell) {
            return cell.layer == open->layer && cell.ring == open->ring;
        });
        start = at == cells.end() ? 0 : static_cast<std::size_t>(at - cells.begin()) + 1;
    }
    for (std::size_t step = 0; step < cells.size(); ++step) {
        const MacMapCell& cell = cells[(start + step) % cells.size()];
        if (page_->map()->cellPeople(cell).empty()) continue;
        page_->map()->setMapCell(cell);
        return true;
    }
    return false;
}

// Returns false when the map is fitted or the pointer is over the list or outside the layout, so
// the caller can tell that the scroll was not used. The tray's width is where the map begins.
bool MapStage::wheel(qreal x, qreal y, qreal dx, qreal dy) {
    if (zoom_.isFit()) return false;
    if (x < layout_.metrics.tray || x > layout_.width || y < 0 || y > layout_.height) return false;
    setZoom(zoom_.panned(dx, dy, layout_.width, layout_.height));
    return true;
}

}  // namespace plimsy
