import QtQuick
import QtQuick.Templates as T
import PlimsyStyle

// One item of a MacMenu: its words in the page's text size, filled pink while the pointer or the
// keys are on it, with a check mark before the choice in force (`checked`).
T.MenuItem {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 4
    leftPadding: Math.round(26 * Plimsy.textScale)
    rightPadding: 12
    opacity: enabled ? 1 : Size.disabledOpacity
    Accessible.name: text

    indicator: Symbol {
        x: Math.round(6 * Plimsy.textScale)
        anchors.verticalCenter: parent.verticalCenter
        visible: control.checked
        name: "checkmark"
        size: Math.round(14 * Plimsy.textScale)
        color: control.highlighted ? Color.onPrimary : Color.text
    }
    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: Type.zoomedSystemFont("body", Plimsy.textScale)
        color: control.highlighted ? Color.onPrimary : Color.text
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        implicitWidth: 160
        implicitHeight: Math.round(24 * Plimsy.textScale)
        radius: 5
        color: control.highlighted ? Color.primary : "transparent"
    }
}
