import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyWindow

// Above a people list read without the message and call signals: what is missing and a link to
// the Setup page, kept at the leading side.
Item {
    id: line

    /// The window's interface words (FirstOpenModel.words).
    required property firstOpenWords words
    signal open()

    objectName: "mac.signalsOff"
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: words.signalsOffLine + " " + words.openSetup

    Row {
        id: row
        spacing: 8
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "lock"
            color: Color.gold
            size: MacFont.pointSize("callout", Plimsy.textScale)
        }
        MacText {
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "callout"
            text: line.words.signalsOffLine
            color: Color.muted
        }
        MacText {
            objectName: "mac.signalsOff.setup"
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "callout"
            weight: Font.DemiBold
            text: line.words.openSetup
            color: Color.gold
            Accessible.role: Accessible.Button
            Accessible.name: text
            TapHandler { onTapped: line.open() }
            FocusStop { onActivated: line.open() }
        }
    }
}
