// QML singletons of the fixed tokens: mark and brand colours (`Marks`, `Brand`), the fonts that
// keep their size whatever the text zoom (`MapText`, `SaturnText`, `CrewGlyph`) and the paging
// arithmetic of paged cards and page dots (`Paging`).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QVariant>

namespace plimsy::PlimsyStyle {

// The mark colours, each built once on first read.
const QColor& linkedInBlue();
const QColor& linkedInGrey();
const QColor& noPhoneRed();

class MarkTokens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Marks)
    QML_SINGLETON
    Q_PROPERTY(QColor linkedInBlue READ blue CONSTANT)
    Q_PROPERTY(QColor linkedInGrey READ grey CONSTANT)
    Q_PROPERTY(QColor noPhoneRed READ red CONSTANT)
    /// Standard sides of a mark: beside a name, inside a segment.
    Q_PROPERTY(qreal nameSize READ nameSize CONSTANT)
    Q_PROPERTY(qreal segmentSize READ segmentSize CONSTANT)

public:
    using QObject::QObject;
    QColor blue() const { return linkedInBlue(); }
    QColor grey() const { return linkedInGrey(); }
    QColor red() const { return noPhoneRed(); }
    qreal nameSize() const;
    qreal segmentSize() const;
};

class BrandTokens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Brand)
    QML_SINGLETON
    Q_PROPERTY(QColor messagesGreen READ messagesGreen CONSTANT)
    Q_PROPERTY(QColor whatsAppGreen READ whatsAppGreen CONSTANT)
    Q_PROPERTY(QColor whatsAppSlate READ whatsAppSlate CONSTANT)
    Q_PROPERTY(QColor whatsAppSlate2 READ whatsAppSlate2 CONSTANT)

public:
    using QObject::QObject;
    QColor messagesGreen() const;
    QColor whatsAppGreen() const;
    QColor whatsAppSlate() const;
    QColor whatsAppSlate2() const;
};

class MapTextTokens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MapText)
    QML_SINGLETON
    Q_PROPERTY(qreal ringLabel READ ringLabel CONSTANT)
    Q_PROPERTY(qreal initialsFloor READ initialsFloor CONSTANT)
    Q_PROPERTY(qreal initialsShare READ initialsShare CONSTANT)
    Q_PROPERTY(qreal bigNumberSize READ bigNumberSize CONSTANT)

public:
    using QObject::QObject;
    qreal ringLabel() const;
    qreal initialsFloor() const;
    qreal initialsShare() const;
    qreal bigNumberSize() const;
    // The plain font of a size and numeric weight; none of these follow the text zoom.
    Q_INVOKABLE QFont font(qreal size, int weight) const;
    // Heavy initials for a dot of this diameter: 0.36 of it, never below 6 points.
    Q_INVOKABLE QFont initials(qreal diameter) const;
    Q_INVOKABLE QFont initialsFont(qreal diameter, qreal ratio, qreal minimum) const;
    // 52 points, heavy; the bundled face's digits all take one width.
    Q_INVOKABLE QFont bigNumberFont() const;
};

class SaturnTextTokens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SaturnText)
    QML_SINGLETON
    Q_PROPERTY(qreal ringLabel READ ringLabel CONSTANT)
    Q_PROPERTY(qreal laneLabel READ laneLabel CONSTANT)
    Q_PROPERTY(qreal dotText READ dotText CONSTANT)
    Q_PROPERTY(QFont ring READ ring CONSTANT)
    Q_PROPERTY(QFont lane READ lane CONSTANT)
    Q_PROPERTY(QFont dot READ dot CONSTANT)

public:
    using QObject::QObject;
    qreal ringLabel() const;
    qreal laneLabel() const;
    qreal dotText() const;
    QFont ring() const;
    QFont lane() const;
    QFont dot() const;
};

class CrewGlyphTokens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CrewGlyph)
    QML_SINGLETON
    Q_PROPERTY(qreal side READ side CONSTANT)
    Q_PROPERTY(qreal letterSize READ letterSize CONSTANT)
    Q_PROPERTY(QColor ground READ ground CONSTANT)
    Q_PROPERTY(QColor ink READ ink CONSTANT)

public:
    using QObject::QObject;
    qreal side() const;
    qreal letterSize() const;
    QColor ground() const;
    QColor ink() const;
};

class PagingTokens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Paging)
    QML_SINGLETON
    Q_PROPERTY(qreal threshold READ threshold CONSTANT)
    Q_PROPERTY(int maxDots READ maxDots CONSTANT)

public:
    using QObject::QObject;
    qreal threshold() const;
    int maxDots() const;
    Q_INVOKABLE int current(int index, int count) const;
    Q_INVOKABLE int step(int index, int by, int count) const;
    Q_INVOKABLE int delta(qreal dx, qreal dy) const;
    Q_INVOKABLE QString countLine(int index, int count) const;
};

}  // namespace plimsy::PlimsyStyle

namespace plimsy::PlimsyStyle {

// The grounds of pages, sheets and list rows: `ListGround.color("page" | "surface" | "sheet")`, or
// a colour of the caller's own (given as a colour) returned as it is.
class ListGroundTokens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ListGround)
    QML_SINGLETON

public:
    using QObject::QObject;
    // An unknown name is reported and gives the page ground.
    Q_INVOKABLE QColor color(const QVariant& ground) const;
};

}  // namespace plimsy::PlimsyStyle
