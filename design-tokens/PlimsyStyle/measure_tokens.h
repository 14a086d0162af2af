// Radii, spaces and sizes as QML singletons (`Radius`, `Space`, `Size`), read from the C++ constants.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "design-tokens/measures.h"

namespace plimsy::PlimsyStyle {

// Lets QML use the same measures as the C++ code, so that a changed constant reaches both. Each
// property calls an inline getter that returns the constant of the same name from the matching
// namespace, Radius, Space or Size; the classes add no rounding, scaling or state. The properties
// are CONSTANT and have no change signal, so a binding is not evaluated again on their account,
// and the values must stay fixed while the program runs. A new measure needs the constant, the
// getter and the Q_PROPERTY line, whose READ name must match the getter.
class RadiusTokens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Radius)
    QML_SINGLETON
    Q_PROPERTY(qreal tile READ tile CONSTANT)
    Q_PROPERTY(qreal card READ card CONSTANT)
    Q_PROPERTY(qreal hero READ hero CONSTANT)
    Q_PROPERTY(qreal roundCard READ roundCard CONSTANT)
    Q_PROPERTY(qreal sheetTop READ sheetTop CONSTANT)
    Q_PROPERTY(qreal group READ group CONSTANT)
    Q_PROPERTY(qreal answerTile READ answerTile CONSTANT)
    Q_PROPERTY(qreal edgeButton READ edgeButton CONSTANT)
    Q_PROPERTY(qreal bottomBox READ bottomBox CONSTANT)
    Q_PROPERTY(qreal search READ search CONSTANT)
    Q_PROPERTY(qreal iconSquare READ iconSquare CONSTANT)
    Q_PROPERTY(qreal strip READ strip CONSTANT)
    Q_PROPERTY(qreal pill READ pill CONSTANT)

public:
    using QObject::QObject;
    // The prefix matters in all these getters: a bare tile would name the method itself. Radius
    // here is the C++ namespace of constants, while the Radius that QML sees is only the name
    // registered for this class.
    qreal tile() const { return Radius::tile; }
    qreal card() const { return Radius::card; }
    qreal hero() const { return Radius::hero; }
    qreal roundCard() const { return Radius::roundCard; }
    qreal sheetTop() const { return Radius::sheetTop; }
    qreal group() const { return Radius::group; }
    // Size has an answerTile as well. The two are separate constants, told apart in QML as
    // Radius.answerTile and Size.answerTile, so changing one leaves the other as it was.
    qreal answerTile() const { return Radius::answerTile; }
    qreal edgeButton() const { return Radius::edgeButton; }
    qreal bottomBox() const { return Radius::bottomBox; }
    qreal search() const { return Radius::search; }
    // Also a name shared with Size; this one reads the Radius constant.
    qreal iconSquare() const { return Radius::iconSquare; }
    qreal strip() const { return Radius::strip; }
    // Handed over as it stands, without knowing the item it is used on, so fitting the radius to a
    // small item is left to whatever draws it.
    qreal pill() const { return Radius::pill; }
};

// Distances under the QML name Space. The steps and the gaps named for a use are read from
// separate constants, so changing a step here does not by itself move a named gap.
class SpaceTokens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Space)
    QML_SINGLETON
    Q_PROPERTY(qreal xs READ xs CONSTANT)
    Q_PROPERTY(qreal s READ s CONSTANT)
    Q_PROPERTY(qreal m READ m CONSTANT)
    Q_PROPERTY(qreal l READ l CONSTANT)
    Q_PROPERTY(qreal xl READ xl CONSTANT)
    Q_PROPERTY(qreal xxl READ xxl CONSTANT)
    Q_PROPERTY(qreal gutter READ gutter CONSTANT)
    Q_PROPERTY(qreal tileGap READ tileGap CONSTANT)
    Q_PROPERTY(qreal aboveSection READ aboveSection CONSTANT)
    Q_PROPERTY(qreal chipGap READ chipGap CONSTANT)

public:
    using QObject::QObject;
    qreal xs() const { return Space::xs; }
    qreal s() const { return Space::s; }
    qreal m() const { return Space::m; }
    qreal l() const { return Space::l; }
    qreal xl() const { return Space::xl; }
    qreal xxl() const { return Space::xxl; }
    // Has its own constant, so QML that wants the gutter should read this and not a step that
    // happens to have the same value.
    qreal gutter() const { return Space::gutter; }
    qreal tileGap() const { return Space::tileGap; }
    qreal aboveSection() const { return Space::aboveSection; }
    qreal chipGap() const { return Space::chipGap; }
};

