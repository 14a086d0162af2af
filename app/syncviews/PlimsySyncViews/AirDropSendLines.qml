import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyText
import PlimsySyncViews

// The read-and-send lines of the head start by AirDrop: what the last read or send produced, the
// read (or send) button with "Send everything" and "Show the file", the send's outcome and where
// to tap on the phone. `lines` is their model (MacAirDropLinesModel).
Column {
    id: root

    required property MacAirDropLinesModel lines
    /// Type-ladder steps every text and button label moves up (the walk-through's 1).
    property int sizesUp: 0

    // A push button whose label moves up `sizesUp` steps.
    component LinesButton: MacButton {
        property int sizesUp: 0
        labelFont: MacFont.font(filled && !small ? "body" : "callout", Plimsy.textScale, sizesUp,
                                look === "quiet" ? Font.Medium : Font.DemiBold)
    }

    spacing: 8

    SyncText {
        sizesUp: root.sizesUp
        objectName: root.lines.statusIsProgress ? "mac.result" : "mac.lastSent"
        visible: text !== ""
        width: parent.width
        style: "callout"
        text: root.lines.statusLine
        color: Color.muted
        wrapMode: Text.Wrap
    }

    Row {
        topPadding: 4
        spacing: 8

        LinesButton {
            sizesUp: root.sizesUp
            objectName: "mac.airDrop.main"
            look: "pink"
            text: root.lines.mainTitle
            enabled: root.lines.mainEnabled
            onClicked: root.lines.main()
        }
        LinesButton {
            sizesUp: root.sizesUp
            objectName: "mac.airDrop.sendEverything"
            visible: root.lines.showsSendEverything
            anchors.verticalCenter: parent.verticalCenter
            look: "quiet"
            text: "Send everything"
            enabled: root.lines.sendEverythingEnabled
            onClicked: root.lines.sendEverything()
        }
        LinesButton {
            sizesUp: root.sizesUp
            objectName: "mac.airDrop.showFile"
            anchors.verticalCenter: parent.verticalCenter
            look: "quiet"
            text: "Show the file"
            enabled: root.lines.showFileEnabled
            onClicked: root.lines.showFile()
        }
        Controls.BusyIndicator {
            visible: root.lines.reading
            running: visible
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 18
            implicitHeight: 18
        }
    }

    SyncText {
        sizesUp: root.sizesUp
        objectName: "mac.sendsByAirDrop"
        visible: root.lines.showsSendsByAirDrop
        width: parent.width
        style: "caption"
        text: "Reads this Mac, then opens AirDrop to send it to your iPhone."
        color: Color.muted
        wrapMode: Text.Wrap
    }

    Row {
        objectName: "mac.airDrop.sent"
        visible: root.lines.sent
        spacing: 4
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: "checkmark"
            color: Color.good
            size: 12
        }
        SyncText { sizesUp: root.sizesUp; style: "body"; text: "Sent"; color: Color.good }
    }

    SyncText {
        sizesUp: root.sizesUp
        objectName: "mac.airDrop.failure"
        visible: text !== ""
        width: parent.width
        style: "body"
        text: root.lines.failure
        color: Color.primary
        wrapMode: Text.Wrap
    }

    SyncText {
        sizesUp: root.sizesUp
        objectName: "mac.airDropHint"
        visible: root.lines.showsHint
        width: parent.width
        style: "headline"
        textFormat: Text.StyledText
        text: "On your iPhone, tap <font color=\"" + Color.primary + "\">Plimsy</font> at the bottom of the AirDrop page"
        color: Color.text
        wrapMode: Text.Wrap
        Accessible.name: "On your iPhone, tap Plimsy at the bottom of the AirDrop page."
    }
}
