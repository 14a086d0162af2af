pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// The eight business kinds in their three rows; the picked one drawn selected.
Column {
    id: grid
    required property MacOrbitModel page
    /// Prefix of each choice's objectName: a dot and the kind's raw value follow.
    required property string identifier
    /// The picked kind's raw value; empty: none.
    property string picked
    signal pick(string kind)

    readonly property var rows: [["boss", "subordinate", "peer"], ["prospect", "investor"], ["partner", "vendor", "other"]]

    spacing: 8
    Repeater {
        model: grid.rows
        Row {
            id: kindRow
            required property var modelData
            spacing: 4
            Repeater {
                model: kindRow.modelData
                Rectangle {
                    id: choice
                    required property string modelData
                    readonly property bool on: grid.picked === modelData
                    readonly property string word: {
                        const kinds = grid.page.businessKinds
                        for (let i = 0; i < kinds.length; ++i) if (kinds[i].kind === modelData) return kinds[i].word
                        return modelData
                    }
                    objectName: grid.identifier + "." + modelData
                    width: (grid.width - 4 * (kindRow.modelData.length - 1)) / kindRow.modelData.length
                    height: words.implicitHeight + 8
                    radius: 8
                    color: on ? Color.primary : Color.surface2
                    border.width: 1
                    border.color: Color.line2
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: word
                    Accessible.checked: on
                    Accessible.onPressAction: grid.pick(modelData)
                    OrbitText {
                        id: words
                        anchors.centerIn: parent
                        width: parent.width - 4
                        horizontalAlignment: Text.AlignHCenter
                        // Two lines rather than a cut word when the text is large.
                        wraps: true
                        maximumLineCount: 2
                        style: "callout"
                        weight: Font.Medium
                        color: choice.on ? Color.onPrimary : Color.text
                        text: choice.word
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: grid.pick(choice.modelData)
                    }
                    FocusStop { onActivated: grid.pick(choice.modelData) }
                }
            }
        }
    }
}
