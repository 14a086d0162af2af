import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle

// The signal pills of one connection on one line, each a plain button that opens the legend.
// A row has at most five pills: the five slots are made once and only shown or hidden, so a
// table row reused for another connection makes no new items.
Row {
    id: root
    property var pills: []
    property int step: 0
    // Drawn text to the words a screen reader says for it (the envelope), as the views give it.
    property var spoken: ({})
    signal legend()
    spacing: 4
    clip: true

    Repeater {
        model: 5
        FocusButton {
            required property int index
            readonly property string modelData: index < root.pills.length ? root.pills[index] : ""
            visible: modelData !== ""
            Accessible.role: Accessible.Button
            Accessible.name: root.spoken[modelData] || modelData
            implicitWidth: label.implicitWidth + 8
            implicitHeight: label.implicitHeight
            background: ShapeBox { radius: height / 2; fillColor: Color.surface2 }
            contentItem: LinkedInText {
                id: label
                text: modelData
                style: "caption"
                weight: Font.DemiBold
                step: root.step
                color: Color.gold
                horizontalAlignment: Text.AlignHCenter
                Accessible.ignored: true
            }
            onClicked: root.legend()
        }
    }
}
