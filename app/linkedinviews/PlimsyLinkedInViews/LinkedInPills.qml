import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyLinkedInViews

// The signal pills of one connection on one line, each a button that opens the legend. A row
// has at most five pills: five slots, each shown while it holds a pill, so a table row reused
// for another connection keeps its pills. A pill is a few plain items rather than a control (a
// table row shows up to five, and its first screenful is made in the frames of the page's visit):
// a Tab stop that a screen reader hears as a button by its words, pressed by a click, Space,
// Return, Enter or the reader's press. Its focus ring is made the first time the keys reach it.
Row {
    id: root
    property var pills: []
    property int step: 0
    // The pills' words, semibold caption; a table row hands down the font it made for its cells.
    property font labelFont: MacFont.font("caption", Plimsy.textScale, step, Font.DemiBold)
    // The words a screen reader says for each pill, in the same order: a sign such as the message
    // count's arrow or the envelope is said in words ("3 messages"); the drawn text where none.
    property var spoken: []
    signal legend()
    spacing: 4
    clip: true

    // One handler for the line's clicks and keys: every pill opens the same legend. The keys come
    // here from the focused pill.
    TapHandler { onTapped: eventPoint => { if (root.childAt(eventPoint.position.x, eventPoint.position.y)) root.legend() } }
    Keys.onPressed: event => {
        if (event.isAutoRepeat || (event.modifiers & ~Qt.KeypadModifier) !== Qt.NoModifier) return
        if (event.key !== Qt.Key_Space && event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter) return
        event.accepted = true
        root.legend()
    }

    component Pill: Item {
        id: pill
        /// The pill's words; empty: the slot is hidden.
        property string word
        property string said
        property Item ring: null
        objectName: "mac.linkedin.pill"
        visible: word !== ""
        implicitWidth: label.implicitWidth + 8
        implicitHeight: label.implicitHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: said || word
        Accessible.focusable: true
        Accessible.onPressAction: root.legend()
        // Only the keys give a plain item focus.
        onActiveFocusChanged: if (activeFocus && ring === null) ring = focusRing.createObject(pill, { control: pill })
        ShapeBox { anchors.fill: parent; radius: height / 2; fillColor: Color.surface2 }
        Text {
            id: label
            x: 4
            text: pill.word
            textFormat: Text.PlainText
            font: root.labelFont
            color: Color.gold
        }
    }
    Component {
        id: focusRing
        FocusRing { shown: control.activeFocus }
    }
    Pill { word: root.pills.length > 0 ? root.pills[0] : ""; said: root.spoken.length > 0 ? root.spoken[0] : "" }
    Pill { word: root.pills.length > 1 ? root.pills[1] : ""; said: root.spoken.length > 1 ? root.spoken[1] : "" }
    Pill { word: root.pills.length > 2 ? root.pills[2] : ""; said: root.spoken.length > 2 ? root.spoken[2] : "" }
    Pill { word: root.pills.length > 3 ? root.pills[3] : ""; said: root.spoken.length > 3 ? root.spoken[3] : "" }
    Pill { word: root.pills.length > 4 ? root.pills[4] : ""; said: root.spoken.length > 4 ? root.spoken[4] : "" }
}
