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
        // The choices, read once for each change of them. A tick keeps their number and so the
        // rows, with the keys on the row ticked; a search that changes the number makes them anew.
        readonly property var choices: content.sheet.choices
        width: 260
        height: Math.min(170, 32 * Math.max(1, count))
        clip: true
        model: list.choices.length
        Controls.ScrollBar.vertical: Controls.ScrollBar {}
        delegate: CheckRow {
            required property int index
            readonly property var choice: list.choices[index]
            readonly property string focusSubject: choice ? choice.id : ""
            objectName: "mac.orbit.filterSheet.row." + focusSubject
            width: 260
            height: 32
            text: choice ? choice.label : ""
            checked: choice ? choice.ticked : false
            onClicked: content.sheet.toggle(choice.id)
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
            // The sheet's last stop: the check rows take Return for their ticks.
            FocusStop { onActivated: { content.sheet.apply(); content.close() } }
        }
    }
}
