/*
 * Supplies the values behind the QML singletons for colours, fixed fonts, paging and list grounds.
 * A property read or call from QML lands on a small const method, which fetches a shared constant
 * or passes its arguments to a plain C++ function and gives back a number or a Qt type such as
 * QColor, QFont or QString. The objects hold no state of their own, so the methods can be called
 * in any order. Mark and brand colours stay in function statics after their first use.
 */
#include "design-tokens/PlimsyStyle/fixed_tokens.h"

#include <QtDebug>

#include "design-tokens/PlimsyStyle/token_colors.h"
#include "design-tokens/PlimsyStyle/type_fonts.h"
#include "design-tokens/fixed_text.h"
#include "design-tokens/marks.h"
#include "design-tokens/paging.h"

namespace plimsy::PlimsyStyle {

// The first call initialises the static, which C++ makes thread-safe, and it lives until the
// program ends, so callers may keep the reference.
const QColor& linkedInBlue() {
    static const QColor colour = colorOf(MarkHex::linkedInBlue);
    return colour;
}

const QColor& linkedInGrey() {
    static const QColor colour = colorOf(MarkHex::linkedInGrey);
    return colour;
}

const QColor& noPhoneRed() {
    static const QColor colour = colorOf(MarkHex::noPhoneRed);
    return colour;
}

qreal MarkTokens::nameSize() const {
    return LinkedInMarkSize::name;
}
qreal MarkTokens::segmentSize() const {
    return LinkedInMarkSize::segment;
}

// Returns a copy of the static, so a caller can alter its colour without touching the shared one.
QColor BrandTokens::messagesGreen() const {
    static const QColor colour = colorOf(Brand::messagesGreenHex);
    return colour;
}

QColor BrandTokens::whatsAppGreen() const {
    static const QColor colour = colorOf(Brand::whatsAppGreenHex);
    return colour;
}

QColor BrandTokens::whatsAppSlate() const {
    static const QColor colour = colorOf(Brand::whatsAppSlateHex);
    return colour;
}

QColor BrandTokens::whatsAppSlate2() const {
    static const QColor colour = colorOf(Brand::whatsAppSlate2Hex);
    return colour;
}

qreal MapTextTokens::ringLabel() const {
    return MapText::ringLabel;
}
qreal MapTextTokens::initialsFloor() const {
    return MapText::initialsFloor;
}
qreal MapTextTokens::initialsShare() const {
    return MapText::initialsShare;
}
// The namespace has to be written out: inside this class a bare bigNumberSize names this method,
// not the constant.
qreal MapTextTokens::bigNumberSize() const {
    return PlimsyStyle::bigNumberSize;
}

QFont MapTextTokens::font(qreal size, int weight) const {
    return makeFont(size, weight);
}

QFont MapTextTokens::initials(qreal diameter) const {
    return makeFont(mapInitialsSize(diameter), FontWeight::heavy);
}

// Same heavy weight as initials(), but the caller gives the ratio and the minimum instead of
// taking the map's own rule.
QFont MapTextTokens::initialsFont(qreal diameter, qreal ratio, qreal minimum) const {
    return makeFont(initialsSize(diameter, ratio, minimum), FontWeight::heavy);
}

QFont MapTextTokens::bigNumberFont() const {
    return makeFont(PlimsyStyle::bigNumberSize, FontWeight::heavy);
}

qreal SaturnTextTokens::ringLabel() const {
    return SaturnText::ringLabel;
}
qreal SaturnTextTokens::laneLabel() const {
    return SaturnText::laneLabel;
}
qreal SaturnTextTokens::dotText() const {
    return SaturnText::dotText;
}
// Built from the constant that ringLabel() returns, so a size read in QML agrees with this font.
QFont SaturnTextTokens::ring() const {
    return makeFont(SaturnText::ringLabel, FontWeight::regular);
}
QFont SaturnTextTokens::lane() const {
    return makeFont(SaturnText::laneLabel, FontWeight::heavy);
}
QFont SaturnTextTokens::dot() const {
    return makeFont(SaturnText::dotText, FontWeight::heavy);
}

namespace {
// Channels are fractions, with 1.0 as full strength, not 0 to 255; alpha is not passed and
// defaults to opaque.
QColor fromFractions(RGBFractions rgb) {
    return QColor::fromRgbF(rgb.red, rgb.green, rgb.blue);
}
}  // namespace

qreal CrewGlyphTokens::side() const {
    return CrewGlyph::side;
}
qreal CrewGlyphTokens::letterSize() const {
    return CrewGlyph::letterSize;
}
QColor CrewGlyphTokens::ground() const {
    return fromFractions(CrewGlyph::groundRGB);
}
QColor CrewGlyphTokens::ink() const {
    return fromFractions(CrewGlyph::inkRGB);
}

qreal PagingTokens::threshold() const {
    return Paging::threshold;
}
int PagingTokens::maxDots() const {
    return Paging::maxDots;
}
int PagingTokens::current(int index, int count) const {
    return Paging::current(index, count);
}
int PagingTokens::step(int index, int by, int count) const {
    return Paging::step(index, by, count);
}
int PagingTokens::delta(qreal dx, qreal dy) const {
    return Paging::delta(dx, dy);
}

// The bytes are decoded as UTF-8, so the shared function has to return its line in that encoding.
QString PagingTokens::countLine(int index, int count) const {
    return QString::fromStdString(Paging::countLine(index, count));
}

}  // namespace plimsy::PlimsyStyle

namespace plimsy::PlimsyStyle {

// The colour test must come first: a QColor also converts to a string such as "#ff0000", which
// would match no name and end as the page ground. A colour written as a string, such as "red", is
// not a QColor and is treated as an unknown name.
QColor ListGroundTokens::color(const QVariant& ground) const {
    if (ground.metaType().id() == QMetaType::QColor) return ground.value<QColor>();
    const QString name = ground.toString();
    if (name == QLatin1String("surface")) return Color::token(Color::Token::surface);
    if (name == QLatin1String("sheet")) return Color::token(Color::Token::sheet);
    // "page" reaches the last return without a warning. Names are case-sensitive, so "Page" warns,
    // as does an undefined value, which converts to an empty string.
    if (name != QLatin1String("page")) qWarning("unknown list ground: %s", qPrintable(name));
    return Color::token(Color::Token::bg);
}

}  // namespace plimsy::PlimsyStyle
