// The sidebar's pages as the window tests walk them: every row in its order, and an item each
// page shows once it is built (the LinkedIn page as its table, once an export is imported).
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "signals/navigation/mac_sidebar.h"

namespace plimsy::testing::sidebar_pages {

inline QStringList sidebarRows() {
    QStringList rows;
    for (const auto& group : MacSidebar::listGroups())
        for (const auto item : group) rows << QString::fromLatin1(MacSidebar::rawValue(item).data());
    rows << "me";
    return rows;
}

inline QString pageShownBy(const QString& row) {
    static const QHash<QString, QString> shownBy{{"home", "mac.home"},
                                                 {"people", "mac.orbit.grid"},
                                                 {"orbit", "mac.orbit.map"},
                                                 {"plans", "mac.plans"},
                                                 {"linkedIn", "mac.linkedin.grid"},
                                                 {"guide", "mac.guide"},
                                                 {"me", "mac.me"},
                                                 {"setup", "mac.setup"},
                                                 {"compose", "mac.compose"},
                                                 {"crews", "mac.crews"},
                                                 {"reconnect", "mac.reconnect"}};
    return shownBy.value(row, "mac.page." + row);
}

}  // namespace plimsy::testing::sidebar_pages
