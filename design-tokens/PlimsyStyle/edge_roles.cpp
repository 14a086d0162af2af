/*
 * Chooses edge-role colours by parsing the raw text to an internal Role and switching on it. In
 * each switch likely and best have cases of their own, while no and skip share the default.
 * Nothing is stored, so the text is parsed again on each call.
 */
#include "design-tokens/PlimsyStyle/edge_roles.h"

#include <QDebug>

#include "design-tokens/PlimsyStyle/token_colors.h"

namespace plimsy::PlimsyStyle {

namespace {

using Color::Token;

enum class Role { no, likely, skip, best };

Role roleNamed(const QString& raw) {
    if (raw == QLatin1String("likely")) return Role::likely;
    if (raw == QLatin1String("skip")) return Role::skip;
    if (raw == QLatin1String("best")) return Role::best;
    // A plain "no" passes silently; other leftover text, the empty string included, is reported
    // and then treated as no.
    if (raw != QLatin1String("no")) qWarning() << "unknown edge role" << raw;
    return Role::no;
}

const QColor& of(Token token) {
    return Color::token(token);
}

}  // namespace

QStringList EdgeRoles::allCases() const {
    return {QStringLiteral("no"), QStringLiteral("likely"), QStringLiteral("skip"), QStringLiteral("best")};
}

QColor EdgeRoles::tint(const QString& raw) const {
    switch (roleNamed(raw)) {
        case Role::likely:
            return of(Token::primary);
        case Role::best:
            return of(Token::gold);
        default:
            return of(Token::text);
    }
}

QColor EdgeRoles::litFill(const QString& raw) const {
    switch (roleNamed(raw)) {
        case Role::likely:
            return of(Token::primary);
        case Role::best:
            return of(Token::gold);
        default:
            return of(Token::raise);
    }
}

QColor EdgeRoles::litInk(const QString& raw) const {
    switch (roleNamed(raw)) {
        case Role::likely:
        case Role::best:
            return of(Token::onPrimary);
        default:
            return of(Token::text);
    }
}

QColor EdgeRoles::stroke(const QString& raw) const {
    switch (roleNamed(raw)) {
        case Role::likely:
            return of(Token::primary);
        case Role::best:
            return of(Token::gold);
        default:
            return of(Token::line2);
    }
}

QColor EdgeRoles::drawnStroke(const QString& raw, bool lit) const {
    const Role role = roleNamed(raw);
    // Raise is the token litFill gives these two roles, so no border stands out. Unlit, "skip"
    // goes on to stroke() and gets line2; "best" is gold either way.
    if (lit && (role == Role::no || role == Role::skip)) return of(Token::raise);
    return stroke(raw);
}

}  // namespace plimsy::PlimsyStyle
