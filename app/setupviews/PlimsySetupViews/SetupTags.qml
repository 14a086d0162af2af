pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyDailyViews
import PlimsySetupViews

// Every tag the people carry with how many carry it; a click opens People filtered to that tag.
// Renaming and merging happen on the phone. `page` is MacSetupPageModel.
DailyCard {
    id: root
    required property MacSetupPageModel page
    readonly property var words: page.words
    objectName: "mac.setup.tags.list"

    // After the section settles: making the orbit model redraws the page.
    Component.onCompleted: Qt.callLater(page.tagsShown)

    DailyText {
        objectName: "mac.setup.tags.none"
        visible: root.page.tags.length === 0
        style: "callout"
        color: Color.muted
        text: root.words.noTagsYet
    }

    Repeater {
        model: root.page.tags
        delegate: Item {
            id: tagRow
            required property var modelData
            objectName: "mac.setup.tag." + modelData.tag
            width: parent.width
            implicitHeight: Math.max(tagName.implicitHeight, tagCount.implicitHeight) + 4
            Accessible.role: Accessible.Button
            Accessible.name: modelData.tag

            DailyText {
                id: tagName
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - tagCount.width - 16
                elide: Text.ElideRight
                text: tagRow.modelData.tag
            }
            DailyText {
                id: tagCount
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                style: "callout"
                color: Color.muted
                text: tagRow.modelData.people
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.page.openTag(tagRow.modelData.tag)
            }
            FocusStop { onActivated: root.page.openTag(tagRow.modelData.tag) }
        }
    }

    DailyText {
        width: parent.width
        topPadding: 8
        style: "callout"
        color: Color.muted
        wraps: true
        text: root.words.tagsManage
    }
}