// Measures under the QML name Size. Besides widths and heights it carries text sizes, stroke
// widths and an opacity, so not every value here is a length.
class SizeTokens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Size)
    QML_SINGLETON
    Q_PROPERTY(qreal tapTarget READ tapTarget CONSTANT)
    Q_PROPERTY(qreal chip READ chip CONSTANT)
    Q_PROPERTY(qreal row READ row CONSTANT)
    Q_PROPERTY(qreal primary READ primary CONSTANT)
    Q_PROPERTY(qreal cardAction READ cardAction CONSTANT)
    Q_PROPERTY(qreal searchField READ searchField CONSTANT)
    Q_PROPERTY(qreal answerTile READ answerTile CONSTANT)
    Q_PROPERTY(qreal backCircle READ backCircle CONSTANT)
    Q_PROPERTY(qreal helpRing READ helpRing CONSTANT)
    Q_PROPERTY(qreal face READ face CONSTANT)
    Q_PROPERTY(qreal faceLarge READ faceLarge CONSTANT)
    Q_PROPERTY(qreal iconSquare READ iconSquare CONSTANT)
    Q_PROPERTY(qreal tileMinHeight READ tileMinHeight CONSTANT)
    Q_PROPERTY(qreal heroMinHeight READ heroMinHeight CONSTANT)
    Q_PROPERTY(qreal progressBar READ progressBar CONSTANT)
    Q_PROPERTY(qreal progressRing READ progressRing CONSTANT)
    Q_PROPERTY(qreal band READ band CONSTANT)
    Q_PROPERTY(qreal stripe READ stripe CONSTANT)
    Q_PROPERTY(qreal check READ check CONSTANT)
    Q_PROPERTY(qreal edgeSide READ edgeSide CONSTANT)
    Q_PROPERTY(qreal grabberWidth READ grabberWidth CONSTANT)
    Q_PROPERTY(qreal grabberHeight READ grabberHeight CONSTANT)
    Q_PROPERTY(qreal textFloor READ textFloor CONSTANT)
    Q_PROPERTY(qreal chipText READ chipText CONSTANT)
    Q_PROPERTY(qreal chipStroke READ chipStroke CONSTANT)
    Q_PROPERTY(qreal buttonStroke READ buttonStroke CONSTANT)
    Q_PROPERTY(qreal disabledOpacity READ disabledOpacity CONSTANT)
    Q_PROPERTY(qreal answerTileCompact READ answerTileCompact CONSTANT)
    Q_PROPERTY(qreal segment READ segment CONSTANT)
    Q_PROPERTY(qreal segmentMinWidth READ segmentMinWidth CONSTANT)
    Q_PROPERTY(qreal segmentCompact READ segmentCompact CONSTANT)
    Q_PROPERTY(qreal segmentCompactMinWidth READ segmentCompactMinWidth CONSTANT)
    Q_PROPERTY(qreal doneGlyph READ doneGlyph CONSTANT)

public:
    using QObject::QObject;
    qreal tapTarget() const { return Size::tapTarget; }
    qreal chip() const { return Size::chip; }
    qreal row() const { return Size::row; }
    qreal primary() const { return Size::primary; }
    qreal cardAction() const { return Size::cardAction; }
    qreal searchField() const { return Size::searchField; }
    // The Size constant, not the Radius one of the same name; answerTileCompact() is its compact
    // counterpart.
    qreal answerTile() const { return Size::answerTile; }
    qreal backCircle() const { return Size::backCircle; }
    qreal helpRing() const { return Size::helpRing; }
    qreal face() const { return Size::face; }
    qreal faceLarge() const { return Size::faceLarge; }
    qreal iconSquare() const { return Size::iconSquare; }
    qreal tileMinHeight() const { return Size::tileMinHeight; }
    qreal heroMinHeight() const { return Size::heroMinHeight; }
    qreal progressBar() const { return Size::progressBar; }
    qreal progressRing() const { return Size::progressRing; }
    qreal band() const { return Size::band; }
    qreal stripe() const { return Size::stripe; }
    qreal check() const { return Size::check; }
    qreal edgeSide() const { return Size::edgeSide; }
    // Width and height are separate properties, so an item that draws the grabber has to read
    // both.
    qreal grabberWidth() const { return Size::grabberWidth; }
    qreal grabberHeight() const { return Size::grabberHeight; }
    // Only reports the floor; nothing here applies it, so code that shrinks text must do the
    // comparison itself.
    qreal textFloor() const { return Size::textFloor; }
    qreal chipText() const { return Size::chipText; }
    qreal chipStroke() const { return Size::chipStroke; }
    qreal buttonStroke() const { return Size::buttonStroke; }
    // A factor for an item's opacity, where 0 is invisible and 1 is opaque, not a length to lay
    // out with.
    qreal disabledOpacity() const { return Size::disabledOpacity; }
    // A value of its own, not worked out from answerTile(). Choosing between the two is left to
    // the caller.
    qreal answerTileCompact() const { return Size::answerTileCompact; }
    qreal segment() const { return Size::segment; }
    qreal segmentMinWidth() const { return Size::segmentMinWidth; }
    // Pairs with segmentCompactMinWidth(), as segment() does with segmentMinWidth(); a caller that
    // switches to the compact form should switch both.
    qreal segmentCompact() const { return Size::segmentCompact; }
    qreal segmentCompactMinWidth() const { return Size::segmentCompactMinWidth; }
    qreal doneGlyph() const { return Size::doneGlyph; }
};

}  // namespace plimsy::PlimsyStyle
