/*
 * Bridges the walk-through model to QML. Walkthroughs::chrome parses the kind text and wraps the
 * resulting model in a value type, whose getters convert its results to Qt types. The emphasised
 * method is independent of that value and builds rich text from spans.
 */
#include "design-tokens/PlimsyStyle/walkthrough_values.h"

#include <QDebug>

#include "design-tokens/PlimsyStyle/token_colors.h"

namespace plimsy::PlimsyStyle {

// An unknown kind given to Walkthroughs::chrome reads back as "optIn", because only the parsed
// value is kept.
QString WalkthroughChromeValue::kind() const {
    return chrome_.kind() == WalkthroughKind::setup ? QStringLiteral("setup") : QStringLiteral("optIn");
}

QList<bool> WalkthroughChromeValue::bars() const {
    QList<bool> filled;
    for (bool bar : chrome_.bars()) filled.append(bar);
    return filled;
}

QString WalkthroughChromeValue::close() const {
    const std::string_view raw = rawValue(chrome_.close());
    return QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
}

WalkthroughChromeValue Walkthroughs::chrome(const QString& name, int step, int count, int first,
                                            const QString& kind, bool skippable) const {
    if (kind != QLatin1String("optIn") && kind != QLatin1String("setup"))
        qWarning() << "unknown walk-through kind" << kind;
    const WalkthroughKind parsed =
        kind == QLatin1String("setup") ? WalkthroughKind::setup : WalkthroughKind::optIn;
    return WalkthroughChromeValue(
        WalkthroughChrome(name.toStdString(), step, count, first, parsed, skippable));
}

QString Walkthroughs::emphasised(const QString& text, const QStringList& words) const {
    std::vector<std::string> wanted;
    for (const QString& word : words) wanted.push_back(word.toStdString());
    const QString muted = Color::token(Color::Token::muted).name();
    const QString strong = Color::token(Color::Token::text).name();
    QString styled;
    for (const EmphasisSpan& span : emphasisSpans(text.toStdString(), wanted)) {
        // Escaping comes after the split, so words are matched against the caller's own text and
        // not against the entities that escaping adds.
        const QString escaped = QString::fromStdString(span.text).toHtmlEscaped();
        // The two-argument arg fills both places in one pass, so a "%1" inside the caller's text
        // stays as written.
        styled += span.strong ? QStringLiteral("<font color=\"%1\"><b>%2</b></font>").arg(strong, escaped)
                              : QStringLiteral("<font color=\"%1\">%2</font>").arg(muted, escaped);
    }
    return styled;
}

}  // namespace plimsy::PlimsyStyle
