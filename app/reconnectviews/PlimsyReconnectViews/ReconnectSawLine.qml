import QtQuick
import PlimsyStyle
import PlimsyReconnectViews

// A contact the Mac saw in Messages, offered as a try: its sentence with Yes and No.
Row {
    id: saw
    required property ReconnectPageView page
    required property string key
    required property string line

    objectName: "mac.reconnect.saw"
    Accessible.role: Accessible.Grouping
    // Yes and No are heard within their question.
    Accessible.name: saw.line
    spacing: 8

    ReconnectText {
        width: Math.max(0, saw.width - yes.width - no.width - 2 * saw.spacing)
        text: saw.line
        style: "caption"
        color: Color.muted
        wraps: true
    }
    ReconnectLinkButton {
        id: yes
        objectName: "mac.reconnect.saw.yes"
        text: saw.page.word("yes")
        weight: Font.Bold
        onClicked: saw.page.sawYes(saw.key)
    }
    ReconnectLinkButton {
        id: no
        objectName: "mac.reconnect.saw.no"
        text: saw.page.word("no")
        tint: Color.muted
        onClicked: saw.page.sawNo(saw.key)
    }
}
