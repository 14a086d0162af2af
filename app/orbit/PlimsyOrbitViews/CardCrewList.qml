import QtQuick
import PlimsyStyle
import PlimsyComposeViews

// The person's crews, each with the group buttons; nothing for a person without crews.
Column {
    id: list
    required property var card
    property var actions: null

    objectName: "mac.orbit.drawer.crewActions"
    visible: card.crewPairs.length > 0
    spacing: 8

    CardHeading { text: "Their crews" }
    Repeater {
        model: list.card.crewPairs
        Column {
            required property var modelData
            width: list.width
            spacing: 4
            OrbitText {
                width: parent.width
                style: "callout"
                wraps: true
                maximumLineCount: 2
                elide: Text.ElideRight
                text: modelData.name
            }
            GroupActionButtons {
                visible: list.actions !== null
                actions: list.actions
                key: modelData.key
                stays: false
            }
        }
    }
}
