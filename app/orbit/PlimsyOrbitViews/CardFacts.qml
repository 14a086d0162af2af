import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// When the user last talked with the person and how many messages they exchanged, or, when
// the messages and calls were not read, that those need Full Disk Access. One accessible
// element either way.
Item {
    id: facts
    required property PersonCardModel card
    property bool showsSignals: true

    objectName: "mac.orbit.drawer.facts"
    implicitWidth: stack.implicitWidth
    implicitHeight: stack.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: showsSignals ? "Last contact " + facts.card.lastContact + ", " + facts.card.counts
                                  : "Last contact, needs Full Disk Access"

    Column {
        id: stack
        spacing: 4
        Row {
            spacing: 8
            OrbitText {
                anchors.verticalCenter: parent.verticalCenter
                style: "caption"
                weight: Font.DemiBold
                color: Color.dim
                text: "Last contact"
            }
            OrbitText {
                objectName: "mac.orbit.drawer.facts.last"
                anchors.verticalCenter: parent.verticalCenter
                style: "callout"
                color: facts.showsSignals ? Color.text : Color.muted
                text: facts.showsSignals ? facts.card.lastContact : "needs Full Disk Access"
            }
        }
        OrbitText {
            objectName: "mac.orbit.drawer.facts.counts"
            visible: facts.showsSignals
            style: "callout"
            color: Color.muted
            text: facts.card.counts
        }
    }
}
