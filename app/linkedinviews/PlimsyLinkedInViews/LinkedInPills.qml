import QtQuick
import PlimsyStyle

// The gold signal pills of a connection; clicking any of them shows the legend.
Flow {
    id: pills
    property var texts: []
    signal legend()
    spacing: 6
    Repeater {
        model: pills.texts
        delegate: Item {
            required property string modelData
            width: pillText.implicitWidth + 12
            height: pillText.implicitHeight + 4
            ShapeBox { anchors.fill: parent; radius: height / 2; fillColor: "transparent"; strokeColor: Color.gold; strokeWidth: 1 }
            LinkedInText { id: pillText; anchors.centerIn: parent; text: modelData; style: "caption"; weight: Font.DemiBold; color: Color.gold }
            MouseArea { anchors.fill: parent; onClicked: pills.legend() }
        }
    }
}
