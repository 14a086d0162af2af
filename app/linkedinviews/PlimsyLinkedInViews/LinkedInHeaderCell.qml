import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyLinkedInViews

// A column header: click to sort (again to reverse), drag its grip to resize the column live
// (saved once at the drag's end), double-click the grip for the standard width.
Item {
    id: cell
    required property LinkedInPageView page
    required property var column  // {id, title, spoken, sorted, width, trailing}
    property int step: 0
    // The column's width when the current drag began; negative while none runs.
    property real start: -1

    implicitWidth: column.width
    implicitHeight: label.implicitHeight

    FocusButton {
        objectName: "mac.linkedin.header." + cell.column.id
        anchors.fill: parent
        accessibleRole: Accessible.ColumnHeader
        Accessible.name: cell.column.spoken
        Accessible.description: cell.page.word("headerSortHelp")
        contentItem: LinkedInText {
            id: label
            text: cell.column.title
            style: "caption"
            weight: Font.DemiBold
            step: cell.step
            color: cell.column.sorted ? Color.text : Color.dim
            horizontalAlignment: cell.column.trailing ? Text.AlignRight : Text.AlignLeft
        }
        onClicked: cell.page.sortByHeader(cell.column.id)
    }
    Item {
        id: grip
        objectName: "mac.linkedin.header.grip." + cell.column.id
        Accessible.role: Accessible.Separator
        Accessible.name: cell.page.word("columnDragHelp")
        width: 8
        height: parent.height
        x: parent.width - width / 2 + 10 - 4
        Rectangle { anchors.centerIn: parent; width: 1; height: parent.height; color: Color.line2 }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.SizeHorCursor
            property real pressX: 0
            onPressed: mouse => {
                pressX = mapToItem(null, mouse.x, 0).x
            }
            onPositionChanged: mouse => {
                if (!pressed) return
                const moved = mapToItem(null, mouse.x, 0).x - pressX
                if (cell.start < 0 && Math.abs(moved) < 1) return
                if (cell.start < 0) cell.start = cell.column.width
                cell.page.dragColumn(cell.column.id, cell.start + moved)
            }
            onReleased: {
                if (cell.start < 0) return
                cell.start = -1
                cell.page.saveTable()
            }
            onCanceled: {
                if (cell.start < 0) return
                cell.start = -1
                cell.page.saveTable()
            }
            onDoubleClicked: cell.page.resetColumn(cell.column.id)
        }
    }
}
