import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle

// Under a newly confirmed row: the contact changes LinkedIn offers, each tickable, with
// "Update phone contact" and "Skip update".
Item {
    id: strip
    required property QtObject page

    objectName: "mac.linkedin.strip"
    Accessible.role: Accessible.Grouping
    implicitHeight: column.implicitHeight + 24 + 8

    ShapeBox { x: 12; width: parent.width - 24; height: parent.height - 8; radius: 8; fillColor: Color.surface2 }
    Column {
        id: column
        x: 24
        y: 12
        width: parent.width - 48
        spacing: 4
        LinkedInText { text: strip.page.word("stripTitle"); style: "callout"; weight: Font.DemiBold }
        Repeater {
            model: strip.page.stripFields
            Row {
                id: line
                required property var modelData
                spacing: 6
                width: column.width
                LinkedInCheck {
                    objectName: "mac.linkedin.strip.field." + line.modelData.word
                    Accessible.name: line.modelData.name
                    on: line.modelData.ticked
                    onClickedWith: strip.page.setStripTick(line.modelData.word, !on)
                }
                Column {
                    width: line.width - 40
                    spacing: 2
                    LinkedInText { text: line.modelData.name; style: "callout"; weight: Font.DemiBold }
                    LinkedInText {
                        width: parent.width
                        style: "callout"
                        wraps: true
                        textFormat: Text.StyledText
                        color: Color.muted
                        text: (line.modelData.hasOld
                               ? (line.modelData.struck ? "<s>" + escaped(line.modelData.old) + "</s>" : escaped(line.modelData.old))
                                 + " " + strip.page.word("arrow") + " "
                               : strip.page.word("addedMark") + " ")
                              + "<b><font color=\"" + Color.text + "\">" + escaped(line.modelData.newValue) + "</font></b>"
                        function escaped(t) { return t.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;") }
                    }
                    LinkedInText {
                        visible: line.modelData.kept !== ""
                        width: parent.width
                        text: line.modelData.kept
                        style: "caption"
                        color: Color.muted
                        wraps: true
                    }
                }
            }
        }
        Row {
            spacing: 8
            LinkedInButton {
                objectName: "mac.linkedin.strip.update"
                look: "pink"
                small: true
                text: strip.page.word("updatePhoneContact")
                enabled: strip.page.stripCanUpdate
                onClicked: strip.page.stripUpdate()
            }
            LinkedInButton {
                objectName: "mac.linkedin.strip.skip"
                look: "quiet"
                text: strip.page.word("skipUpdate")
                onClicked: strip.page.stripSkip()
            }
        }
    }
}
