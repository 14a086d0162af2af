// The colour tokens as QML singletons: `Color` (the current set, with the kind and area colours)
// and `DesignTokens` (the older set).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

#include "design-tokens/PlimsyStyle/token_colors.h"

namespace plimsy::PlimsyStyle {

// Exposes the current colour set to QML. Each property reads through a getter of the same name
// into Color::token, so the object stores no colour and has no state of its own. The properties
// are CONSTANT, with no change signal: a QML binding is not told of a later change, so a token
// must keep its value while the engine runs. A further colour takes a Token enumerator, a getter
// and a property line; without the last, QML can't see it.
class ColorTokens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Color)
    QML_SINGLETON
    Q_PROPERTY(QColor bg READ bg CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor surface2 READ surface2 CONSTANT)
    Q_PROPERTY(QColor raise READ raise CONSTANT)
    Q_PROPERTY(QColor line READ line CONSTANT)
    Q_PROPERTY(QColor line2 READ line2 CONSTANT)
    Q_PROPERTY(QColor text READ text CONSTANT)
    Q_PROPERTY(QColor muted READ muted CONSTANT)
    Q_PROPERTY(QColor dim READ dim CONSTANT)
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor gold READ gold CONSTANT)
    Q_PROPERTY(QColor good READ good CONSTANT)
    Q_PROPERTY(QColor warn READ warn CONSTANT)
    Q_PROPERTY(QColor sheet READ sheet CONSTANT)
    Q_PROPERTY(QColor tilePill READ tilePill CONSTANT)
    Q_PROPERTY(QColor toast READ toast CONSTANT)
    Q_PROPERTY(QColor toastLine READ toastLine CONSTANT)
    Q_PROPERTY(QColor grabber READ grabber CONSTANT)
    Q_PROPERTY(QColor toggleOff READ toggleOff CONSTANT)
    Q_PROPERTY(QColor onTilePill READ onTilePill CONSTANT)

public:
    using QObject::QObject;
    using Token = Color::Token;
    // The one path from the getters below to the token values; it returns a copy. Being static, it
    // serves C++ callers that have no instance; it is not invokable, so QML goes through the named
    // properties.
    static QColor token(Token which) { return Color::token(which); }
    QColor bg() const { return token(Token::bg); }
    QColor surface() const { return token(Token::surface); }
    QColor surface2() const { return token(Token::surface2); }
    // EdgeRoles takes this token both as the lit fill of "no" and "skip" and as their lit outline,
    // so a change here moves the two together.
    QColor raise() const { return token(Token::raise); }
    QColor line() const { return token(Token::line); }
    // Also the unlit outline of the edge roles "no" and "skip".
    QColor line2() const { return token(Token::line2); }
    // Also the tint and the lit ink of the edge roles "no" and "skip"; in the lit case it lies on
    // raise.
    QColor text() const { return token(Token::text); }
    QColor muted() const { return token(Token::muted); }
    QColor dim() const { return token(Token::dim); }
    QColor primary() const { return token(Token::primary); }
    // EdgeRoles::litInk puts this on both primary and gold fills, so its value has to stay
    // readable on either.
    QColor onPrimary() const { return token(Token::onPrimary); }
    QColor ink() const { return token(Token::ink); }
    QColor gold() const { return token(Token::gold); }
    QColor good() const { return token(Token::good); }
    QColor warn() const { return token(Token::warn); }
    QColor sheet() const { return token(Token::sheet); }
    QColor tilePill() const { return token(Token::tilePill); }
    QColor toast() const { return token(Token::toast); }
    QColor toastLine() const { return token(Token::toastLine); }
    QColor grabber() const { return token(Token::grabber); }
    QColor toggleOff() const { return token(Token::toggleOff); }
    QColor onTilePill() const { return token(Token::onTilePill); }

    // The colours chosen by a kind's or an area's raw text ("city", "me"); made afresh on
    // each read. An unknown text gives the transparent colour.
    Q_INVOKABLE QColor kind(const QString& raw) const;
    // Parses the text just as kind() does but reads color2(), so one raw text gives a kind's two
    // colours.
    Q_INVOKABLE QColor kind2(const QString& raw) const;
    // Goes through areaFromRaw, not the kind lookup, so the text is tried only as an area here.
    Q_INVOKABLE QColor area(const QString& raw) const;
    // The same colour at the given opacity.
    Q_INVOKABLE QColor alpha(const QColor& color, qreal opacity) const;
};

