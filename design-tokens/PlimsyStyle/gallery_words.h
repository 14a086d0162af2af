// The style gallery's page names, titles and text-role lines for QML (`Gallery`).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace plimsy::PlimsyStyle {

class GalleryWords : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Gallery)
    QML_SINGLETON
    /// The pages' raw texts in order ("tokens" … "feedback").
    Q_PROPERTY(QStringList pages READ pages CONSTANT)
    /// One { role, line } per text role, in order, such as { role: "answer", line: "answer 14" }.
    Q_PROPERTY(QVariantList roleLines READ roleLines CONSTANT)

public:
    using QObject::QObject;
    QStringList pages() const;
    QVariantList roleLines() const;
    // The title of a page's raw text, or "" when the text names no page (matched exactly).
    Q_INVOKABLE QString title(const QString& page) const;
};

}  // namespace plimsy::PlimsyStyle
