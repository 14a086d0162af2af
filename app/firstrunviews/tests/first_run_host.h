// A piece of the first-run views in the shared offscreen host: `body` is QML placed over the
// window's background in a host item whose `model` is the object handed in and whose `extra`
// holds any further values, at a text scale.
#pragma once

#include "tools/testsupport/quick_host.h"

namespace plimsy::testing {

class FirstRunHost : public QuickHost {
public:
    FirstRunHost(QObject* model, const QString& body, QSize size = {860, 700}, double scale = 1.0,
                 const QVariantMap& extra = {})
        : QuickHost({.modules = {QStringLiteral("PlimsyFirstRunViews"), QStringLiteral("PlimsyWindow")},
                     .body = QStringLiteral("  Rectangle { anchors.fill: parent; color: Color.bg }\n") + body,
                     .properties = {{QStringLiteral("model"), QVariant::fromValue(model)},
                                    {QStringLiteral("extra"), QVariant(extra)}},
                     .size = size,
                     .scale = scale}) {}

    void clickItem(QQuickItem* target, const QString& id = {}) { QuickHost::clickItem(target, {}, id); }
};

}  // namespace plimsy::testing
