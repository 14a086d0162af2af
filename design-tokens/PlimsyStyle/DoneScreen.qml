import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import PlimsyStyle

// The screen that closes a flow: an optional symbol in a tinted circle, the title, an optional
// line and the extra content (the items declared inside), centred in a scrolling area, with up to
// two buttons fixed below. Presence, not emptiness, decides every optional element.
Item {
    id: root

    /// The texts: { title, line, primary, secondary }; the last three optional.
    property var content: ({ title: "" })
    /// The identifiers of the same four elements, the last three optional.
    property var ids: ({ title: "" })
    /// Optional symbol name; an empty or unknown name still draws the tinted circle.
    property var glyph: null
    default property alias extra: extraSlot.data

    signal primaryClicked()
    signal secondaryClicked()

    function present(value) { return value !== undefined && value !== null }
    function idOf(key) { return ids && present(ids[key]) ? ids[key] : "" }
    readonly property bool hasButtons: present(content.primary) || present(content.secondary)

    ColumnLayout {
        anchors.fill: parent
        anchors.bottomMargin: 8
        spacing: 12

        Flickable {
            id: scroller
            objectName: "doneScreen"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: Math.max(height, column.implicitHeight + 44)
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: column
                width: scroller.width
                y: Math.max(22, (scroller.height - implicitHeight) / 2)
                spacing: 12

                Item {
                    objectName: "doneScreen.glyph"
                    visible: root.present(root.glyph)
                    Layout.alignment: Qt.AlignHCenter
                    Layout.bottomMargin: 4
                    implicitWidth: Size.doneGlyph
                    implicitHeight: Size.doneGlyph
                    Accessible.ignored: true

                    ShapeBox {
                        anchors.fill: parent
                        radius: Radius.pill
                        fillColor: Color.alpha(Color.good, 0.18)
                    }
                    Symbol {
                        anchors.centerIn: parent
                        name: root.present(root.glyph) ? root.glyph : ""
                        size: 34
                        color: Color.good
                    }
                }
                StyledText {
                    objectName: root.idOf("title")
                    Layout.fillWidth: true
                    role: "flowTitle"
                    text: root.content.title
                    color: Color.text
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                StyledText {
                    objectName: root.idOf("line")
                    visible: root.present(root.content.line)
                    Layout.fillWidth: true
                    role: "body"
                    text: visible ? root.content.line : ""
                    color: Color.muted
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
                ColumnLayout {
                    id: extraSlot
                    Layout.fillWidth: true
                    spacing: 0
                }
            }
        }
        ColumnLayout {
            visible: root.hasButtons
            Layout.fillWidth: true
            spacing: 4

            PrimaryButton {
                objectName: root.idOf("primary")
                visible: root.present(root.content.primary)
                title: visible ? root.content.primary : ""
                onClicked: root.primaryClicked()
            }
            TextButtonStyle {
                objectName: root.idOf("secondary")
                visible: root.present(root.content.secondary)
                Layout.alignment: Qt.AlignHCenter
                bold: true
                text: visible ? root.content.secondary : ""
                onClicked: root.secondaryClicked()
            }
        }
    }
}
