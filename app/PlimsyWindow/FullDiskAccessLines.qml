import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyWindow

// Step 2's access lines. There is no settings pane that grants read access here: while access is
// missing the step names the folder Plimsy reads and what to change, offers to open that folder
// in the file manager and to check again. In every state, one line says what access means.
Column {
    id: lines

    required property FirstOpenModel firstOpen
    readonly property var words: firstOpen.words

    width: parent ? parent.width : implicitWidth
    spacing: 8

    Column {
        objectName: "mac.fda.help"
        visible: lines.firstOpen.fda === "missing"
        width: parent.width
        spacing: 6

        StepText {
            textStyle: "callout"
            weight: Font.DemiBold
            text: lines.words.accessHelpTitle
            color: DesignTokens.goldDeep
        }
        Repeater {
            model: lines.firstOpen.accessHelpSteps
            delegate: StepText {
                required property string modelData
                required property int index
                objectName: "mac.fda.help.step" + (index + 1)
                width: parent.width
                text: (index + 1) + ". " + modelData
                color: Color.text
            }
        }
        Row {
            spacing: 8
            topPadding: 4
            bottomPadding: 4
            StepButton {
                objectName: "mac.fda.openFolder"
                look: "pink"
                text: lines.words.openFolder
                onClicked: lines.firstOpen.openReadSourceFolder()
            }
            StepButton {
                objectName: "mac.fda.checkAgain"
                text: lines.words.checkAgain
                onClicked: lines.firstOpen.checkAgain()
            }
        }
    }

    StepText {
        objectName: "mac.fda.detail"
        text: lines.firstOpen.fdaDetail
    }
}
