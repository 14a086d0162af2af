import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle

// The page's one Type picker and one business-kind question, shown while the placing state has
// them open and pointing at the row they belong to. Dismissing either writes the placing state.
Item {
    id: popovers
    required property var page
    /// The People grid, when it shows.
    property var grid: null

    // Counts the grid's bringing the focused row into view: the list builds only the rows on
    // screen, so a popover that opens with its row out of view finds the row's item only then.
    property int rowsShown: 0
    Connections {
        target: popovers.grid
        ignoreUnknownSignals: true
        function onFocusedRowShown() { ++popovers.rowsShown }
    }

    function anchorOf(id, kind) {
        if (!grid || id.length === 0) return null
        const entry = grid.rowItem(id)
        return entry ? (kind ? entry.kindAnchor : entry.pickerAnchor) : null
    }

    Controls.Popup {
        id: picker
        objectName: "mac.orbit.typePicker"
        readonly property Item target: (popovers.rowsShown, popovers.anchorOf(popovers.page.pickerRow, false))
        parent: target ? target : popovers
        y: parent.height + 4
        width: 324
        padding: 16
        modal: false
        closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside
        visible: popovers.page.pickerRow.length > 0 && target !== null
        onClosed: if (popovers.page.pickerRow.length > 0) popovers.page.closePicker()
        background: Rectangle { color: Color.sheet; radius: 12; border.color: Color.line; border.width: 1 }
        contentItem: Column {
            spacing: 8
            OrbitText {
                width: parent.width
                style: "headline"
                wraps: true
                text: popovers.page.pickerTitle
            }
            Repeater {
                model: popovers.page.pickerTypes
                Rectangle {
                    id: typeRow
                    required property string modelData
                    objectName: "mac.orbit.typePicker." + modelData
                    width: parent.width
                    height: 32
                    radius: 8
                    color: hover.hovered ? Color.surface2 : "transparent"
                    Accessible.role: Accessible.Button
                    Accessible.name: word.text
                    HoverHandler { id: hover }
                    Row {
                        x: 8
                        spacing: 8
                        anchors.verticalCenter: parent.verticalCenter
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 10; height: 10; radius: 5
                            color: popovers.page.typeColor(typeRow.modelData)
                        }
                        OrbitText {
                            id: word
                            style: "callout"
                            weight: Font.DemiBold
                            text: popovers.page.typeWord(typeRow.modelData)
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: popovers.page.pickType(typeRow.modelData)
                    }
                    FocusStop { onActivated: popovers.page.pickType(typeRow.modelData) }
                }
            }
            OrbitText {
                width: parent.width
                style: "caption"
                color: Color.muted
                wraps: true
                text: "Then pick how close \u2014 the ring stops appear on the row."
            }
        }
    }

    Controls.Popup {
        id: kindAsk
        objectName: "mac.orbit.kindPopover"
        readonly property Item target: (popovers.rowsShown, popovers.anchorOf(popovers.page.kindAskRow, true))
        parent: target ? target : popovers
        y: parent.height + 4
        width: 324
        padding: 16
        modal: false
        closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside
        visible: popovers.page.kindAskRow.length > 0 && target !== null
        onClosed: if (popovers.page.kindAskRow.length > 0) popovers.page.closeKindAsk()
        background: Rectangle { color: Color.sheet; radius: 12; border.color: Color.line; border.width: 1 }
        contentItem: Column {
            spacing: 8
            OrbitText { style: "headline"; text: "Business relationship type" }
            Flow {
                width: parent.width
                spacing: 6
                Repeater {
                    model: popovers.page.businessKinds
                    Pill {
                        required property var modelData
                        objectName: "mac.orbit.kind." + modelData.kind
                        text: modelData.word
                        on: popovers.page.kindAskKind === modelData.kind
                        onClicked: popovers.page.setKind(popovers.page.kindAskRow, modelData.kind)
                    }
                }
            }
            Row {
                spacing: 8
                QuietButton {
                    objectName: "mac.orbit.kind.skip"
                    text: "Skip"
                    onClicked: popovers.page.skipKind()
                }
            }
        }
    }
}
