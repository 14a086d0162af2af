pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyLinkedInViews

// The places kept for a person who is only on LinkedIn: one line per Type with its ring and
// kind, an editor for one Type, and the Types still missing. Every choice is stored at once.
Item {
    id: placer
    required property LinkedInSheetsView sheets
    required property LinkedInPlacerView placerView
    objectName: "mac.linkedin.placer"
    implicitWidth: 324
    implicitHeight: column.implicitHeight + 32
    Keys.onEscapePressed: placerView.close()

    ShapeBox { anchors.fill: parent; radius: 10; fillColor: Color.sheet; strokeColor: Color.line; strokeWidth: 1 }
    Column {
        id: column
        x: 16; y: 16
        width: parent.width - 32
        spacing: 8
        LinkedInText { text: placer.placerView.title; style: "callout"; weight: Font.DemiBold }
        LinkedInText { width: parent.width; text: placer.sheets.word("placerLead"); style: "caption"; color: Color.muted; wraps: true }
        Repeater {
            model: placer.placerView.places
            delegate: Item {
                id: place
                required property var modelData
                width: column.width
                height: lineButton.height
                LinkedInButton { id: lineButton; look: "goldOutline"; text: place.modelData.line; onClicked: placer.placerView.openType(place.modelData.layer) }
                LinkedInButton {
                    anchors.right: parent.right
                    objectName: "mac.linkedin.placer.remove"
                    look: "quiet"; text: placer.sheets.word("placerX")
                    Accessible.description: place.modelData.remove
                    onClicked: placer.placerView.remove(place.modelData.layer)
                }
            }
        }
        Column {
            visible: placer.placerView.editorOpen
            width: parent.width
            spacing: 6
            LinkedInText { text: placer.placerView.editorTitle; style: "callout"; weight: Font.DemiBold }
            LinkedInText { text: placer.sheets.word("ringOrTap"); style: "caption"; weight: Font.DemiBold; color: Color.muted }
            Flow {
                width: parent.width
                spacing: 4
                Repeater {
                    model: placer.placerView.rings
                    delegate: LinkedInButton {
                        required property var modelData
                        objectName: "mac.linkedin.placer.ring"
                        look: modelData.selected ? "pink" : "quiet"; small: true
                        text: modelData.title
                        Accessible.selected: modelData.selected
                        onClicked: placer.placerView.ring(modelData.ring)
                    }
                }
            }
            LinkedInText { visible: placer.placerView.showsKinds; text: placer.sheets.word("kindTitle"); style: "caption"; weight: Font.DemiBold; color: Color.muted }
            Flow {
                visible: placer.placerView.showsKinds
                width: parent.width
                spacing: 4
                Repeater {
                    model: placer.placerView.kinds
                    delegate: LinkedInButton {
                        required property var modelData
                        objectName: "mac.linkedin.placer.kind." + modelData.kind
                        look: modelData.picked ? "pink" : "quiet"; small: true
                        text: modelData.title
                        onClicked: placer.placerView.kind(modelData.kind)
                    }
                }
            }
            Row {
                visible: placer.placerView.showsKinds
                anchors.right: parent.right
                spacing: 8
                LinkedInButton { objectName: "mac.linkedin.placer.kind.skip"; look: "quiet"; text: placer.sheets.word("kindSkip"); onClicked: placer.placerView.kindSkip() }
                LinkedInButton { objectName: "mac.linkedin.placer.kind.save"; look: "pink"; small: true; text: placer.sheets.word("save"); onClicked: placer.placerView.kindSave() }
            }
        }
        LinkedInText {
            visible: !placer.placerView.editorOpen && placer.placerView.missing.length > 0
            text: placer.sheets.word("placerAddType"); style: "caption"; weight: Font.DemiBold; color: Color.muted
        }
        Flow {
            visible: !placer.placerView.editorOpen
            width: parent.width
            spacing: 8
            Repeater {
                model: placer.placerView.missing
                delegate: LinkedInButton {
                    required property var modelData
                    objectName: "mac.linkedin.placer.type." + modelData.layer
                    look: "quiet"; text: modelData.title
                    onClicked: placer.placerView.openType(modelData.layer)
                }
            }
        }
        Item {
            width: parent.width
            height: doneButton.height
            LinkedInButton {
                id: doneButton
                anchors.right: parent.right
                objectName: "mac.linkedin.placer.done"
                look: "quiet"; text: placer.sheets.word("done")
                onClicked: placer.placerView.close()
            }
        }
    }
}
