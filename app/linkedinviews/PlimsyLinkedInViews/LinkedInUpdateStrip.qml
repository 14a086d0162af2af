pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyText
import PlimsyLinkedInViews

// Under a newly confirmed row: the contact changes LinkedIn offers, each tickable, with
// "Update phone contact" and "Skip update".
Item {
    id: strip
    required property LinkedInPageView page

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
                    // The old value (struck out when it goes), then the new one in bold: three plain
                    // lines in a flow, since the values are LinkedIn's words.
                    Flow {
                        width: parent.width
                        spacing: 4
                        LinkedInText {
                            visible: line.modelData.hasOld
                            width: Math.min(implicitWidth, parent.width)
                            style: "callout"
                            wraps: true
                            color: Color.muted
                            font: {
                                const struck = MacFont.font("callout", Plimsy.textScale, 0, -1)
                                struck.strikeout = line.modelData.struck
                                return struck
                            }
                            text: line.modelData.old
                        }
                        LinkedInText {
                            style: "callout"
                            color: Color.muted
                            text: line.modelData.hasOld ? strip.page.word("arrow") : strip.page.word("addedMark")
                        }
                        LinkedInText {
                            width: Math.min(implicitWidth, parent.width)
                            style: "callout"
                            weight: Font.Bold
                            wraps: true
                            text: line.modelData.newValue
                        }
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
