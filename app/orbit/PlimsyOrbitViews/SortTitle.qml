import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// A sortable column title: the header's words, with an arrow while its sort is the grid's.
Item {
    id: title
    required property MacOrbitModel page
    /// The header's name: person, type, ring, pull, city, last or added.
    required property string header
    property string text
    property int horizontalAlignment: Text.AlignLeft

    readonly property var keyOfHeader: ({
        "person": "name", "type": "typeRing", "ring": "ringType", "pull": "pullTypeRing",
        "city": "city", "last": "last", "added": "added"
    })
    readonly property bool active: page.sortKey === keyOfHeader[header]
    readonly property string arrow: active ? (page.sortReversed ? " \u25b4" : " \u25be") : ""

    objectName: "mac.orbit.header." + header
    implicitHeight: label.implicitHeight
    implicitWidth: label.implicitWidth
    Accessible.role: Accessible.Button
    // The direction in words, not as the drawn triangle.
    Accessible.name: text + (active ? (page.sortReversed ? ", sorted, reversed" : ", sorted") : "")
    Accessible.onPressAction: title.page.clickHeader(title.header)

    OrbitText {
        id: label
        anchors.fill: parent
        style: "caption"
        weight: Font.DemiBold
        horizontalAlignment: title.horizontalAlignment
        color: title.active ? Color.text : Color.dim
        text: title.text + title.arrow
    }
    MouseArea {
        anchors.fill: parent
        onClicked: title.page.clickHeader(title.header)
    }
    FocusStop { onActivated: title.page.clickHeader(title.header) }
}
