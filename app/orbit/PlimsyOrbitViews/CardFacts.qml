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

    // On more lines where a narrow card at a large text size needs them.
    Column {
        id: stack
        width: facts.width
        spacing: 4
        Flow {
            width: stack.width
            spacing: 8
            // On the line of the words beside it.
            OrbitText {
                id: lastTitle
                topPadding: Math.max(0, lastMetrics.ascent - titleMetrics.ascent)
                style: "caption"
                weight: Font.DemiBold
                color: Color.dim
                text: "Last contact"
                FontMetrics { id: titleMetrics; font: lastTitle.font }
            }
            OrbitText {
                id: lastText
                objectName: "mac.orbit.drawer.facts.last"
                FontMetrics { id: lastMetrics; font: lastText.font }
                width: Math.min(implicitWidth, stack.width)
                wraps: true
                style: "callout"
                color: facts.showsSignals ? Color.text : Color.muted
                text: facts.showsSignals ? facts.card.lastContact : "needs Full Disk Access"
            }
        }
        OrbitText {
            objectName: "mac.orbit.drawer.facts.counts"
            visible: facts.showsSignals
            width: Math.min(implicitWidth, stack.width)
            wraps: true
            style: "callout"
            color: Color.muted
            text: facts.card.counts
        }
    }
}
