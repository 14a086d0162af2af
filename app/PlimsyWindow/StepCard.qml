import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyWindow

// One numbered step of the walk-through: a round badge (the number, or a check mark once done)
// beside the step's lines, on a card that is highlighted while the step is the current one.
CardBackground {
    id: card

    required property int number
    /// "done", "current" or "waiting".
    required property string stepState
    default property alias lines: column.data
    readonly property real diameter: 28 * Plimsy.textScale

    width: parent ? parent.width : implicitWidth
    highlighted: stepState === "current"

    Item {
        width: parent.width
        height: Math.max(badge.height, column.implicitHeight)

        Rectangle {
            id: badge
            objectName: "mac.first.step" + card.number + ".badge"
            width: card.diameter
            height: card.diameter
            radius: card.diameter / 2
            color: card.stepState === "done" ? Color.good : card.stepState === "current" ? Color.primary
                                                                                           : Color.surface2
            Accessible.role: Accessible.StaticText
            Accessible.name: card.stepState === "done" ? "Step " + card.number + " done" : "Step " + card.number

            Symbol {
                anchors.centerIn: parent
                visible: card.stepState === "done"
                name: "checkmark"
                color: Color.onPrimary
                size: MacFont.pointSize("caption", Plimsy.textScale, 1)
            }
            MacText {
                anchors.centerIn: parent
                visible: card.stepState !== "done"
                sizesUp: 1
                textStyle: "callout"
                weight: Font.Bold
                text: card.number
                color: card.stepState === "current" ? Color.onPrimary : Color.muted
            }
        }

        Column {
            id: column
            x: badge.width + 12
            width: parent.width - x
            spacing: 8
        }
    }
}
