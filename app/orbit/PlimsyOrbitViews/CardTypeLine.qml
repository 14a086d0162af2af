import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// One Type line of the person card: dot, word, the pull chip and ×, the five ring stops and,
// for a placed Business line, its kind.
Column {
    id: line
    required property PersonCardModel card
    /// One entry of the card's lines.
    required property var entry

    spacing: 2
    topPadding: 2
    bottomPadding: 2
    Accessible.role: Accessible.Grouping
    Accessible.name: entry.accessible

    // Gives the keys to the line's first ring stop.
    function takeKeys() { (ringStops.itemAt(0) as CardRingStop).takeKeys() }

    Item {
        width: line.width
        height: Math.max(typeWord.implicitHeight, pullSpot.implicitHeight, remove.implicitHeight)
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 8; height: 8; radius: 4
                color: line.entry.color
            }
            OrbitText {
                id: typeWord
                anchors.verticalCenter: parent.verticalCenter
                style: "callout"
                weight: Font.Medium
                text: line.entry.word
            }
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Item {
                id: pullSpot
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: line.entry.pullCell === "pull" ? pullChip.width : pullNote.implicitWidth
                implicitHeight: line.entry.pullCell === "pull" ? pullChip.height : pullNote.implicitHeight
                width: implicitWidth
                height: implicitHeight
                OrbitText {
                    id: pullNote
                    visible: line.entry.pullCell !== "pull"
                    style: "caption"
                    color: Color.dim
                    text: line.entry.pullCell === "noPull" ? "no pull" : "pick a ring"
                }
                Rectangle {
                    id: pullChip
                    objectName: line.entry.pullCell === "pull" ? "mac.orbit.drawer.pull." + line.entry.layer : ""
                    visible: line.entry.pullCell === "pull"
                    readonly property color tone: line.entry.pullTone === "lean" ? DesignTokens.lean
                                                : line.entry.pullTone === "drift" ? DesignTokens.drift : Color.muted
                    width: pullWord.implicitWidth + 16
                    height: pullWord.implicitHeight + 4
                    radius: height / 2
                    color: "transparent"
                    border.width: 1.4
                    border.color: tone
                    Accessible.role: Accessible.Button
                    // "Pull: Lean"; the drawn dash of no pull is "none".
                    Accessible.name: "Pull: " + (pullWord.text === "\u2014" ? "none" : pullWord.text)
                    Accessible.onPressAction: line.card.cyclePull(line.entry.layer)
                    OrbitText {
                        id: pullWord
                        anchors.centerIn: parent
                        style: "caption"
                        weight: Font.DemiBold
                        color: pullChip.tone
                        text: line.entry.pull
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: line.card.cyclePull(line.entry.layer)
                    }
                    FocusStop { onActivated: line.card.cyclePull(line.entry.layer) }
                }
            }
            OrbitText {
                id: remove
                objectName: "mac.orbit.drawer.remove." + line.entry.layer
                anchors.verticalCenter: parent.verticalCenter
                style: "callout"
                color: Color.dim
                text: "\u00d7"
                Accessible.role: Accessible.Button
                Accessible.name: line.entry.removeName
                Accessible.onPressAction: line.card.removeLine(line.entry.layer)
                HoverHandler { id: removeHover }
                // The help holds the person's name: a tip that draws it as plain text.
                Loader {
                    active: removeHover.hovered
                    sourceComponent: PlainToolTip {
                        objectName: "mac.orbit.drawer.removeTip"
                        parent: remove
                        visible: true
                        text: line.entry.removeHelp
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -4
                    onClicked: line.card.removeLine(line.entry.layer)
                }
                FocusStop { onActivated: line.card.removeLine(line.entry.layer) }
            }
        }
    }
    Row {
        Repeater {
            id: ringStops
            model: RingWords.rawValues
            CardRingStop {
                required property int index
                required property string modelData
                objectName: "mac.orbit.drawer.ring." + line.entry.layer + "." + modelData
                word: RingWords.shortNames[index]
                tint: line.entry.color
                current: line.entry.ring === index
                onClicked: line.card.setRing(line.entry.layer, index)
            }
        }
    }
    // Made only for a placed Business line.
    Loader {
        active: line.entry.showsKind
        visible: active
        width: line.width
        sourceComponent: CardBusinessKind {
            width: line.width
            card: line.card
            entry: line.entry
        }
    }
}
