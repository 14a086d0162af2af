import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyWindow
import PlimsySyncViews

// The first-open walk-through: pair with the phone, give the head start, then sync or send it.
// It draws the step states the model computes and decides nothing itself. Filling the window it
// has no close action and shows the lead line; in the pair-flow sheet it shows "Close" instead.
Flickable {
    id: view

    required property FirstOpenModel firstOpen
    property bool closable: false
    readonly property var words: firstOpen.words
    // Open while the privacy paragraph shows; closed whenever the view is made anew.
    property bool showsWhySafe: false
    signal closeRequested()

    objectName: "mac.first"
    Accessible.role: Accessible.Pane
    Accessible.name: words.title
    contentWidth: width
    contentHeight: column.implicitHeight + 64
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Rectangle {
        parent: view
        anchors.fill: parent
        z: -1
        color: Color.bg
    }

    Column {
        id: column
        x: Math.max(32, (view.width - width) / 2)
        y: 32
        width: Math.min(620, view.width - 64)
        spacing: 12

        // Header.
        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, close.visible ? close.implicitHeight : 0)
            MacText {
                id: title
                objectName: "mac.first.title"
                anchors.verticalCenter: parent.verticalCenter
                sizesUp: 1
                textStyle: "title2"
                weight: Font.Bold
                text: view.words.title
                color: Color.text
            }
            StepButton {
                id: close
                objectName: "mac.first.pairFlow.close"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: view.closable
                text: view.words.close
                onClicked: view.closeRequested()
            }
        }

        StepText {
            objectName: "mac.first.lead"
            visible: !view.closable
            textStyle: "title2"
            weight: Font.Normal
            text: view.words.lead
            bottomPadding: 4
        }

        StepCard {
            objectName: "mac.first.step1"
            number: 1
            stepState: view.firstOpen.pairState

            StepText {
                textStyle: "headline"
                text: view.firstOpen.paired ? view.words.pairedTitle : view.words.pairTitle
                color: Color.text
            }
            StepText {
                objectName: "mac.first.pairHow"
                visible: !view.firstOpen.paired
                text: view.words.pairHow
            }
            PairingLines { firstOpen: view.firstOpen }
        }

        StepCard {
            objectName: "mac.first.step2"
            number: 2
            stepState: view.firstOpen.headStartState

            StepText {
                textStyle: "headline"
                text: view.words.headStartTitle
                color: Color.text
            }
            StepText { text: view.words.headStartBody }
            StepText {
                objectName: "mac.first.headStartSkipped"
                visible: view.firstOpen.headStartSkipped
                text: view.words.headStartSkipped
            }
            FullDiskAccessLines {
                visible: !view.firstOpen.headStartSkipped
                firstOpen: view.firstOpen
            }
            StepButton {
                objectName: "mac.first.notNow"
                visible: !view.firstOpen.headStartSkipped && view.firstOpen.fda === "missing"
                text: view.words.notNow
                onClicked: view.firstOpen.declineAccess()
            }
            StepText {
                visible: !view.firstOpen.headStartSkipped && view.firstOpen.fda === "missing"
                text: view.words.notNowDetail
            }
            StepButton {
                objectName: "mac.first.whySafe"
                text: view.words.whySafe
                onClicked: view.showsWhySafe = !view.showsWhySafe
            }
            StepText {
                objectName: "mac.first.privacy"
                visible: view.showsWhySafe
                text: view.words.privacyBody
            }
        }

        StepCard {
            objectName: "mac.first.step3"
            number: 3
            stepState: view.firstOpen.syncState

            StepText {
                objectName: "mac.first.syncTitle"
                textStyle: "headline"
                text: view.firstOpen.syncBuilt ? view.words.syncTitle : view.words.airDropTitle
                color: Color.text
            }
            StepText {
                visible: view.firstOpen.syncBuilt
                text: view.words.syncBody
            }
            StepText {
                objectName: "mac.sync.synced"
                visible: view.firstOpen.syncBuilt && view.firstOpen.onboarding === "synced"
                text: view.firstOpen.syncedLine
            }
            Row {
                visible: view.firstOpen.syncBuilt && view.firstOpen.onboarding === "syncing"
                width: parent.width
                spacing: 8
                Spinner { anchors.verticalCenter: parent.verticalCenter }
                StepText {
                    objectName: "mac.sync.syncing"
                    width: parent.width - 24
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.words.syncing
                }
            }
            StepText {
                objectName: "mac.sync.sendByAirDrop"
                visible: view.firstOpen.syncBuilt && view.firstOpen.onboarding === "notReached"
                textStyle: "headline"
                text: view.words.sendByAirDropInstead
                color: Color.text
            }
            StepText {
                objectName: "mac.sync.reason"
                visible: view.firstOpen.syncBuilt && view.firstOpen.onboarding === "notReached"
                text: view.firstOpen.reasonLine
                color: DesignTokens.goldDeep
            }
            AirDropSendLines {
                id: sendLines
                width: parent.width
                sizesUp: 1
                visible: view.firstOpen.showsAirDrop
                lines: view.firstOpen.airDrop
            }
            // Return presses the read or send button, the default one, while no code is typed.
            Shortcut {
                sequences: ["Return", "Enter"]
                enabled: sendLines.visible && view.firstOpen.airDrop.mainEnabled && !view.firstOpen.showsCodeEntry
                onActivated: view.firstOpen.airDrop.main()
            }
            StepText {
                visible: !view.firstOpen.showsAirDrop && !view.firstOpen.syncBuilt
                text: view.words.readWaiting
            }
        }

        TextEdit {
            textFormat: TextEdit.PlainText
            objectName: "mac.build"
            width: parent.width
            topPadding: 8
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            text: view.firstOpen.buildLine
            font.family: "monospace"
            font.pixelSize: MacFont.pointSize("caption", Plimsy.textScale, 1)
            color: Color.muted
        }
    }
}
