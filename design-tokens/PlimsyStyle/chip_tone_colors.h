// The chip tones for QML (`ChipTone`): tones are named by their raw text ("bordered", "picked",
// "dashed"...); "tinted" takes its colour from the `tint` argument.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

namespace plimsy::PlimsyStyle {

class ChipToneColors : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ChipTone)
    QML_SINGLETON

public:
    using QObject::QObject;
    // An unknown tone is reported and drawn as "bordered".
    Q_INVOKABLE QColor foreground(const QString& tone, const QColor& tint = QColor()) const;
    Q_INVOKABLE QColor fill(const QString& tone) const;
    Q_INVOKABLE QColor outline(const QString& tone, const QColor& tint = QColor()) const;
    Q_INVOKABLE bool dashed(const QString& tone) const;
};

}  // namespace plimsy::PlimsyStyle
