import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyOrbitViews

// The page's one Type picker and one business-kind question, shown while the placing state has
// them open and pointing at the row they belong to. Dismissing either writes the placing state.
Item {
    id: popovers
    required property MacOrbitModel page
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

    // A popover closed while still open in the placing state (Escape, a press outside, its row
    // gone from view) closes it there too: after the close, not inside it, for the close may come
    // from a binding of the popover that reads the placing state; and only while that row's is
    // still the one open, not one opened meanwhile.
    function closeLater(row, rowOpenNow, close) {
        if (row.length === 0) return
        Qt.callLater(() => { if (rowOpenNow() === row) close() })
    }

    // Made the first time it opens and kept: a page that is only looked at makes no picker.
    // Each is marked made when first asked for, so that no Loader reads back what it set.
    property bool pickerMade: false
    readonly property bool pickerAsked: page.picker.pickerRow.length > 0
    onPickerAskedChanged: if (pickerAsked) pickerMade = true
    property bool kindAskMade: false
    readonly property bool kindAsked: page.picker.kindAskRow.length > 0
    onKindAskedChanged: if (kindAsked) kindAskMade = true
    Component.onCompleted: {
        if (pickerAsked) pickerMade = true
        if (kindAsked) kindAskMade = true
    }
    Loader {
        active: popovers.pickerMade
        sourceComponent: Item {
            Controls.Popup {
                id: picker
                objectName: "mac.orbit.typePicker"
                readonly property Item target: Recompute.on(popovers.rowsShown, popovers.anchorOf(popovers.page.picker.pickerRow, false))
                parent: target ? target : popovers
                y: parent.height + 4
                width: 324
                padding: 16
                modal: false
                closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside
                visible: popovers.page.picker.pickerRow.length > 0 && target !== null
                onClosed: popovers.closeLater(popovers.page.picker.pickerRow, () => popovers.page.picker.pickerRow, popovers.page.picker.closePicker)
                background: Rectangle { color: Color.sheet; radius: 12; border.color: Color.line; border.width: 1 }
                // The texts take the popover's room, not the column's: the column's width follows
                // what it holds.
                contentItem: Column {
                    spacing: 8
                    OrbitText {
                        width: picker.availableWidth
                        style: "callout"
                        weight: Font.DemiBold
                        wraps: true
                        text: popovers.page.picker.pickerTitle
                    }
                    FlowChips {
                        page: popovers.page
                        options: popovers.page.picker.pickerTypes
                        onPick: layer => popovers.page.picker.pickType(layer)
                    }
                    OrbitText {
                        width: picker.availableWidth
                        style: "caption"
                        color: Color.dim
                        wraps: true
                        text: "Then pick how close \u2014 the ring stops appear on the row."
                    }
                }
            }
        }
    }

    // Made the first time it opens and kept, as the picker.
    Loader {
        active: popovers.kindAskMade
        sourceComponent: Item {
            Controls.Popup {
                id: kindAsk
                objectName: "mac.orbit.kindPopover"
                readonly property Item target: Recompute.on(popovers.rowsShown, popovers.anchorOf(popovers.page.picker.kindAskRow, true))
                parent: target ? target : popovers
                y: parent.height + 4
                width: 324
                padding: 16
                modal: false
                closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside
                visible: popovers.page.picker.kindAskRow.length > 0 && target !== null
                onClosed: popovers.closeLater(popovers.page.picker.kindAskRow, () => popovers.page.picker.kindAskRow, popovers.page.picker.closeKindAsk)
                background: Rectangle { color: Color.sheet; radius: 12; border.color: Color.line; border.width: 1 }
                // The person's Business line as the placing state has it now.
                readonly property orbitBusinessLine line: Recompute.on(popovers.page.placingRevision, popovers.page.businessLine(popovers.page.picker.kindAskRow))
                readonly property bool placed: line.exists && line.ring >= 0
                // Return presses Save.
                Shortcut {
                    sequences: ["Return", "Enter"]
                    enabled: kindAsk.visible
                    onActivated: popovers.page.picker.closeKindAsk()
                }
                contentItem: Column {
                    spacing: 8
                    Row {
                        spacing: 4
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 8
                            height: 8
                            radius: 4
                            color: popovers.page.typeColor("business")
                        }
                        OrbitText { style: "callout"; weight: Font.DemiBold; text: "Business" }
                    }
                    OrbitText { style: "caption"; weight: Font.DemiBold; color: Color.muted; text: "Ring (or tap to place)" }
                    Row {
                        id: stops
                        width: parent.width
                        spacing: 4
                        Repeater {
                            model: RingWords.names
                            Rectangle {
                                id: stop
                                required property string modelData
                                required property int index
                                readonly property bool on: kindAsk.placed && kindAsk.line.ring === index
                                objectName: "mac.orbit.kind.ring." + index
                                width: (stops.width - 4 * 4) / 5
                                height: stopWords.implicitHeight + 8
                                radius: 8
                                color: on ? Color.primary : Color.surface2
                                border.width: 1
                                border.color: Color.line2
                                Accessible.role: Accessible.RadioButton
                                Accessible.name: modelData
                                Accessible.checked: on
                                Accessible.onPressAction: popovers.page.setRing(popovers.page.picker.kindAskRow, "business", index)
                                OrbitText {
                                    id: stopWords
                                    anchors.centerIn: parent
                                    width: parent.width - 4
                                    horizontalAlignment: Text.AlignHCenter
                                    style: "callout"
                                    weight: Font.Medium
                                    color: stop.on ? Color.onPrimary : Color.text
                                    text: stop.modelData
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: popovers.page.setRing(popovers.page.picker.kindAskRow, "business", stop.index)
                                }
                                FocusStop { onActivated: popovers.page.setRing(popovers.page.picker.kindAskRow, "business", stop.index) }
                            }
                        }
                    }
                    OrbitText { style: "caption"; weight: Font.DemiBold; color: Color.muted; text: "Business relationship type" }
                    BusinessKindGrid {
                        width: parent.width
                        page: popovers.page
                        identifier: "mac.orbit.kind"
                        picked: !kindAsk.line.exists ? "" : kindAsk.placed ? kindAsk.line.kind : popovers.page.picker.kindAskKind
                        onPick: kind => popovers.page.picker.setKind(popovers.page.picker.kindAskRow, kind)
                    }
                    Item {
                        width: parent.width
                        height: Math.max(skip.implicitHeight, save.implicitHeight)
                        OrbitText {
                            id: skip
                            objectName: "mac.orbit.kind.skip"
                            anchors.verticalCenter: parent.verticalCenter
                            topPadding: 4
                            bottomPadding: 4
                            style: "callout"
                            weight: Font.Medium
                            color: Color.muted
                            text: "Skip"
                            Accessible.role: Accessible.Button
                            Accessible.name: text
                            Accessible.onPressAction: popovers.page.picker.skipKind()
                            MouseArea {
                                anchors.fill: parent
                                onClicked: popovers.page.picker.skipKind()
                            }
                            FocusStop { onActivated: popovers.page.picker.skipKind() }
                        }
                        QuietButton {
                            id: save
                            objectName: "mac.orbit.kind.save"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            pink: true
                            text: "Save"
                            onClicked: popovers.page.picker.closeKindAsk()
                        }
                    }
                }
            }
        }
    }
}
