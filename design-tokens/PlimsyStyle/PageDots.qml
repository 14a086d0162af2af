pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle

// Where a run of cards stands: a 7-point dot per card with the current one gold (no dots beyond
// 12 cards), and, when `showsText`, the count "N of M". Read as one adjustable element whose name
// is the count line: increment and decrement ask for the next and the previous card, wrapping
// round. The index stays the caller's: a request is the `moved` signal, the caller writes it back.
// A negative count draws no dots and reads as 0 cards.
Row {
    id: root

    property int count: 0
    property int index: 0
    property var identifier: null
    property bool showsText: false

    signal moved(int index)

    readonly property int cards: Math.max(0, count)
    readonly property int current: Paging.current(index, cards)
    readonly property string countText: Paging.countLine(current, cards)

    function advance(by) {
        if (cards < 2)
            return
        root.moved(Paging.step(index, by, cards))
    }

    objectName: identifier ? identifier + ".page" : ""
    spacing: 6
    height: Math.max(18, implicitHeight)
    Accessible.role: Accessible.Slider
    Accessible.name: countText
    Accessible.onIncreaseAction: advance(1)
    Accessible.onDecreaseAction: advance(-1)

    Repeater {
        model: root.cards <= Paging.maxDots ? root.cards : 0
        ShapeBox {
            required property int index
            objectName: "dot"
            anchors.verticalCenter: parent.verticalCenter
            width: 7
            height: 7
            radius: Radius.pill
            fillColor: index === root.current ? Color.gold : Color.line2
            Accessible.ignored: true
        }
    }
    StyledText {
        objectName: "pageCount"
        visible: root.showsText
        anchors.verticalCenter: parent.verticalCenter
        leftPadding: 4
        role: "subLine"
        text: root.countText
        color: Color.muted
        Accessible.ignored: true
    }
}