// Exposes the older set in the same stateless way, with constant properties over
// DesignTokens::token. The names line, ink, dim, gold and good occur in both sets but are looked
// up in different enums, so Color.gold and DesignTokens.gold are separate tokens, and swapping one
// singleton for the other in QML can change a colour without an error.
class DesignTokenColors : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DesignTokens)
    QML_SINGLETON
    Q_PROPERTY(QColor page READ page CONSTANT)
    Q_PROPERTY(QColor card READ card CONSTANT)
    Q_PROPERTY(QColor blush READ blush CONSTANT)
    Q_PROPERTY(QColor line READ line CONSTANT)
    Q_PROPERTY(QColor lineStrong READ lineStrong CONSTANT)
    Q_PROPERTY(QColor desk READ desk CONSTANT)
    Q_PROPERTY(QColor frame READ frame CONSTANT)
    Q_PROPERTY(QColor sidebar READ sidebar CONSTANT)
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor ink2 READ ink2 CONSTANT)
    Q_PROPERTY(QColor dim READ dim CONSTANT)
    Q_PROPERTY(QColor rose READ rose CONSTANT)
    Q_PROPERTY(QColor onRose READ onRose CONSTANT)
    Q_PROPERTY(QColor gold READ gold CONSTANT)
    Q_PROPERTY(QColor goldDeep READ goldDeep CONSTANT)
    Q_PROPERTY(QColor onGold READ onGold CONSTANT)
    Q_PROPERTY(QColor good READ good CONSTANT)
    Q_PROPERTY(QColor lean READ lean CONSTANT)
    Q_PROPERTY(QColor drift READ drift CONSTANT)
    Q_PROPERTY(QColor gradientA READ gradientA CONSTANT)
    Q_PROPERTY(QColor gradientB READ gradientB CONSTANT)

public:
    using QObject::QObject;
    // These getters spell out the enumerator in full, as this class has no Token alias or token()
    // helper; getter, property and enumerator names are kept in step by hand.
    QColor page() const { return DesignTokens::token(DesignTokens::Token::page); }
    QColor card() const { return DesignTokens::token(DesignTokens::Token::card); }
    QColor blush() const { return DesignTokens::token(DesignTokens::Token::blush); }
    QColor line() const { return DesignTokens::token(DesignTokens::Token::line); }
    QColor lineStrong() const { return DesignTokens::token(DesignTokens::Token::lineStrong); }
    QColor desk() const { return DesignTokens::token(DesignTokens::Token::desk); }
    QColor frame() const { return DesignTokens::token(DesignTokens::Token::frame); }
    QColor sidebar() const { return DesignTokens::token(DesignTokens::Token::sidebar); }
    QColor ink() const { return DesignTokens::token(DesignTokens::Token::ink); }
    QColor ink2() const { return DesignTokens::token(DesignTokens::Token::ink2); }
    QColor dim() const { return DesignTokens::token(DesignTokens::Token::dim); }
    QColor rose() const { return DesignTokens::token(DesignTokens::Token::rose); }
    QColor onRose() const { return DesignTokens::token(DesignTokens::Token::onRose); }
    QColor gold() const { return DesignTokens::token(DesignTokens::Token::gold); }
    QColor goldDeep() const { return DesignTokens::token(DesignTokens::Token::goldDeep); }
    QColor onGold() const { return DesignTokens::token(DesignTokens::Token::onGold); }
    QColor good() const { return DesignTokens::token(DesignTokens::Token::good); }
    QColor lean() const { return DesignTokens::token(DesignTokens::Token::lean); }
    QColor drift() const { return DesignTokens::token(DesignTokens::Token::drift); }
    QColor gradientA() const { return DesignTokens::token(DesignTokens::Token::gradientA); }
    QColor gradientB() const { return DesignTokens::token(DesignTokens::Token::gradientB); }
};

}  // namespace plimsy::PlimsyStyle
