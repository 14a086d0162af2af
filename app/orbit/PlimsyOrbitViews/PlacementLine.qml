import QtQuick
import PlimsyStyle

// One placement line of a grid row: the Type's dot and word, the five ring stops and the pull.
// A ring stop places the line, the pull chip moves the pull on, × removes the line and a click
// elsewhere gives the line the placing keys' focus.
Item {
    id: line
    required property var page
    required property string rowId
    required property string personName
    /// One entry of the row's lines (layer, word, color, ring, pull, pullTone, pullCell, focused).
    required property var entry
    property bool showRemove: false
    property bool readOnly: false

    implicitWidth: 4 + 104 + 200 + 8 + 76 + 4
    implicitHeight: 28
    Accessible.role: Accessible.Grouping
    Accessible.name: personName + " \u00b7 " + entry.word

    MouseArea {
        anchors.fill: parent
        enabled: !line.readOnly
        onClicked: line.page.focusLine(line.rowId, line.entry.layer)
    }
    Rectangle {
        anchors.fill: parent
        radius: 10
        color: "transparent"
        border.width: 1.4
        border.color: line.entry.focused && !line.readOnly ? Color.line2 : "transparent"
    }
    Row {
        x: 4
        height: parent.height
        Row {
            width: 104
            height: parent.height
            spacing: 4
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 8; height: 8; radius: 4
                color: line.entry.color
            }
            OrbitText {
                anchors.verticalCenter: parent.verticalCenter
                style: "callout"
                weight: Font.Medium
                text: line.entry.word
            }
            OrbitText {
                anchors.verticalCenter: parent.verticalCenter
                visible: line.showRemove && !line.readOnly
                style: "callout"
                color: Color.dim
                text: "\u00d7"
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -4
                    onClicked: line.page.removeLine(line.rowId, line.entry.layer)
                }
            }
        }
        Repeater {
            model: ["Inner", "2nd", "3rd", "4th", "Outer"]
            Item {
                id: stop
                required property int index
                required property string modelData
                readonly property bool current: line.entry.ring === index
                width: 40
                height: 28
                Accessible.role: Accessible.Button
                Accessible.name: modelData
                Accessible.selected: current
                Rectangle {
                    anchors.centerIn: parent
                    width: 12; height: 12; radius: 6
                    color: stop.current ? line.entry.color : "transparent"
                    border.width: 1.4
                    border.color: stop.current ? line.entry.color : (line.entry.ring >= 0 ? Color.line2 : Color.line)
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !line.readOnly
                    onClicked: line.page.setRing(line.rowId, line.entry.layer, stop.index)
                }
            }
        }
        Item { width: 8; height: 1 }
        Item {
            width: 76
            height: parent.height
            OrbitText {
                anchors.verticalCenter: parent.verticalCenter
                visible: line.entry.pullCell !== "pull"
                style: "caption"
                color: Color.dim
                text: line.entry.pullCell === "noPull" ? "no pull" : "pick a ring"
            }
            Rectangle {
                id: chip
                anchors.verticalCenter: parent.verticalCenter
                visible: line.entry.pullCell === "pull"
                readonly property color tone: line.entry.pullTone === "lean" ? DesignTokens.lean
                                            : line.entry.pullTone === "drift" ? DesignTokens.drift : Color.muted
                width: pullWord.implicitWidth + 16
                height: pullWord.implicitHeight + 4
                radius: height / 2
                color: "transparent"
                border.width: 1.4
                border.color: tone
                OrbitText {
                    id: pullWord
                    anchors.centerIn: parent
                    style: "caption"
                    weight: Font.DemiBold
                    color: chip.tone
                    text: line.entry.pull
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !line.readOnly
                    onClicked: line.page.cyclePull(line.rowId, line.entry.layer)
                }
            }
        }
    }
}
