import QtQuick
import QtQuick.Layouts
import PlimsyStyle

// One card of a run at a time, changed by a horizontal swipe of at least 60 points (left for the
// next, right for the previous, wrapping round), with page dots and the count below when
// `showsCount`. The card is made from `card`, whose root declares `property int pageIndex`. While
// dragged it follows half the finger's travel and fades to at most 0.35; on release it springs
// back. The index stays the caller's: a swipe emits `moved`, the caller writes it back. With no
// cards nothing is drawn.
Item {
    id: root

    property int count: 0
    property int index: 0
    property var identifier: null
    property bool showsCount: false
    property Component card

    signal moved(int index)

    readonly property int current: Paging.current(index, count)
    /// Horizontal offset of the card while it is dragged.
    property real drag: 0
    property point travel: Qt.point(0, 0)
    // True from a release until the next drag: only the return to rest is animated.
    property bool springing: false

    function followDrag(dx, dy) {
        if (count < 2)
            return
        if (Math.abs(dx) > Math.abs(dy)) {
            springing = false
            drag = dx / 2
        }
    }
    function endDrag(dx, dy) {
        const by = Paging.delta(dx, dy)
        springing = true
        drag = 0
        if (count > 1 && by !== 0)
            root.moved(Paging.step(index, by, count))
    }

    visible: count >= 1
    implicitWidth: column.implicitWidth
    implicitHeight: count >= 1 ? column.implicitHeight : 0

    Behavior on drag {
        enabled: root.springing
        SpringAnimation {
            spring: 5
            damping: 0.85
        }
    }

    ColumnLayout {
        id: column
        width: root.width
        spacing: 8

        Item {
            objectName: root.identifier ? root.identifier + ".pages" : ""
            Layout.fillWidth: true
            implicitWidth: loader.implicitWidth
            implicitHeight: loader.implicitHeight
            Accessible.role: Accessible.Grouping

            Loader {
                id: loader
                x: root.drag
                width: parent.width
                opacity: 1 - Math.min(Math.abs(root.drag) / 400, 0.35)
                active: root.count >= 1
                sourceComponent: root.card
                onLoaded: item.pageIndex = Qt.binding(() => root.current)
            }
            DragHandler {
                id: dragger
                target: null
                dragThreshold: 20
                onTranslationChanged: {
                    root.travel = Qt.point(translation.x, translation.y)
                    if (active)
                        root.followDrag(translation.x, translation.y)
                }
                onActiveChanged: {
                    if (!active)
                        root.endDrag(root.travel.x, root.travel.y)
                }
            }
        }
        PageDots {
            visible: root.showsCount
            Layout.alignment: Qt.AlignHCenter
            count: root.count
            index: root.index
            identifier: root.identifier
            showsText: true
            onMoved: index => root.moved(index)
        }
    }
}
