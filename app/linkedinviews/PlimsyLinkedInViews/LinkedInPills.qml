import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyText
import PlimsyLinkedInViews

// The signal pills of one connection on one line, each a plain button that opens the legend.
// A row has at most five pills. Each of the five slots makes its button only while it holds a
// pill, so a connection with few signals costs few items, and a table row reused for another
// connection keeps the buttons of the slots both fill.
Row {
    id: root
    property var pills: []
    property int step: 0
    // The pills' words, semibold caption; a table row hands down the font it made for its cells.
    property font labelFont: MacFont.font("caption", Plimsy.textScale, step, Font.DemiBold)
    // Drawn text to the words a screen reader says for it (the envelope), as the views give it.
    property var spoken: ({})
    signal legend()
    spacing: 4
    clip: true

    // The slot's button reads its words from the slot, the loader it is made in. Its capsule and
    // words are its own children: a button's content and background items are made after it, one
    // creation pass each, and a table row shows up to five pills.
    Component {
        id: pillButton
        FocusButton {
            id: pillItem
            readonly property LinkedInPillSlot slot: parent as LinkedInPillSlot
            readonly property string pill: slot ? slot.pill : ""
            Accessible.name: root.spoken[pill] || pill
            implicitWidth: label.implicitWidth + 8
            implicitHeight: label.implicitHeight
            ShapeBox { anchors.fill: parent; radius: height / 2; fillColor: Color.surface2 }
            Text {
                id: label
                x: 4
                text: pillItem.pill
                textFormat: Text.PlainText
                font: root.labelFont
                color: Color.gold
            }
            onClicked: root.legend()
        }
    }
    LinkedInPillSlot { pill: root.pills.length > 0 ? root.pills[0] : ""; sourceComponent: pillButton }
    LinkedInPillSlot { pill: root.pills.length > 1 ? root.pills[1] : ""; sourceComponent: pillButton }
    LinkedInPillSlot { pill: root.pills.length > 2 ? root.pills[2] : ""; sourceComponent: pillButton }
    LinkedInPillSlot { pill: root.pills.length > 3 ? root.pills[3] : ""; sourceComponent: pillButton }
    LinkedInPillSlot { pill: root.pills.length > 4 ? root.pills[4] : ""; sourceComponent: pillButton }
}
