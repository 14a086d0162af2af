import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle

// The signal pills of one connection on one line, each a plain button that opens the legend.
// A row has at most five pills. Each of the five slots makes its button only while it holds a
// pill, so a connection with few signals costs few items, and a table row reused for another
// connection keeps the buttons of the slots both fill.
Row {
    id: root
    property var pills: []
    property int step: 0
    signal legend()
    spacing: 4
    clip: true

    Repeater {
        model: 5
        Loader {
            id: slot
            required property int index
            readonly property string modelData: index < root.pills.length ? root.pills[index] : ""
            active: modelData !== ""
            visible: active
            sourceComponent: FocusButton {
                Accessible.role: Accessible.Button
                Accessible.name: slot.modelData
                implicitWidth: label.implicitWidth + 8
                implicitHeight: label.implicitHeight
                background: ShapeBox { radius: height / 2; fillColor: Color.surface2 }
                contentItem: LinkedInText {
                    id: label
                    text: slot.modelData
                    style: "caption"
                    weight: Font.DemiBold
                    step: root.step
                    color: Color.gold
                    horizontalAlignment: Text.AlignHCenter
                }
                onClicked: root.legend()
            }
        }
    }
}
