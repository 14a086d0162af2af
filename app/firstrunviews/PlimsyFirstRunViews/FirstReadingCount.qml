import QtQuick
import PlimsyStyle
import PlimsyDailyViews

// One count of the reading sheet: its label, and the count or "counting…" at the trailing edge.
Item {
    id: row
    property string label
    /// The grouped count, or empty while it is still counted.
    property string count
    property string counting
    /// The value's identifier: "mac.first.reading." and the row's key.
    property string valueId

    implicitHeight: Math.max(labelText.implicitHeight, value.implicitHeight)

    DailyText {
        id: labelText
        anchors.verticalCenter: parent.verticalCenter
        color: Color.muted
        text: row.label
    }
    DailyText {
        id: value
        objectName: row.valueId
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        weight: row.count.length > 0 ? Font.DemiBold : Font.Normal
        color: row.count.length > 0 ? Color.text : Color.muted
        text: row.count.length > 0 ? row.count : row.counting
        Accessible.role: Accessible.StaticText
        Accessible.name: row.label + " " + text
    }
}
