pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyOrbitViews

// One filter field's sheet: All, the field's check list (with a search for long lists) and
// Apply. Only Apply changes the page's filter; Escape closes without it.
Column {
    id: content
    required property FilterSheetModel sheet
    signal close()

    objectName: "mac.orbit.filterSheet." + sheet.field
    spacing: 8
    focus: true
    Keys.onReturnPressed: { content.sheet.apply(); content.close() }
    Keys.onEnterPressed: { content.sheet.apply(); content.close() }

    OrbitText {
        style: "caption"
        weight: Font.DemiBold
        color: Color.muted
        text: content.sheet.title
    }
    TextBox {
        objectName: "mac.orbit.filterSheet.search"
        visible: content.sheet.searches
        width: 260
        placeholderText: "Search"
        Accessible.name: placeholderText
        text: content.sheet.query
        onTextEdited: content.sheet.query = text
    }
    CheckRow {
        objectName: "mac.orbit.filterSheet.all"
        width: 260
        bold: true
        text: content.sheet.allTitle
        checked: content.sheet.allTicked
        onClicked: content.sheet.tickAll()
    }
    Rectangle { width: 260; height: 1; color: Color.line }
    ListView {
        id: list
        width: 260
        height: Math.min(170, 32 * Math.max(1, count))
        clip: true
        model: content.sheet.choices
        Controls.ScrollBar.vertical: Controls.ScrollBar {}
        delegate: CheckRow {
            required property var modelData
            objectName: "mac.orbit.filterSheet.row." + modelData.id
            width: 260
            height: 32
            text: modelData.label
            checked: modelData.ticked
            onClicked: content.sheet.toggle(modelData.id)
        }
        OrbitText {
            visible: list.count === 0
            style: "caption"
            color: Color.muted
            text: "None from your iPhone yet"
        }
    }
    OrbitText {
        visible: content.sheet.moreInSearch
        style: "caption"
        color: Color.muted
        text: "More: type in the search"
    }
    OrbitText {
        visible: content.sheet.footnote.length > 0
        width: 260
        style: "caption"
        color: Color.muted
        wraps: true
        text: content.sheet.footnote
    }
    Item {
        width: 260
        height: apply.height
        Rectangle {
            id: apply
            objectName: "mac.orbit.filterSheet.apply"
            anchors.right: parent.right
            width: applyWord.implicitWidth + 32
            height: applyWord.implicitHeight + 8
            radius: height / 2
            color: Color.primary
            Accessible.role: Accessible.Button
            Accessible.name: applyWord.text
            Accessible.onPressAction: { content.sheet.apply(); content.close() }
            OrbitText {
                id: applyWord
                anchors.centerIn: parent
                style: "callout"
                weight: Font.DemiBold
                color: Color.onPrimary
                text: "Apply"
            }
            MouseArea {
                anchors.fill: parent
                onClicked: { content.sheet.apply(); content.close() }
            }
        }
    }
}
