#include "app/orbit/grid/hidden_page.h"

#include <QQuickWindow>

namespace plimsy {

HiddenPage::HiddenPage(QObject* parent) : QObject(parent) {}

void HiddenPage::letGo(QQuickItem* page) const {
    if (!page) return;
    // A popover is a child object of the item it was made in, wherever the overlay draws it.
    for (QObject* object : page->findChildren<QObject*>()) {
        if (object->inherits("QQuickPopup") && object->property("visible").toBool())
            QMetaObject::invokeMethod(object, "close");
    }
    QQuickWindow* window = page->window();
    if (!window) return;
    QQuickItem* keys = window->activeFocusItem();
    if (keys && (keys == page || page->isAncestorOf(keys))) window->contentItem()->forceActiveFocus();
}

}  // namespace plimsy
