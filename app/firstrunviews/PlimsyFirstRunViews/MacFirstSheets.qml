import QtQuick
import PlimsyStyle
import PlimsyDailyViews
import PlimsyFirstRunViews

// What stands in for Home while a computer without a phone is not set up: the access or the
// reading sheet as a card over a dimmed background (the people list once read, else the title).
Item {
    id: root

    /// The window's FirstRunModel.
    required property MacFirstRunModel firstRun
    /// The people list drawn dimmed behind the reading sheet once the orbit has loaded.
    property Component listBehind: null

    objectName: "mac.first.sheets"

    // Background: the list, dimmed and not taking clicks, or the page's title.
    Loader {
        objectName: "mac.first.background"
        x: 22
        y: 22
        width: parent.width - 44
        height: parent.height - 22
        enabled: false
        active: root.firstRun.showsListBehindSheet && root.listBehind !== null
        visible: active
        opacity: 0.35
        sourceComponent: root.listBehind
    }
    DailyText {
        objectName: "mac.first.background.title"
        visible: !(root.firstRun.showsListBehindSheet && root.listBehind !== null)
        x: 22
        y: 22
        style: "title"
        weight: Font.Bold
        text: root.firstRun.words.orbitTitle
    }

    // The scrim over everything behind the sheet; it also keeps clicks from the background.
    Rectangle {
        anchors.fill: parent
        color: Color.alpha(DesignTokens.frame, 0.55)
        MouseArea { anchors.fill: parent }
    }

    Flickable {
        anchors.fill: parent
        anchors.topMargin: 44
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        contentWidth: width
        contentHeight: sheetLoader.height + 44
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Loader {
            id: sheetLoader
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(600, parent.width)
            sourceComponent: root.firstRun.sheet === "access" ? accessSheet : readingSheet
        }
    }

    Component {
        id: accessSheet
        MacFirstAccessSheet { firstRun: root.firstRun }
    }
    Component {
        id: readingSheet
        MacFirstReadingSheet { firstRun: root.firstRun }
    }
}
