pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyOrbitViews

// The People page's tags column: every tag with its people, All on top; a click shows only
// that tag's people, a second click shows everyone again.
Rectangle {
    id: tags
    required property MacOrbitModel page
    /// False while the page is kept out of sight: the list keeps the rows it has.
    property bool shown: true
    /// The room at the page's foot that the notice and the placing dock drawn over it take: the
    /// last tag scrolls clear of it.
    property real footRoom: 0
    signal manage()

    objectName: "mac.orbit.people.tags"
    implicitWidth: 190
    color: Color.surface
    Accessible.role: Accessible.Grouping
    Accessible.name: "Tags"

    // "Tags" with "Manage" at the right on one line, or under it when the text is too large for
    // both to fit.
    Item {
        id: head
        readonly property bool oneLine: title.implicitWidth + 8 + manageWord.implicitWidth <= width
        x: 16
        y: 16
        width: tags.width - 32
        height: oneLine ? Math.max(title.height, manageWord.y + manageWord.height) : manageWord.y + manageWord.height
        OrbitText {
            id: title
            style: "headline"
            text: "Tags"
        }
        OrbitText {
            id: manageWord
            objectName: "mac.orbit.people.tags.manage"
            x: head.oneLine ? head.width - width : 0
            y: head.oneLine ? title.baselineOffset - baselineOffset : title.height + 2
            style: "callout"
            weight: Font.DemiBold
            color: Color.primary
            text: "Manage"
            Accessible.role: Accessible.Button
            Accessible.name: text
            MouseArea {
                anchors.fill: parent
                onClicked: tags.manage()
            }
            FocusStop { onActivated: tags.manage() }
        }
    }
    OrbitText {
        x: 16
        anchors.top: head.bottom
        anchors.topMargin: 8
        visible: tagRows.count === 0
        style: "callout"
        color: Color.muted
        text: "No tags yet."
    }
    // The tags by name: a click changes the chosen rows in place, so the list keeps its scroll.
    KeyedRows {
        id: tagRows
        key: "tag"
    }
    // Out of sight, the list keeps the rows it has; shown, it takes the page's.
    Binding {
        target: tagRows
        property: "rows"
        value: tags.page.toolbar.tagRows
        when: tags.shown
        restoreMode: Binding.RestoreNone
    }
    ListView {
        objectName: "mac.orbit.people.tags.list"
        x: 16
        anchors.top: head.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: tags.width - 32
        bottomMargin: tags.footRoom
        clip: true
        model: tagRows
        Controls.ScrollBar.vertical: Controls.ScrollBar {}
        delegate: Item {
            id: tagRow
            // The row as it changes in place: the model's role follows each change.
            required property var model
            readonly property var row: model.row
            width: ListView.view.width
            height: name.implicitHeight + 8
            Accessible.role: Accessible.Button
            Accessible.name: row.title
            Accessible.selected: row.selected
            OrbitText {
                id: name
                objectName: "mac.orbit.people.tags.name"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - count.width - 8
                // On a second line where the column is too narrow for it; a tag from outside may
                // be of any length, so two lines at most.
                wraps: true
                maximumLineCount: 2
                elide: Text.ElideRight
                style: "callout"
                weight: tagRow.row.selected ? Font.DemiBold : -1
                color: tagRow.row.selected ? Color.primary : Color.text
                text: tagRow.row.title
            }
            OrbitText {
                id: count
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                style: "caption"
                color: Color.muted
                text: tagRow.row.count
            }
            MouseArea {
                anchors.fill: parent
                onClicked: tags.page.toolbar.clickTag(tagRow.row.tag)
            }
            FocusStop { onActivated: tags.page.toolbar.clickTag(tagRow.row.tag) }
        }
    }
}
