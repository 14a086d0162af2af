import QtQuick
import PlimsyStyle
import PlimsySyncViews

// "Update Plimsy on your iPhone." while the phone last heard runs an older build. `check` is
// its model (MacPhoneOutOfDateModel); it looks again every 5 seconds while the view that holds
// the line is on screen (its window shown), so a hidden line can still appear.
SyncText {
    id: root

    required property MacPhoneOutOfDateModel check

    objectName: "mac.status.phoneOutOfDate"
    visible: check.shows
    style: "caption"
    weight: Font.DemiBold
    text: "Update Plimsy on your iPhone."
    color: Color.gold
    wrapMode: Text.Wrap
    Component.onCompleted: check.active = Qt.binding(() => root.parent !== null && root.parent.visible
                                                      && root.Window.window !== null && root.Window.window.visible)
}
