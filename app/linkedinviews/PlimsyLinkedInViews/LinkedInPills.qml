import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle

// The signal pills of one connection on one line, each a plain button that opens the legend.
Row {
    id: root
    property var pills: []
    property int step: 0
    signal legend()
    spacing: 4
    clip: true

    Repeater {
        model: root.pills
        Controls.AbstractButton {
            required property string modelData
            Accessible.role: Accessible.Button
            Accessible.name: modelData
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
            }
            onClicked: root.legend()
        }
    }
}
