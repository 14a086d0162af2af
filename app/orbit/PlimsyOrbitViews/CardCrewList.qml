pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyComposeViews
import PlimsyOrbitViews

// The person's crews, each with the group buttons; nothing for a person without crews.
Column {
    id: list
    required property PersonCardModel card
    property GroupActions actions: null

    objectName: "mac.orbit.drawer.crewActions"
    visible: card.crewPairs.length > 0
    spacing: 8

    CardHeading { text: "Their crews" }
    // By place: another person's card changes the rows in place.
    KeyedRows {
        id: crewRows
        key: ""
        rows: afterAFrame.came ? list.card.crewPairs : []
    }
    AfterAFrame { id: afterAFrame }
    Repeater {
        model: crewRows
        Column {
            id: crew
            required property var model
            readonly property var row: model.row
            width: list.width
            spacing: 4
            OrbitText {
                width: parent.width
                style: "callout"
                wraps: true
                maximumLineCount: 2
                elide: Text.ElideRight
                text: crew.row.name
            }
            GroupActionButtons {
                visible: list.actions !== null
                actions: list.actions
                key: crew.row.key
                groupName: crew.row.name
                stays: false
            }
        }
    }
}
