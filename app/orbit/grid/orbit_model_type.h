// The orbit page model, its pieces and its columns as the orbit pages' QML module declares them: the
// application makes them, and the pages' views and items are handed them, so qmllint and the
// compiler know their members.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/orbit/orbit_business_line.h"
#include "app/orbit/orbit_columns.h"
#include "app/orbit/orbit_page_model.h"

namespace plimsy {

struct MacOrbitModelType {
    Q_GADGET
    QML_FOREIGN(plimsy::MacOrbitModel)
    QML_NAMED_ELEMENT(MacOrbitModel)
    QML_UNCREATABLE("made by the application")
};

struct OrbitBusinessLineType {
    Q_GADGET
    QML_FOREIGN(plimsy::OrbitBusinessLine)
    QML_VALUE_TYPE(orbitBusinessLine)
};

struct OrbitColumnsType {
    Q_GADGET
    QML_FOREIGN(plimsy::OrbitColumns)
    QML_NAMED_ELEMENT(OrbitColumns)
    QML_UNCREATABLE("made by the orbit page model")
};

struct OrbitLabelEditorType {
    Q_GADGET
    QML_FOREIGN(plimsy::OrbitLabelEditor)
    QML_NAMED_ELEMENT(OrbitLabelEditor)
    QML_UNCREATABLE("made by the orbit page model")
};

struct OrbitTypePickerType {
    Q_GADGET
    QML_FOREIGN(plimsy::OrbitTypePicker)
    QML_NAMED_ELEMENT(OrbitTypePicker)
    QML_UNCREATABLE("made by the orbit page model")
};

struct OrbitDockType {
    Q_GADGET
    QML_FOREIGN(plimsy::OrbitDock)
    QML_NAMED_ELEMENT(OrbitDock)
    QML_UNCREATABLE("made by the orbit page model")
};

struct OrbitToolbarChoicesType {
    Q_GADGET
    QML_FOREIGN(plimsy::OrbitToolbarChoices)
    QML_NAMED_ELEMENT(OrbitToolbarChoices)
    QML_UNCREATABLE("made by the orbit page model")
};

struct OrbitMapRowsType {
    Q_GADGET
    QML_FOREIGN(plimsy::OrbitMapRows)
    QML_NAMED_ELEMENT(OrbitMapRows)
    QML_UNCREATABLE("made by the orbit page model")
};

struct OrbitCountLinesType {
    Q_GADGET
    QML_FOREIGN(plimsy::OrbitCountLines)
    QML_NAMED_ELEMENT(OrbitCountLines)
    QML_UNCREATABLE("made by the orbit page model")
};

struct OrbitNoticeType {
    Q_GADGET
    QML_FOREIGN(plimsy::OrbitNotice)
    QML_NAMED_ELEMENT(OrbitNotice)
    QML_UNCREATABLE("made by the orbit page model")
};

}  // namespace plimsy
