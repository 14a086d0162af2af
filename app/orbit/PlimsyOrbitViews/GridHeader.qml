pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// The grid's pinned header: select-all, then one title per slot of the column plan, centred on
// the header's middle line; sortable titles show the sort's arrow.
Rectangle {
    id: header
    required property MacOrbitModel page
    /// The optional columns drawn, by raw value.
    required property var columns
    readonly property real zoom: Plimsy.textScale

    color: Color.surface
    implicitHeight: cells.implicitHeight + 16 + 1

    OrbitColumnsLayout {
        id: cells
        x: 12
        y: 8
        width: header.width - 24
        height: implicitHeight
        zoom: header.zoom
        centered: true
        columns: header.columns

        GridCheck {
            objectName: "mac.orbit.selectAll"
            label: "Select all shown"
            on: header.page.allShownSelected
            enabled: header.page.shownCount > 0
            onToggled: header.page.toggleSelectAllShown()
        }
        SortTitle { page: header.page; header: "person"; text: "Person" }
        Row {
            leftPadding: 4
            rightPadding: 4
            SortTitle { page: header.page; header: "type"; text: "Type"; width: 104 * header.zoom }
            Item {
                id: rings
                objectName: "mac.orbit.header.ring"
                readonly property bool active: header.page.sortKey === "ringType"
                width: 200 * header.zoom
                height: ringWords.implicitHeight
                Accessible.role: Accessible.Button
                // The direction in words, not as the drawn triangle.
                Accessible.name: "Rings" + (active ? (header.page.sortReversed ? ", sorted, reversed" : ", sorted") : "")
                Row {
                    id: ringWords
                    Repeater {
                        model: RingWords.shortNames
                        OrbitText {
                            required property string modelData
                            width: 40 * header.zoom
                            horizontalAlignment: Text.AlignHCenter
                            style: "caption"
                            weight: Font.DemiBold
                            color: rings.active ? Color.text : Color.dim
                            text: modelData
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: header.page.clickHeader("ring")
                }
                FocusStop { onActivated: header.page.clickHeader("ring") }
            }
            Item { width: 8 * header.zoom; height: 1 }
            SortTitle { page: header.page; header: "pull"; text: "Pull"; width: 76 * header.zoom }
        }
        OrbitText {
            visible: header.columns.indexOf("kind") >= 0
            style: "caption"; weight: Font.DemiBold; color: Color.dim; text: "Kind"
        }
        OrbitText {
            visible: header.columns.indexOf("tags") >= 0
            style: "caption"; weight: Font.DemiBold; color: Color.dim; text: "Tags"
        }
        SortTitle {
            visible: header.columns.indexOf("city") >= 0
            page: header.page; header: "city"; text: "City"
        }
        OrbitText {
            visible: header.columns.indexOf("crews") >= 0
            style: "caption"; weight: Font.DemiBold; color: Color.dim; text: "Crews"
        }
        SortTitle {
            visible: header.columns.indexOf("added") >= 0
            page: header.page; header: "added"; text: "Added"; horizontalAlignment: Text.AlignRight
        }
        SortTitle {
            visible: header.columns.indexOf("last") >= 0
            page: header.page; header: "last"; text: "Last"; horizontalAlignment: Text.AlignRight
        }
        OrbitText {
            visible: header.columns.indexOf("context") >= 0
            style: "caption"; weight: Font.DemiBold; color: Color.dim; text: "Context"
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Color.line
    }
}
