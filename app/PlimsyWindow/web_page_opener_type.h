// The application's opener of web pages as the window's QML module declares it: the window's
// notice reads its words, so qmllint and the compiler know its members.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/handoff/web_page_opener.h"

namespace plimsy {

struct WebPageOpenerType {
    Q_GADGET
    QML_FOREIGN(plimsy::WebPageOpener)
    QML_NAMED_ELEMENT(WebPageOpener)
    QML_UNCREATABLE("made by the application")
};

}  // namespace plimsy
