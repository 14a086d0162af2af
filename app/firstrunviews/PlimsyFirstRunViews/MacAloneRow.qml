import QtQuick
import PlimsyStyle
import PlimsyDailyViews
import PlimsyOrbitViews
import PlimsyFirstRunViews

// One person of the A-to-Z list: the face and name that open the person's card, then the last
// talked, messages and calls cells while the signals were read, then the crews cell.
Item {
    id: aloneRow

    property string name
    property string initials
    /// A person with a photo shows it through the faces cache (looked up by the row id in the
    /// orbit page model) once it is decoded, off the window's thread; until then, for a photo
    /// that cannot be decoded and for everyone without one, the initials.
    property bool hasPhoto: false
    property string rowId
    property var orbit: null
    property string lastTalked
    property string messages
    property string calls
    property string crews
    property bool showsSignals: true
    /// The list's AloneColumns: the widths of the cells; none gives their widths at the normal
    /// text size.
    property AloneColumns columns: null
    signal open()

    objectName: "mac.orbit.alone.row"
    implicitHeight: Math.max(40, nameText.implicitHeight + 8)

    Row {
        id: cells
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        AloneCell { visible: aloneRow.showsSignals; width: aloneRow.columns ? aloneRow.columns.last : 96; text: aloneRow.lastTalked }
        AloneCell { visible: aloneRow.showsSignals; width: aloneRow.columns ? aloneRow.columns.messages : 76; text: aloneRow.messages }
        AloneCell { visible: aloneRow.showsSignals; width: aloneRow.columns ? aloneRow.columns.calls : 76; text: aloneRow.calls }
        AloneCell { width: aloneRow.columns ? aloneRow.columns.crews : 150; text: aloneRow.crews }
    }

    // The person: face and name over the free width, its whole rectangle taking clicks.
    Item {
        objectName: "mac.orbit.alone.person"
        x: 12
        width: Math.max(0, cells.x - 12 - 12)
        height: parent.height
        Accessible.role: Accessible.Button
        Accessible.name: aloneRow.name
        Accessible.onPressAction: aloneRow.open()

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
                visible: !photo.active
                text: aloneRow.initials
                font: Type.glyphFont(26 * 0.4, Font.ExtraBold)
                color: Color.onPrimary
            }
            // Made only for the rows with a photo: the initials are drawn above for the others.
            Loader {
                id: photo
                anchors.fill: parent
                active: aloneRow.hasPhoto && aloneRow.orbit !== null
                sourceComponent: FaceView {
                    objectName: "mac.orbit.alone.face"
                    page: aloneRow.orbit
                    row: aloneRow.rowId
                    size: 26
                    tint: Color.primary
                }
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
            text: aloneRow.name
        }
        TapHandler { onTapped: aloneRow.open() }
        FocusStop { onActivated: aloneRow.open() }
    }
}
