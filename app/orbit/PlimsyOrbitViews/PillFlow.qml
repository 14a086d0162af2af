import QtQuick

// Lays its shown children out from the left in lines no wider than `lineWidth` (all on one line
// while it is 0), each child centred in a line `lineHeight` tall. `oneLineWidth` is what they
// take on one line, whatever `lineWidth` is.
Item {
    id: flow
    property real lineWidth: 0
    property real lineHeight: 0
    property real gap: 8

    readonly property real oneLineWidth: placesWithin(0).width
    readonly property var places: placesWithin(lineWidth)

    implicitWidth: places.width
    implicitHeight: places.height

    // The children's places and the size they take, wrapping before a child that would end past
    // `width` (never before the first of a line), and how many lines they take.
    function placesWithin(width) {
        const items = []
        let x = 0
        let line = 0
        let widest = 0
        for (let index = 0; index < children.length; ++index) {
            const child = children[index]
            if (!child.visible) {
                items.push({ x: 0, y: 0 })
                continue
            }
            if (width > 0 && x > 0 && x + child.implicitWidth > width) {
                ++line
                x = 0
            }
            // Whole pixels, as a centring anchor gives.
            items.push({ x: x, y: line * (lineHeight + gap) + Math.round((lineHeight - child.implicitHeight) / 2) })
            widest = Math.max(widest, x + child.implicitWidth)
            x += child.implicitWidth + gap
        }
        return { items: items, width: widest, height: (line + 1) * lineHeight + line * gap, lines: line + 1 }
    }

    Component.onCompleted: place()
    onPlacesChanged: place()

    function place() {
        for (let index = 0; index < children.length && index < places.items.length; ++index) {
            children[index].x = places.items[index].x
            children[index].y = places.items[index].y
        }
    }
}
