import QtQuick
import QtQuick.Templates as T
import PlimsyStyle

// A gold navigation word in the nav role, heavy when `bold` and semibold otherwise, centred in a
// tap area at least 44 by 44.
FocusButton {
    id: control

    property string title
    property bool bold: false

    text: title
    padding: 0
    implicitWidth: Math.max(Size.tapTarget, implicitContentWidth)
    implicitHeight: Math.max(Size.tapTarget, implicitContentHeight)

    contentItem: StyledText {
        role: "nav"
        weight: control.bold ? Font.ExtraBold : Font.DemiBold
        text: control.title
        color: Color.gold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
