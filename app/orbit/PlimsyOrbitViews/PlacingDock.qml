import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyOrbitViews

// The bar over the page while people are ticked: pick a Type, then a ring, and every ticked
// person is placed there; Tag and City edit them all, Compose hands them to the Composer, Clear
// unticks them. The ticks and the Type chosen live in the page's placing state.
Rectangle {
    id: dock
    required property MacOrbitModel page
    /// The window's Composer hand-off of the ticked people; none: no Compose button.
    property OrbitComposeHandoff composeFromOrbit: null
    /// The bulk tag and city popovers, each made fresh when it opens (the city one sets
    /// `cityOpen` false when it is done).
    property Component tagPopover: null
    property Component cityPopover: null
    property bool tagOpen: false
    property bool cityOpen: false

    readonly property bool ringStep: page.dock.dockType.length > 0
    /// The widest the dock may be: the page it floats over. Past it the dock's parts wrap onto
    /// further lines, so that every one of them stays on the page.
    property real maxWidth: Infinity
    // The parts side by side on one line, and the tallest of them: each part takes that height
    // and centres what it holds, on every line.
    readonly property real lineWidth: {
        let sum = 0
        let parts = 0
        for (let i = 0; i < content.children.length; ++i) {
            const part = content.children[i]
            if (!part.visible) continue
            sum += part.implicitWidth > 0 ? part.implicitWidth : part.width
            parts += 1
        }
        return sum + Math.max(0, parts - 1) * content.spacing
    }
    readonly property real partHeight: {
        let most = 0
        for (let i = 0; i < content.children.length; ++i) most = Math.max(most, content.children[i].implicitHeight)
        return most
    }

    objectName: "mac.orbit.dock"
    implicitWidth: Math.min(lineWidth + 32, maxWidth)
    implicitHeight: content.height + 16
    radius: 12
    color: Color.raise
    border.width: 1
    border.color: Color.line2
    Accessible.role: Accessible.ToolBar
    Accessible.name: page.dock.dockLine

    Flow {
        id: content
        x: 16
        y: 8
        width: dock.width - 32
        spacing: 12

        OrbitText {
            objectName: "mac.orbit.dock.line"
            height: dock.partHeight
            verticalAlignment: Text.AlignVCenter
            style: "callout"
            weight: Font.DemiBold
            text: dock.page.dock.dockLine
        }
        // The Type step: six chips; the ring step: the chosen Type, on. On one line while the
        // dock has the room, else wrapped onto further lines within it.
        Item {
            implicitWidth: {
                let sum = 0
                for (let i = 0; i < chips.count; ++i) {
                    const chip = chips.itemAt(i)
                    if (chip) sum += chip.implicitWidth
                }
                // Never 0, which the dock's line would read as "no width of its own".
                return Math.max(1, sum + Math.max(0, chips.count - 1) * chipFlow.spacing)
            }
            // One line's height: the other parts take it, not the wrapped lines'.
            implicitHeight: chips.count > 0 && chips.itemAt(0) ? chips.itemAt(0).implicitHeight : 0
            width: Math.min(implicitWidth, content.width)
            height: Math.max(dock.partHeight, chipFlow.height)
            Flow {
                id: chipFlow
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: 6
                Repeater {
                    id: chips
                    model: dock.ringStep ? [dock.page.dock.dockType]
                                         : ["family", "friend", "social", "community", "business", "providers"]
                    TypeChip {
                        required property string modelData
                        objectName: "mac.orbit.dock.type." + modelData
                        page: dock.page
                        type: modelData
                        on: dock.ringStep
                        onClicked: dock.ringStep ? dock.page.dock.dockRepick() : dock.page.dock.dockPick(modelData)
                    }
                }
            }
        }
        Row {
            visible: dock.ringStep
            height: dock.partHeight
            // Made only in the ring step: a tick makes the dock in its Type step, where the
            // stops are not shown.
            Repeater {
                model: dock.ringStep ? RingWords.shortNames : []
                Item {
                    id: stop
                    required property int index
                    required property string modelData
                    objectName: "mac.orbit.dock.ring." + index
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(40, ringWord.implicitWidth + 4)
                    height: ringColumn.implicitHeight
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData
                    Accessible.onPressAction: dock.page.dock.dockPlace(index)
                    Column {
                        id: ringColumn
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 2
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 12; height: 12; radius: 6
                            color: "transparent"
                            border.width: 1.4
                            border.color: dock.ringStep ? dock.page.typeColor(dock.page.dock.dockType) : Color.line2
                        }
                        OrbitText {
                            id: ringWord
                            anchors.horizontalCenter: parent.horizontalCenter
                            style: "caption"
                            color: Color.dim
                            text: stop.modelData
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: dock.page.dock.dockPlace(stop.index)
                    }
                    FocusStop { onActivated: dock.page.dock.dockPlace(stop.index) }
                }
            }
        }
        // Labels and Compose, in the Type step.
        Row {
            visible: !dock.ringStep
            height: dock.partHeight
            spacing: 12
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 1
                height: 12
                color: Color.line2
            }
            QuietButton {
                id: tagButton
                objectName: "mac.orbit.dock.tag"
                anchors.verticalCenter: parent.verticalCenter
                text: "Tag \u25be"
                onClicked: dock.tagOpen = true
            }
            QuietButton {
                id: cityButton
                objectName: "mac.orbit.dock.city"
                anchors.verticalCenter: parent.verticalCenter
                text: "City \u25be"
                onClicked: dock.cityOpen = true
            }
            Rectangle {
                id: compose
                objectName: "mac.orbit.dock.compose"
                visible: dock.composeFromOrbit !== null
                anchors.verticalCenter: parent.verticalCenter
                width: composeMark.implicitWidth + 24
                height: composeMark.implicitHeight + 8
                radius: height / 2
                color: Color.gold
                Accessible.role: Accessible.Button
                Accessible.name: dock.page.dock.dockCompose
                Accessible.description: dock.page.dock.dockComposeTooltip
                Accessible.onPressAction: dock.composeChecked()
                HelpTip { shows: composeHover.hovered; text: dock.page.dock.dockComposeTooltip }
                HoverHandler { id: composeHover }
                OrbitText {
                    id: composeMark
                    anchors.centerIn: parent
                    style: "callout"
                    weight: Font.DemiBold
                    color: Color.onPrimary
                    text: "\u270e"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: dock.composeChecked()
                }
                FocusStop { onActivated: dock.composeChecked() }
            }
        }
        OrbitText {
            objectName: "mac.orbit.dock.clear"
            // Set a little further off than the other parts.
            leftPadding: 8
            height: dock.partHeight
            verticalAlignment: Text.AlignVCenter
            style: "callout"
            color: Color.muted
            text: "Clear"
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.onPressAction: dock.page.clearSelection()
            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                onClicked: dock.page.clearSelection()
            }
            FocusStop { onActivated: dock.page.clearSelection() }
        }
    }

    function composeChecked() {
        if (composeFromOrbit) composeFromOrbit.composeChecked(page)
    }

    // The bulk tag and city popovers, anchored on their buttons; each is fresh when it opens.
    Controls.Popup {
        objectName: "mac.orbit.dock.tagPopup"
        // A dialog named by what it edits, as is the field in it.
        readonly property string accessibleName: "Tags"
        parent: tagButton
        y: -height - 8
        margins: 8
        visible: dock.tagOpen && dock.tagPopover !== null && !dock.ringStep
        focus: true
        padding: 0
        closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside
        onClosed: dock.tagOpen = false
        background: Rectangle { color: Color.sheet; radius: 10; border.color: Color.line; border.width: 1 }
        contentItem: Loader { active: dock.tagOpen; sourceComponent: dock.tagPopover }
    }
    Controls.Popup {
        objectName: "mac.orbit.dock.cityPopup"
        readonly property string accessibleName: "City"
        parent: cityButton
        y: -height - 8
        // Kept on the window: a button near its right edge would push it past.
        margins: 8
        visible: dock.cityOpen && dock.cityPopover !== null && !dock.ringStep
        focus: true
        padding: 0
        closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside
        onClosed: dock.cityOpen = false
        background: Rectangle { color: Color.sheet; radius: 10; border.color: Color.line; border.width: 1 }
        contentItem: Loader { active: dock.cityOpen; sourceComponent: dock.cityPopover }
    }
}
