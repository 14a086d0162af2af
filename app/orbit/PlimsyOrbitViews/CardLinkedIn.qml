import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyText

// The person card's LinkedIn block: the connection matched to the person, its profile button
// and, for a likely match, Same person, Not them and Not sure. `linkedIn` is the LinkedIn card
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
}
