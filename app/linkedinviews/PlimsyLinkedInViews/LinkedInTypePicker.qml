pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyText
import PlimsyLinkedInViews

// The Type picker under a row's Actions button: first the Types the matched person lacks, then
// the ring stops of the chosen Type (and for Business its kind). A ring places the line and
// closes the picker, except for Business; Done or Save (Return), Escape or a click outside close
// it, and a Type left without a ring is taken back.
Controls.Popup {
    id: picker
    required property LinkedInPageView page
    // The Type chosen in this picker; empty in the first step.
    property string layer: ""

    padding: 16
    // Kept inside the window: pushed up when it would reach past the bottom.
    margins: 8
    width: 324 * Math.max(1, Plimsy.textScale)
    focus: true
    closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside
    background: ShapeBox { radius: 10; fillColor: Color.sheet; strokeColor: Color.line2; strokeWidth: 1 }
    Component.onCompleted: open()
    onClosed: page.cancelTypePicker()

    contentItem: Column {
        objectName: "mac.linkedin.typePicker"
        Accessible.role: Accessible.Dialog
        Accessible.name: picker.page.typePickerTitle
        spacing: 8
        focus: true
        // Return presses "Done" or, for Business, "Save": both close the picker.
        Keys.onReturnPressed: if (picker.layer !== "") picker.close()
        Keys.onEnterPressed: if (picker.layer !== "") picker.close()
        // First step.
        LinkedInText {
            visible: picker.layer === ""
            width: parent.width
            text: picker.page.typePickerTitle
            style: "callout"
            weight: Font.DemiBold
            wraps: true
        }
        Flow {
            visible: picker.layer === ""
            width: parent.width
            spacing: 4
            Repeater {
                model: picker.page.typePickerTypes
                FocusButton {
                    id: typeChip
                    required property var modelData
                    objectName: "mac.linkedin.typePicker.type." + modelData.value
                    // A click leaves the key focus with the picker, so Return still saves; Tab reaches it.
                    focusPolicy: Qt.TabFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    implicitWidth: typeText.implicitWidth + 20
                    implicitHeight: typeText.implicitHeight + 8
                    background: ShapeBox { radius: height / 2; fillColor: Color.surface2; strokeColor: Color.line2; strokeWidth: 1 }
                    contentItem: LinkedInText { id: typeText; text: typeChip.modelData.label; style: "callout"; horizontalAlignment: Text.AlignHCenter }
                    // The Type chips are made again once the Type is picked: read all first.
                    onClicked: {
                        const chosen = modelData.value
                        const shown = picker
                        shown.layer = chosen
                        shown.page.pickerType(chosen)
                    }
                }
            }
        }
        LinkedInText {
            visible: picker.layer === ""
            text: picker.page.word("typePickerRing")
            style: "caption"
            color: Color.muted
        }
        // Second step.
        Item {
            visible: picker.layer !== ""
            width: parent.width
            height: Math.max(typeTitle.implicitHeight, done.implicitHeight)
            LinkedInText {
                id: typeTitle
                anchors.verticalCenter: parent.verticalCenter
                text: picker.page.typeName(picker.layer)
                style: "callout"
                weight: Font.DemiBold
            }
            LinkedInButton {
                id: done
                objectName: "mac.linkedin.typePicker.done"
                visible: picker.layer !== "business"
                anchors.right: parent.right
                look: "quiet"
                text: picker.page.word("kindDone")
                onClicked: picker.close()
            }
        }
        LinkedInText {
            visible: picker.layer !== ""
            text: picker.page.word("ringOrTap")
            style: "caption"
            weight: Font.DemiBold
            color: Color.muted
        }
        Row {
            id: stops
            visible: picker.layer !== ""
            width: parent.width
            spacing: 4
            property int selected: picker.layer === "" ? -1 : picker.page.pickerRingOf(picker.layer)
            Connections {
                target: picker.page
                function onTypePickerChanged() { stops.selected = picker.layer === "" ? -1 : picker.page.pickerRingOf(picker.layer) }
            }
            Repeater {
                model: picker.page.rings
                FocusButton {
                    id: ringStop
                    required property var modelData
                    required property int index
                    readonly property bool chosen: stops.selected === index
                    objectName: "mac.linkedin.typePicker.ring." + modelData.value
                    accessibleRole: Accessible.RadioButton
                    Accessible.name: modelData.label
                    Accessible.checked: chosen
                    width: (stops.width - 4 * stops.spacing) / 5
                    implicitHeight: ringText.implicitHeight + 8
                    background: ShapeBox {
                        radius: 8
                        fillColor: ringStop.chosen ? Color.primary : Color.surface2
                        strokeColor: Color.line2
                        strokeWidth: 1
                    }
                    contentItem: LinkedInText {
                        id: ringText
                        text: ringStop.modelData.label
                        style: "callout"
                        weight: Font.Medium
                        color: ringStop.chosen ? Color.onPrimary : Color.text
                        horizontalAlignment: Text.AlignHCenter
                    }
                    onClicked: picker.page.pickerRing(picker.layer, index)
                }
            }
        }
        // Business: the kind question.
        LinkedInText {
            visible: picker.layer === "business"
            text: picker.page.word("kindTitle")
            style: "caption"
            weight: Font.DemiBold
            color: Color.muted
        }
        Flow {
            id: kinds
            visible: picker.layer === "business"
            width: parent.width
            spacing: 4
            property string current: picker.layer === "business" ? picker.page.pickerKind() : ""
            Connections {
                target: picker.page
                function onTypePickerChanged() { kinds.current = picker.layer === "business" ? picker.page.pickerKind() : "" }
            }
            Repeater {
                model: picker.page.kinds
                FocusButton {
                    id: kindChip
                    required property var modelData
                    readonly property bool chosen: kinds.current === modelData.value
                    objectName: "mac.linkedin.typePicker.kind." + modelData.value
                    // A click leaves the key focus with the picker, so Return still saves; Tab reaches it.
                    focusPolicy: Qt.TabFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    implicitWidth: kindText.implicitWidth + 16
                    implicitHeight: kindText.implicitHeight + 6
                    background: ShapeBox { radius: height / 2; fillColor: kindChip.chosen ? Color.primary : Color.surface2 }
                    contentItem: LinkedInText {
                        id: kindText
                        text: kindChip.modelData.label
                        style: "callout"
                        color: kindChip.chosen ? Color.onPrimary : Color.text
                        horizontalAlignment: Text.AlignHCenter
                    }
                    onClicked: picker.page.pickerSetKind(modelData.value)
                }
            }
        }
        Row {
            visible: picker.layer === "business"
            spacing: 8
            LinkedInButton {
                objectName: "mac.linkedin.typePicker.save"
                look: "pink"
                small: true
                text: picker.page.word("kindSave")
                onClicked: picker.close()
            }
            LinkedInButton {
                objectName: "mac.linkedin.typePicker.skip"
                look: "quiet"
                text: picker.page.word("kindSkip")
                onClicked: {
                    picker.page.pickerSkipKind()
                    picker.close()
                }
            }
        }
    }
}
