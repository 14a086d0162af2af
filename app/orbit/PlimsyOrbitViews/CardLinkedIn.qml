import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyText

// The person card's LinkedIn block: the connection matched to the person, its profile button,
// for a likely match Same person, Not them and Not sure, and the update strip "Same person"
// opens when the connection offers changes to the phone contact. `linkedIn` is the LinkedIn card
// block (it may be null: then, or with the feature off or no connection, nothing shows).
Column {
    id: block
    property QtObject linkedIn: null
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
    visible: state !== ""
    spacing: 8

    OrbitText {
        text: block.connection.header || ""
        style: "caption"
        weight: Font.DemiBold
        color: Color.dim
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

    // The update strip: each offered change tickable, then send the ticked ones or skip.
    Column {
        objectName: "mac.linkedin.strip"
        visible: block.connection.stripOpen === true
        width: block.width
        spacing: 4
        Accessible.role: Accessible.Grouping
        Accessible.name: objectName
        OrbitText {
            width: parent.width
            text: block.connection.stripTitle || ""
            style: "callout"
            weight: Font.DemiBold
            wraps: true
        }
        Repeater {
            model: block.connection.stripFields || []
            CheckRow {
                required property var modelData
                objectName: "mac.linkedin.strip.field." + modelData.word
                width: block.width
                text: modelData.name + ": " + (modelData.hasOld ? modelData.old + " " + block.connection.arrow + " "
                                                                : block.connection.addedMark + " ") + modelData.newValue
                checked: modelData.ticked
                onClicked: block.linkedIn.setStripTick(modelData.word, !checked)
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
