import QtQuick
import PlimsyStyle
import PlimsyDailyViews

// One person of the A-to-Z list: the face and name that open the person's card, then the last
// talked, messages and calls cells while the signals were read, then the crews cell.
Item {
    id: row

    property string name
    property string initials
    property string lastTalked
    property string messages
    property string calls
    property string crews
    property bool showsSignals: true
    /// The list's AloneColumns: the widths of the cells; none gives their widths at the normal
    /// text size.
    property QtObject columns: null
    signal open()

    objectName: "mac.orbit.alone.row"
    implicitHeight: Math.max(40, nameText.implicitHeight + 8)

    Row {
        id: cells
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        AloneCell { visible: row.showsSignals; width: row.columns ? row.columns.last : 96; text: row.lastTalked }
        AloneCell { visible: row.showsSignals; width: row.columns ? row.columns.messages : 76; text: row.messages }
        AloneCell { visible: row.showsSignals; width: row.columns ? row.columns.calls : 76; text: row.calls }
        AloneCell { width: row.columns ? row.columns.crews : 150; text: row.crews }
    }

    // The person: face and name over the free width, its whole rectangle taking clicks.
    Item {
        objectName: "mac.orbit.alone.person"
        x: 12
        width: Math.max(0, cells.x - 12 - 12)
        height: parent.height
        Accessible.role: Accessible.Button
        Accessible.name: row.name
        Accessible.onPressAction: row.open()

        Rectangle {
            id: face
            anchors.verticalCenter: parent.verticalCenter
            width: 26
            height: 26
            radius: 13
            color: Color.primary
            Accessible.ignored: true
            Text {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: row.initials
                font: Type.glyphFont(26 * 0.4, Font.ExtraBold)
                color: Color.onPrimary
            }
        }
        DailyText {
            id: nameText
            anchors.left: face.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            weight: Font.DemiBold
            // One line at the normal text size, cut at its end; at the larger sizes, where the
            // other columns widen with their words, the name may take a second line first.
            wraps: true
            maximumLineCount: Plimsy.textScale > 1 ? 2 : 1
            elide: Text.ElideRight
            // Beside the initials whatever the name's direction: a right-to-left name would
            // otherwise sit at the far end of its cell.
            horizontalAlignment: Text.AlignLeft
            text: row.name
        }
        TapHandler { onTapped: row.open() }
        FocusStop { onActivated: row.open() }
    }
}
