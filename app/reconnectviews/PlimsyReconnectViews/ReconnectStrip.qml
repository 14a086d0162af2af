pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as Controls
import PlimsyStyle
import PlimsyReconnectViews

// The outreach strip of the topic the list is filtered by: its title and counts, the menu of
// after how many days someone is due again, and the review of the possible tries seen in Messages.
Item {
    id: strip
    required property ReconnectPageView page
    property bool reviewing: false

    objectName: "mac.reconnect.strip"
    Accessible.role: Accessible.Grouping
    implicitHeight: content.implicitHeight + 16
    height: visible ? implicitHeight : 0

    ShapeBox {
        anchors.fill: parent
        radius: 8
        fillColor: Color.surface
        strokeColor: Color.gold
        strokeWidth: 1
    }

    Column {
        id: content
        x: 8
        y: 8
        width: parent.width - 16
        spacing: 4

        ReconnectText {
            text: strip.page.stripTitle
            style: "callout"
            weight: Font.DemiBold
            color: Color.gold
        }
        ReconnectText {
            width: parent.width
            text: strip.page.stripCounts
            style: "caption"
            color: Color.muted
            wraps: true
        }
        Row {
            spacing: 12
            ReconnectLinkButton {
                id: gapButton
                objectName: "mac.reconnect.strip.gap"
                text: strip.page.stripGap
                weight: -1
                tint: Color.text
                onClicked: gapMenu.open()
                MacMenu {
                    id: gapMenu
                    y: gapButton.height
                    Repeater {
                        model: strip.page.gapTexts()
                        delegate: MacMenuItem {
                            required property int index
                            required property string modelData
                            text: modelData
                            checked: index === strip.page.stripGapIndex
                            onTriggered: strip.page.setGap(index)
                        }
                    }
                }
            }
            ReconnectLinkButton {
                id: reviewButton
                objectName: "mac.reconnect.strip.review"
                visible: strip.page.stripReview !== ""
                text: strip.page.stripReview
                onClicked: {
                    strip.reviewing = true
                    reviewPopup.open()
                }
                onVisibleChanged: if (!visible) reviewPopup.close()
                Controls.Popup {
                    id: reviewPopup
                    focus: true
                    y: reviewButton.height + 4
                    closePolicy: Controls.Popup.CloseOnEscape | Controls.Popup.CloseOnPressOutside
                    onClosed: strip.reviewing = false
                    padding: 16
                    width: 320
                    background: ShapeBox { radius: 8; fillColor: Color.surface; strokeColor: Color.line2; strokeWidth: 1 }
                    contentItem: Column {
                        spacing: 8
                        Repeater {
                            model: strip.page.stripOffers
                            delegate: ReconnectSawLine {
                                width: 288
                                page: strip.page
                            }
                        }
                    }
                }
            }
        }
    }
}
