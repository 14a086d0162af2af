import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyText
import PlimsyOrbitViews

// The person card's LinkedIn block: the connection matched to the person, its profile button,
// for a likely match Same person, Not them and Not sure, and the update strip "Same person"
// opens when the connection offers changes to the phone contact, and the line of what the last
// act made here said. `linkedIn` is the LinkedIn card
// block (it may be null: then, or with the feature off or no connection, nothing shows).
Column {
    id: block
    property LinkedInCardBlock linkedIn: null
    property var keys: []
    property var connection: ({})
    readonly property string state: connection.state || ""

    function reread() { connection = linkedIn ? linkedIn.connection(keys) : ({}) }
    onLinkedInChanged: reread()
    onKeysChanged: reread()
    Component.onCompleted: reread()
    Connections {
        target: block.linkedIn
        function onChanged() { block.reread() }
    }

    objectName: "mac.orbit.drawer.linkedin"
    Accessible.role: Accessible.Grouping
    // Named by its heading, as a reader says where the keys came to.
    Accessible.name: block.connection.header || "LinkedIn"
    visible: state !== ""
    spacing: 8

    // What the block shows is made only while there is a connection to show: most people have
    // none, and the card made on a click makes nothing here for them.
    Loader {
        width: block.width
        active: block.state !== ""
        visible: active
        sourceComponent: Column {
            width: block.width
            spacing: 8

            OrbitText {
                text: block.connection.header || ""
                style: "caption"
                weight: Font.DemiBold
                color: Color.dim
            }
            // What the last act made here said (a save that failed says why), where it was made: the
            // LinkedIn page's toast is not seen from a card.
            OrbitText {
                objectName: "mac.orbit.drawer.linkedin.said"
                visible: text !== ""
                width: block.width
                text: block.connection.said || ""
                style: "callout"
                wraps: true
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            FocusButton {
                objectName: "mac.orbit.drawer.linkedin.box"
                visible: block.state === "confirmed"
                width: Math.min(implicitWidth, block.width)
                Accessible.role: Accessible.Button
                Accessible.name: block.connection.openProfileHelp || ""
                padding: 8
                background: ShapeBox { radius: 8; fillColor: Color.surface2 }
                contentItem: Row {
                    spacing: 4
                    LinkedInMark { anchors.verticalCenter: parent.verticalCenter; blue: true; size: 17 }
                    Column {
                        OrbitText { text: block.connection.companyTitle || ""; style: "callout"; weight: Font.DemiBold }
                        OrbitText { text: block.connection.known || ""; style: "caption"; color: Color.muted }
                    }
                }
                onClicked: block.linkedIn.openProfile(block.connection.url)
            }
            MacButton {
                objectName: "mac.orbit.drawer.linkedin.undoAuto"
                visible: block.state === "confirmed" && block.connection.matchAuto === true
                look: "quiet"
                text: block.connection.undoAuto || ""
                labelFont: MacFont.font("callout", Plimsy.textScale, 0, Font.Medium)
                Accessible.name: text
                Accessible.description: block.connection.autoHelp || ""
                onClicked: block.linkedIn.undoAuto(block.connection.url)
            }
            Row {
                visible: block.state === "toConfirm"
                width: block.width
                spacing: 4
                LinkedInMark { anchors.verticalCenter: parent.verticalCenter; blue: false; size: 17 }
                OrbitText {
                    width: parent.width - 21
                    text: block.connection.likely || ""
                    style: "callout"
                    wraps: true
                    maximumLineCount: 2
                }
            }
            OrbitText {
                visible: block.state === "toConfirm"
                width: block.width
                text: block.connection.known || ""
                style: "caption"
                color: Color.muted
            }
            Flow {
                visible: block.state === "toConfirm"
                width: block.width
                spacing: 8
                MacButton {
                    objectName: "mac.orbit.drawer.linkedin.same"
                    look: "pinkOutline"
                    text: block.connection.samePerson || ""
                    labelFont: MacFont.font("callout", Plimsy.textScale, 0, Font.DemiBold)
                    Accessible.name: text
                    onClicked: block.linkedIn.samePerson(block.connection.url)
                }
                MacButton {
                    objectName: "mac.orbit.drawer.linkedin.notThem"
                    look: "quiet"
                    text: block.connection.notThem || ""
                    labelFont: MacFont.font("callout", Plimsy.textScale, 0, Font.Medium)
                    Accessible.name: text
                    onClicked: block.linkedIn.notThem(block.connection.url)
                }
                MacButton {
                    objectName: "mac.orbit.drawer.linkedin.notSure"
                    look: "quiet"
                    text: block.connection.notSure || ""
                    labelFont: MacFont.font("callout", Plimsy.textScale, 0, Font.Medium)
                    Accessible.name: text
                    onClicked: block.linkedIn.notSure(block.connection.url)
                }
            }

            // The update strip: each offered change tickable, then send the ticked ones or skip. Each
            // change is drawn as the table's strip draws it: the field's name by its tick, then the old
            // value (struck out when it goes), the arrow and the new value, wrapping, and the note of
            // what is kept.
            Column {
                objectName: "mac.linkedin.strip"
                visible: block.connection.stripOpen === true
                width: block.width
                spacing: 4
                Accessible.role: Accessible.Grouping
                Accessible.name: block.connection.stripTitle || ""
                OrbitText {
                    width: parent.width
                    text: block.connection.stripTitle || ""
                    style: "callout"
                    weight: Font.DemiBold
                    wraps: true
                }
                Repeater {
                    model: block.connection.stripFields || []
                    Column {
                        id: line
                        required property var modelData
                        // The change and its note line up with the field's name, past the tick box.
                        readonly property real indent: 28 * Plimsy.textScale
                        width: block.width
                        spacing: 2
                        CheckRow {
                            objectName: "mac.linkedin.strip.field." + line.modelData.word
                            width: parent.width
                            text: line.modelData.name
                            bold: true
                            checked: line.modelData.ticked
                            onClicked: block.linkedIn.setStripTick(line.modelData.word, !checked)
                        }
                        // Three plain texts in a flow, since the values are LinkedIn's words.
                        Flow {
                            objectName: "mac.linkedin.strip.change." + line.modelData.word
                            x: line.indent
                            width: parent.width - line.indent
                            spacing: 4
                            OrbitText {
                                objectName: "mac.linkedin.strip.old." + line.modelData.word
                                visible: line.modelData.hasOld
                                width: Math.min(implicitWidth, parent.width)
                                wraps: true
                                color: Color.muted
                                font: {
                                    const struck = MacFont.quickFont("callout", Plimsy.textScale, 0, -1)
                                    struck.strikeout = line.modelData.struck
                                    return struck
                                }
                                text: line.modelData.old
                            }
                            OrbitText {
                                style: "callout"
                                color: Color.muted
                                text: line.modelData.hasOld ? block.connection.arrow : block.connection.addedMark
                            }
                            OrbitText {
                                objectName: "mac.linkedin.strip.new." + line.modelData.word
                                width: Math.min(implicitWidth, parent.width)
                                style: "callout"
                                weight: Font.Bold
                                wraps: true
                                text: line.modelData.newValue
                            }
                        }
                        OrbitText {
                            objectName: "mac.linkedin.strip.kept." + line.modelData.word
                            visible: line.modelData.kept !== ""
                            x: line.indent
                            width: parent.width - line.indent
                            text: line.modelData.kept
                            style: "caption"
                            color: Color.muted
                            wraps: true
                        }
                    }
                }
                Flow {
                    width: parent.width
                    spacing: 8
                    MacButton {
                        objectName: "mac.linkedin.strip.update"
                        look: "pink"
                        enabled: block.connection.stripCanUpdate === true
                        text: block.connection.updatePhoneContact || ""
                        labelFont: MacFont.font("callout", Plimsy.textScale, 0, Font.DemiBold)
                        Accessible.name: text
                        onClicked: block.linkedIn.stripUpdate(block.connection.url)
                    }
                    MacButton {
                        objectName: "mac.linkedin.strip.skip"
                        look: "quiet"
                        text: block.connection.skipUpdate || ""
                        labelFont: MacFont.font("callout", Plimsy.textScale, 0, Font.Medium)
                        Accessible.name: text
                        onClicked: block.linkedIn.stripSkip(block.connection.url)
                    }
                }
            }
        }
    }
}
