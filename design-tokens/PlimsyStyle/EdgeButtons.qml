pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import PlimsyStyle

// A card (the items declared inside) between up to four answer buttons: "no" left, "likely" right,
// "best" above and "skip" below. A press, or a drag of the card that ends at least 40 points away
// towards an edge, gives that answer: it runs the answer's `action` when it has one and emits
// `answered`. An absent answer has no button and its direction does nothing; the card never moves.
Item {
    id: root

    /// Each answer is null (absent) or { title, identifier (optional), action (optional function) }.
    property var no: null
    property var likely: null
    property var skip: null
    property var best: null
    /// The card.
    default property alias card: cardSlot.data

    signal answered(string role)

    /// Gives the answer of a role, when that answer is present.
    function answer(role) {
        const given = root[role]
        if (!given)
            return
        if (typeof given.action === "function")
            given.action()
        root.answered(role)
    }

    /// The answer a finished drag gives: horizontal when |dx| > |dy|, then by sign; none when
    /// the drag is shorter than 40 points.
    function roleOfDrag(dx, dy) {
        if (Math.hypot(dx, dy) < 40)
            return ""
        if (Math.abs(dx) > Math.abs(dy))
            return dx > 0 ? "likely" : "no"
        return dy > 0 ? "skip" : "best"
    }

    implicitWidth: 300
    implicitHeight: 300

    component EdgeButton: FocusButton {
        id: button

        property string role
        property var given: null
        readonly property bool side: role === "no" || role === "likely"

        visible: given !== null && given !== undefined
        objectName: visible && given.identifier ? given.identifier : ""
        text: visible ? given.title : ""
        padding: 0
        Accessible.name: text
        onClicked: root.answer(role)

        background: EdgeLook {
            role: button.role
        }
        contentItem: Item {
            StyledText {
                anchors.centerIn: parent
                // A side title is turned a quarter: anticlockwise on the left, clockwise on the right.
                rotation: button.role === "no" ? -90 : (button.role === "likely" ? 90 : 0)
                role: "chip"
                weight: Font.Bold
                text: button.text
                color: EdgeRole.tint(button.role)
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        RowLayout {
            visible: root.best !== null
            spacing: 8
            Item { visible: root.no !== null; Layout.preferredWidth: Size.edgeSide; Layout.preferredHeight: 1 }
            EdgeButton { role: "best"; given: root.best; Layout.fillWidth: true; Layout.preferredHeight: 36 }
            Item { visible: root.likely !== null; Layout.preferredWidth: Size.edgeSide; Layout.preferredHeight: 1 }
        }
        RowLayout {
            Layout.fillHeight: true
            spacing: 8
            EdgeButton { role: "no"; given: root.no; Layout.preferredWidth: Size.edgeSide; Layout.fillHeight: true }
            Item {
                id: cardArea
                objectName: "edgeCard"
                Layout.fillWidth: true
                Layout.fillHeight: true

                Item {
                    id: cardSlot
                    anchors.fill: parent
                }
                DragHandler {
                    id: drag
                    property vector2d last
                    target: null
                    dragThreshold: 40
                    onTranslationChanged: if (active) last = translation
                    onActiveChanged: {
                        if (active)
                            return
                        const role = root.roleOfDrag(last.x, last.y)
                        if (role !== "")
                            root.answer(role)
                    }
                }
            }
            EdgeButton { role: "likely"; given: root.likely; Layout.preferredWidth: Size.edgeSide; Layout.fillHeight: true }
        }
        RowLayout {
            visible: root.skip !== null
            spacing: 8
            Item { visible: root.no !== null; Layout.preferredWidth: Size.edgeSide; Layout.preferredHeight: 1 }
            EdgeButton { role: "skip"; given: root.skip; Layout.fillWidth: true; Layout.preferredHeight: 48 }
            Item { visible: root.likely !== null; Layout.preferredWidth: Size.edgeSide; Layout.preferredHeight: 1 }
        }
    }
}
