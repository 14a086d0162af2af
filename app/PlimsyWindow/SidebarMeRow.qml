import QtQuick
import PlimsyStyle
import PlimsyWindow

// The user's own row at the foot of the sidebar: the Me symbol and title on a rounded fill while
// the Me page shows; a click shows the Me page (nothing changes when it already shows).
Rectangle {
    id: row
    required property WindowContext context

    readonly property bool selected: context.selection === "me"
    /// Whether the sidebar's keys are on this row (it draws the focus ring).
    property bool keyCursor: false

    objectName: "mac.sidebar.me"
    implicitHeight: Math.max(icon.height, label.implicitHeight) + 8
    radius: 8
    color: selected ? Color.surface2 : "transparent"

    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.selected: selected
    Accessible.onPressAction: row.context.selectItem("me")

    TapHandler { onTapped: row.context.selectItem("me") }
    FocusRing { shown: row.keyCursor; controlRadius: row.radius }

    Symbol {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        name: row.context.meItem.symbol
        size: Math.round(16 * Plimsy.textScale)
        color: row.selected ? Color.primary : Color.muted
    }

    MacText {
        id: label
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        textStyle: "body"
        weight: Font.DemiBold
        text: row.context.meItem.title
        color: Color.text
        elide: Text.ElideRight
    }
}
