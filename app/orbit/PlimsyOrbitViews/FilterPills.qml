import QtQuick

// The toolbar's filter pills: Type and Ring in the first group, the other fields after it.
// The field pills and their sheets are still to come; until then both groups are empty.
Item {
    required property var page
    property real firstX: 0
    property real moreX: 0
    property real moreY: 0
    property real rowHeight: 0
    readonly property real firstWidth: 0
    readonly property real moreWidth: 0
}
