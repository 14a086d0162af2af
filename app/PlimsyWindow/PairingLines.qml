import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyWindow

// Step 1's lines: the code entry with "Pair" until a pairing by code exists, then the
// fingerprint with "Pair again"; the Wi-Fi pairing line of the sync controller; and the notice a
// pairing link left.
Column {
    id: lines

    required property FirstOpenModel firstOpen
    readonly property MacModel model: firstOpen.model
    readonly property var words: firstOpen.words

    width: parent ? parent.width : implicitWidth
    spacing: 8

    // Paired by code: the fingerprint (never the salt) and "Pair again".
    Row {
        objectName: "mac.pair.paired"
        visible: lines.firstOpen.fingerprintLine !== ""
        spacing: 8
        // The fingerprint's digits line up in the monospaced design.
        Text {
            textFormat: Text.PlainText
            objectName: "mac.pair.fingerprint"
            anchors.verticalCenter: parent.verticalCenter
            text: lines.firstOpen.fingerprintLine
            font.family: "monospace"
            font.pixelSize: MacFont.pointSize("callout", Plimsy.textScale, 1)
            color: Color.muted
        }
        StepText {
            width: implicitWidth
            anchors.verticalCenter: parent.verticalCenter
            text: "\u00B7"
        }
        StepText {
            id: pairAgain
            objectName: "mac.pair.again"
            width: implicitWidth
            anchors.verticalCenter: parent.verticalCenter
            text: lines.words.pairAgain
            color: Color.primary
            Accessible.role: Accessible.Button
            Accessible.name: text
            TapHandler { onTapped: lines.firstOpen.pairAgain() }
            FocusStop { onActivated: lines.firstOpen.pairAgain() }
        }
    }

    // Pair again waits for the user to unlock the keyring: said, with Cancel, as on the Sync page.
    Row {
        objectName: "mac.pair.keyringWait"
        visible: lines.firstOpen.keyringWaitLine !== ""
        width: parent.width
        spacing: 8
        StepText {
            width: Math.min(implicitWidth, parent.width - keyringCancel.implicitWidth - 8)
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "callout"
            text: lines.firstOpen.keyringWaitLine
            color: Color.muted
        }
        StepText {
            id: keyringCancel
            objectName: "mac.pair.keyringWait.cancel"
            width: implicitWidth
            anchors.verticalCenter: parent.verticalCenter
            textStyle: "callout"
            text: lines.words.cancel
            color: Color.primary
            Accessible.role: Accessible.Button
            Accessible.name: text
            TapHandler { onTapped: lines.firstOpen.cancelKeyringWait() }
            FocusStop { onActivated: lines.firstOpen.cancelKeyringWait() }
        }
    }

    // Not paired yet: the code field and "Pair".
    Column {
        objectName: "mac.pair.entry"
        visible: lines.firstOpen.showsCodeEntry
        width: parent.width
        spacing: 6
        topPadding: 4

        Row {
            spacing: 12
            CodeField {
                id: code
                anchors.verticalCenter: parent.verticalCenter
                placeholder: lines.words.codePlaceholder
                text: lines.model.codeText
                onEdited: (typed) => lines.model.codeText = typed
                onSubmitted: lines.firstOpen.submitCode()
            }
            StepButton {
                objectName: "mac.pair.button"
                anchors.verticalCenter: parent.verticalCenter
                look: "pink"
                small: true
                text: lines.words.pairButton
                enabled: lines.firstOpen.canPressPair
                onClicked: lines.firstOpen.submitCode()
            }
            Spinner {
                anchors.verticalCenter: parent.verticalCenter
                visible: lines.firstOpen.pairing
            }
        }
        StepText {
            objectName: "mac.pair.error"
            visible: lines.model.codeError !== ""
            textStyle: "caption"
            text: lines.model.codeError
            color: Color.primary
        }
    }

    // The sync controller's Wi-Fi pairing line and its problem line.
    Column {
        objectName: "mac.sync.pairing"
        visible: lines.firstOpen.syncBuilt
        width: parent.width
        spacing: 6

        Row {
            visible: lines.firstOpen.wifiLineKind === "waiting"
            width: parent.width
            spacing: 8
            Spinner { anchors.verticalCenter: parent.verticalCenter }
            StepText {
                objectName: "mac.sync.waiting"
                width: Math.min(implicitWidth, parent.width - 120)
                anchors.verticalCenter: parent.verticalCenter
                text: lines.firstOpen.wifiLine
            }
            StepText {
                objectName: "mac.sync.waiting.cancel"
                width: implicitWidth
                anchors.verticalCenter: parent.verticalCenter
                text: lines.words.cancel
                color: Color.primary
                Accessible.role: Accessible.Button
                Accessible.name: text
                TapHandler { onTapped: lines.firstOpen.cancelWiFiCode() }
                FocusStop { onActivated: lines.firstOpen.cancelWiFiCode() }
            }
        }
        StepText {
            visible: lines.firstOpen.wifiLineKind === "paired" || lines.firstOpen.wifiLineKind === "hint"
            textStyle: lines.firstOpen.wifiLineKind === "hint" ? "caption" : "callout"
            text: lines.firstOpen.wifiLine
        }
        StepText {
            objectName: "mac.sync.problem"
            visible: lines.firstOpen.syncProblem !== ""
            textStyle: "caption"
            text: lines.firstOpen.syncProblem
            color: Color.primary
        }
    }

    StepText {
        objectName: "mac.pair.notice"
        visible: lines.model.linkNotice !== ""
        text: lines.model.linkNotice
        color: Color.text
    }
}
