pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import PlimsyStyle

// One step of a walk-through: the counter with the close and skip buttons, the progress bars, the
// title, the line with its emphasised words and the step's content (the items declared inside) in
// a scrolling area, an optional toast, and the back and primary buttons. Every part carries an
// identifier built from `identifier`. The step keeps no state: each button only emits its signal.
Rectangle {
    id: root

    /// Where the step stands: made with `Walkthroughs.chrome(name, step, count, first, kind, skippable)`.
    property var chrome: Walkthroughs.chrome("", 0, 1, 0, "optIn", false)
    /// The caller's words: { done, cancel, back, skip, next }.
    property var words: ({ done: "", cancel: "", back: "", skip: "", next: "" })
    property string identifier
    property string title
    property var line: null
    property var emphasis: []
    property string next
    property var nextDetail: null
    property var nextID: null
    property bool nextEnabled: true
    /// Optional toast: { text, undo }.
    property var toast: null
    default property alias content: contentSlot.data

    signal closeClicked()
    signal skipClicked()
    signal backClicked()
    signal nextClicked()
    signal undoClicked()

    function wordFor(close) { return close === "done" ? words.done : close === "cancel" ? words.cancel : words.back }

    objectName: identifier
    color: Color.bg
    Accessible.role: Accessible.Grouping
    Accessible.name: chrome.kicker

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 8
        spacing: 0

        Item {
            Layout.fillWidth: true
            implicitHeight: Math.max(Size.tapTarget, closeButton.implicitHeight, kicker.implicitHeight)

            StyledText {
                id: kicker
                objectName: root.identifier + ".kicker"
                x: 76
                width: parent.width - 152
                anchors.verticalCenter: parent.verticalCenter
                role: "sectionHeader"
                text: root.chrome.kicker
                color: Color.muted
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: font.pointSize * 0.8
                Accessible.name: root.chrome.kicker
            }
            NavTextButton {
                id: closeButton
                objectName: root.identifier + "." + root.chrome.close
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                title: root.wordFor(root.chrome.close)
                bold: root.chrome.kind === "optIn"
                onClicked: root.chrome.kind === "setup" && root.chrome.first < root.chrome.step
                           ? root.backClicked() : root.closeClicked()
            }
            NavTextButton {
                objectName: root.chrome.skippable ? root.identifier + ".skip" : ""
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.chrome.skippable
                title: root.words.skip
                onClicked: root.skipClicked()
            }
        }
        Row {
            Layout.fillWidth: true
            Layout.topMargin: 2
            Layout.bottomMargin: 12
            spacing: 6
            Accessible.role: Accessible.Grouping
            Accessible.name: root.chrome.kicker

            Repeater {
                model: root.chrome.bars
                delegate: ShapeBox {
                    required property bool modelData
                    required property int index
                    objectName: root.identifier + ".bar." + index
                    width: 22
                    height: 4
                    radius: Radius.pill
                    fillColor: modelData ? Color.gold : Color.raise
                    Accessible.role: Accessible.Indicator
                    Accessible.name: modelData ? qsTr("on") : qsTr("off")
                }
            }
        }
        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + 20
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: column
                y: 4
                width: scroller.width
                spacing: 12

                StyledText {
                    objectName: root.identifier + ".title"
                    Layout.fillWidth: true
                    role: "flowTitle"
                    text: root.title
                    color: Color.text
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                StyledText {
                    objectName: root.identifier + ".line"
                    visible: root.line !== null && root.line !== undefined
                    Layout.fillWidth: true
                    role: "body"
                    textFormat: Text.StyledText
                    text: visible ? Walkthroughs.emphasised(root.line, root.emphasis) : ""
                    wrapMode: Text.Wrap
                    Accessible.name: visible ? root.line : ""
                }
                ColumnLayout {
                    id: contentSlot
                    Layout.fillWidth: true
                    spacing: 0
                }
            }
        }
        Toast {
            objectName: visible ? root.identifier + ".toast" : ""
            visible: root.toast !== null && root.toast !== undefined
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 8
            Layout.maximumWidth: parent.width
            identifier: root.identifier + ".toast"
            text: visible ? root.toast.text : ""
            undo: visible ? root.toast.undo : null
            onUndone: root.undoClicked()
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 12

            TextButtonStyle {
                objectName: root.chrome.showsBack ? root.identifier + ".back" : ""
                visible: root.chrome.showsBack
                Layout.leftMargin: 4
                Layout.rightMargin: 4
                bold: true
                text: root.words.back
                onClicked: root.backClicked()
            }
            PrimaryButton {
                objectName: root.nextID ? root.nextID : root.identifier + ".next"
                enabled: root.nextEnabled
                title: root.next
                detail: root.nextDetail
                onClicked: root.nextClicked()
            }
        }
    }
}
