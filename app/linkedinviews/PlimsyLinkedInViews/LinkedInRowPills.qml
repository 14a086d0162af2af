import QtQuick
import PlimsyStyle
import PlimsyLinkedInViews

// The signal pills of a table row: one button over the cell, which opens the legend, drawing
// the pills as plain capsules on one line. Every pill of a row does the same, so the cell is the
// one control: one Tab stop, heard as the pills' words in their order. Made only while the
// connection has a pill.
Loader {
    id: root
    property var pills: []
    /// The pills' words, semibold caption at the row's text size.
    property font labelFont
    /// Drawn text to the words a screen reader says for it (the envelope), as the views give it.
    property var spoken: ({})
    signal legend()
    active: pills.length > 0
    visible: active
    sourceComponent: FocusButton {
        objectName: "mac.linkedin.row.signals"
        width: root.width
        implicitHeight: capsules.height
        clip: true
        Accessible.name: root.pills.map(pill => root.spoken[pill] || pill).join(", ")
        Row {
            id: capsules
            spacing: 4
            Repeater {
                model: root.pills
                ShapeBox {
                    id: capsule
                    required property string modelData
                    width: label.implicitWidth + 8
                    height: label.implicitHeight
                    radius: height / 2
                    fillColor: Color.surface2
                    Text {
                        id: label
                        x: 4
                        text: capsule.modelData
                        textFormat: Text.PlainText
                        font: root.labelFont
                        color: Color.gold
                    }
                }
            }
        }
        onClicked: root.legend()
    }
}
