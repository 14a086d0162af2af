/*
 * Turns the C++ lists of gallery pages and text roles into Qt strings and lists that QML can use
 * as models. The lists are built afresh on each call, in the order the C++ side gives them.
 */
#include "design-tokens/PlimsyStyle/gallery_words.h"

#include <QVariantMap>

#include "design-tokens/gallery_pages.h"
#include "design-tokens/type_scale.h"

namespace plimsy::PlimsyStyle {

namespace {
// The size is passed along because a string_view need not end in a null character.
QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

QStringList GalleryWords::pages() const {
    QStringList names;
    for (GalleryPage page : allGalleryPages()) names.append(fromView(rawValue(page)));
    return names;
}

QVariantList GalleryWords::roleLines() const {
    QVariantList lines;
    for (TextStyle style : allTextStyles()) {
        // Name and sample line both come from this one role, so they cannot disagree.
        const TextRole& r = role(style);
        lines.append(QVariantMap{
            {QStringLiteral("role"), fromView(r.rawValue)},
            {QStringLiteral("line"), QString::fromStdString(roleSampleLine(r.rawValue, r.size))}});
    }
    return lines;
}

// The namespace is needed in the call below, as a bare title would name this method.
QString GalleryWords::title(const QString& page) const {
    const auto found = galleryPageFromRaw(page.toStdString());
    return found ? fromView(PlimsyStyle::title(*found)) : QString();
}

}  // namespace plimsy::PlimsyStyle
