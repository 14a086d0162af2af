import QtQuick
import PlimsyStyle
import PlimsyDailyViews
import PlimsyFirstRunViews

// A sortable column's header: its name, with the direction while it is the sorted column.
DailyText {
    id: button
    required property MacAloneListModel list
    required property string key

    objectName: "mac.orbit.alone.header." + key
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    style: "caption"
    weight: Font.DemiBold
    elide: Text.ElideRight
    color: list.sortKey === key ? Color.text : Color.dim
    text: list.sortKey.length >= 0 ? list.header(key) : ""
    Accessible.role: Accessible.Button
    // The direction in words, not as the drawn arrow.
    Accessible.name: list.sortKey.length >= 0 ? list.spokenHeader(key) : ""
    Accessible.onPressAction: button.list.sortBy(button.key)

    TapHandler { onTapped: button.list.sortBy(button.key) }

    FocusStop { onActivated: button.list.sortBy(button.key) }
}
