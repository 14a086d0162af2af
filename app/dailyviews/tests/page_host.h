// One daily page over its model in the shared offscreen host, at a text scale.
#pragma once

#include "tools/testsupport/quick_host.h"

namespace plimsy::testing {

class DailyPageHost : public QuickHost {
public:
    // `page` names the module's page type; `extra` adds QML inside it (the LinkedIn page's faces);
    // `module` is the QML module that holds the page.
    DailyPageHost(QObject* model, const QString& page, double scale = 1.0, const QString& extra = {},
                  const QString& module = QStringLiteral("PlimsyDailyViews"))
        : QuickHost(
              {.modules = {module},
               .body = QStringLiteral("  %1 { anchors.fill: parent; page: host.model\n%2 }").arg(page, extra),
               .properties = {{QStringLiteral("model"), QVariant::fromValue(model)}},
               .size = {860, 1000},
               .scale = scale}) {}
};

}  // namespace plimsy::testing
