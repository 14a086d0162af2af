// The People grid's list of rows: a ListView that lets go of the rows a scroll leaves before it
// builds the rows the scroll uncovers. Qt's ListView fills first and lets go after, so a step of
// most of a screen held both screens of rows at once and kept the spare ones pooled; here the rows
// it lets go are the ones it reuses for the rows it uncovers, and the list never holds more rows
// than fill the view.
//
// Built on Qt Quick's ListView class itself (a private class, bound to the Qt version the build
// finds) so that every other behaviour, its QML interface included, stays the ListView's own.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtQuick/private/qquicklistview_p.h>

namespace plimsy {

class GridRowsView : public QQuickListView {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit GridRowsView(QQuickItem* parent = nullptr);

protected:
    void viewportMoved(Qt::Orientations orientations) override;
};

}  // namespace plimsy
