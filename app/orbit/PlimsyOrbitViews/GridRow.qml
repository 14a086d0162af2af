import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyOrbitViews

// One person of the People grid: tick, name and company, the placement lines with their
// controls, then the drawn optional columns, each cell in its slot of the column plan and
// hanging from the row's top.
Rectangle {
    id: row
    required property var page
    required property var columns
    required property int index
    required property string rowId
    required property string name
    required property string subtitle
    required property bool ticked
    required property bool focused
    required property var lines
    required property bool canAddType
    required property string picker
    required property bool kindAsk
    required property string kind
    required property var tags
    required property string city
    required property var crews
    required property string added
    required property string last
    required property string context
    required property string linkedIn

    /// What the page's Type picker points at for this row, and its kind question.
    readonly property Item pickerAnchor: lines.length === 0 ? placeButton : addType
    readonly property Item kindAnchor: typeCell
    readonly property bool hovering: hover.hovered
    /// The label cell of a field ("tags", "city", "crews"), for the page's label editor.
    function labelCell(field) {
        return field === "tags" ? tagsCell : field === "city" ? cityCell : crewsCell
    }

    objectName: "mac.orbit.row"
    implicitHeight: cells.implicitHeight + 8
    color: ticked || focused ? Color.surface2 : "transparent"
    Accessible.role: Accessible.Row
    Accessible.name: name

    HoverHandler { id: hover }

    OrbitColumnsLayout {
        id: cells
        x: 12
        y: 4
        width: row.width - 24
        height: implicitHeight
        columns: row.columns

        GridCheck {
            on: row.ticked
            label: row.name
            onToggled: row.page.toggleSelect(row.rowId)
        }
        Item {
            implicitHeight: 28
            implicitWidth: nameBlock.implicitWidth
            Column {
                id: nameBlock
                width: parent.width
                Row {
                    width: parent.width
                    spacing: 4
                    OrbitText {
                        width: Math.min(implicitWidth, parent.width - (inMark.visible ? inMark.width + 4 : 0))
                        weight: Font.DemiBold
                        text: row.name
                    }
                    GridInMark {
                        id: inMark
                        anchors.verticalCenter: parent.verticalCenter
                        visible: row.linkedIn !== ""
                        confirmed: row.linkedIn === "confirmed"
                        onClicked: row.page.openLinkedInProfile(row.rowId)
                    }
                }
                OrbitText {
                    width: parent.width
                    style: "caption"
                    color: Color.dim
                    text: row.subtitle
                }
            }
            MouseArea {
                // Under the name block, so its LinkedIn mark takes its own clicks.
                z: -1
                anchors.fill: nameBlock
                onClicked: row.page.openPerson = row.rowId
            }
        }
        Item {
            id: typeCell
            implicitHeight: row.lines.length === 0 ? 28 : lineStack.implicitHeight
            Row {
                visible: row.lines.length === 0
                height: 28
                spacing: 12
                Rectangle {
                    id: placeButton
                    objectName: "mac.orbit.row.place"
                    anchors.verticalCenter: parent.verticalCenter
                    width: placeWord.implicitWidth + 24
                    height: placeWord.implicitHeight + 8
                    radius: height / 2
                    color: Color.primary
                    border.width: row.focused ? 1.4 : 0
                    border.color: Color.text
                    Accessible.role: Accessible.Button
                    Accessible.name: placeWord.text
                    OrbitText {
                        id: placeWord
                        anchors.centerIn: parent
                        style: "callout"
                        weight: Font.DemiBold
                        color: Color.onPrimary
                        text: "Place"
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: row.page.tapPlace(row.rowId)
                    }
                }
                OrbitText {
                    anchors.verticalCenter: parent.verticalCenter
                    style: "caption"
                    color: Color.dim
                    text: "unplaced \u00b7 pick a Type, then how close"
                }
            }
            Column {
                id: lineStack
                visible: row.lines.length > 0
                Repeater {
                    model: row.lines
                    PlacementLine {
                        required property var modelData
                        page: row.page
                        rowId: row.rowId
                        personName: row.name
                        entry: modelData
                        showRemove: row.hovering || row.focused
                    }
                }
            }
            OrbitText {
                id: addType
                objectName: "mac.orbit.row.addType"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: 48
                height: 28
                verticalAlignment: Text.AlignVCenter
                visible: row.lines.length > 0 && row.canAddType
                         && (row.hovering || row.focused || row.picker === "add")
                style: "caption"
                weight: Font.DemiBold
                color: Color.muted
                text: "+ Type"
                MouseArea {
                    anchors.fill: parent
                    onClicked: row.page.tapAddType(row.rowId)
                }
            }
        }
        OrbitText {
            visible: row.columns.indexOf("kind") >= 0
            height: 28
            verticalAlignment: Text.AlignVCenter
            style: "callout"
            color: row.kind === "\u2014" ? Color.dim : Color.muted
            text: row.kind
        }
        LabelCell {
            id: tagsCell
            visible: row.columns.indexOf("tags") >= 0
            page: row.page; rowId: row.rowId; field: "tags"; values: row.tags
        }
        LabelCell {
            id: cityCell
            visible: row.columns.indexOf("city") >= 0
            page: row.page; rowId: row.rowId; field: "city"; values: row.city ? [row.city] : []
        }
        LabelCell {
            id: crewsCell
            visible: row.columns.indexOf("crews") >= 0
            page: row.page; rowId: row.rowId; field: "crews"; values: row.crews
        }
        OrbitText {
            objectName: "mac.orbit.added"
            visible: row.columns.indexOf("added") >= 0
            height: 28
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignRight
            style: "callout"
            color: Color.muted
            text: row.added
        }
        OrbitText {
            visible: row.columns.indexOf("last") >= 0
            height: 28
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignRight
            style: "callout"
            color: Color.muted
            text: row.last
        }
        OrbitText {
            objectName: "mac.orbit.row.context"
            visible: row.columns.indexOf("context") >= 0
            height: 28
            verticalAlignment: Text.AlignVCenter
            style: "callout"
            color: row.context ? Color.muted : Color.dim
            text: row.context || "\u2014"
            Controls.ToolTip.visible: contextHover.hovered && row.context.length > 0
            Controls.ToolTip.text: row.context
            HoverHandler { id: contextHover }
        }
    }
}
