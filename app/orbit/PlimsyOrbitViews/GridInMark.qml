import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyText

// A grid person's LinkedIn mark: the "in" square, blue for a confirmed match, grey for a likely
// one; a click opens their LinkedIn profile.
FocusButton {
    id: mark
    property bool confirmed: false

    objectName: "mac.orbit.row.linkedin"
    // The grid is one Tab stop whose keys walk the lines and rows; the mark is the mouse's way to
    // the profile (the keys have the card's), so Shift+Tab from the dock comes back to a row.
    focusPolicy: Qt.ClickFocus
    Accessible.role: Accessible.Button
    Accessible.name: "Open their LinkedIn profile"
    readonly property real side: Math.round(MacFont.pointSize("callout", Plimsy.textScale) + 3)
    implicitWidth: side
    implicitHeight: side
    contentItem: LinkedInMark { blue: mark.confirmed; size: mark.side }
}
