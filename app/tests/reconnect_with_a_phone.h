#pragma once

#include "app/reconnect/mac_reconnect_model.h"
#include "app/reconnectviews/reconnect_page_view.h"
#include "app/tests/window_fixture.h"
#include "tools/testsupport/qt_wait.h"

namespace plimsy::testing {

// Selects someone on the Reconnect page who has a phone; false when nobody has.
inline bool reconnectOnSomeoneWithAPhone(WindowFixture& w) {
    MacReconnectModel* reconnect = w.model->reconnect();
    if (!waitUntil([&] { return reconnect->page() && !reconnect->page()->list.rows().empty(); }))
        return false;
    for (const ReconnectRow& row : reconnect->page()->list.rows()) {
        reconnect->setSelected(row.subject);
        if (w.context()->reconnectObject()->hasPhone()) return true;
    }
    return false;
}

}  // namespace plimsy::testing
