import QtQuick
import PlimsyStyle

// The full-width main action: the title, shown as typed, and an optional smaller detail after it
// on the same line, 8 points apart and centred together. Both stay on one line, shrinking to 80
// percent before they are cut.
PrimaryButtonStyle {
    id: control

    property string title
    /// Optional: absent (undefined or null) shows the title alone; an empty text is present.
    property var detail

    readonly property bool hasDetail: detail !== undefined && detail !== null
    text: title
    layout: "full"

    contentItem: Item {
        implicitWidth: titleText.implicitWidth + (control.hasDetail ? 8 + detailText.implicitWidth : 0)
        implicitHeight: Math.max(titleText.implicitHeight, detailText.implicitHeight)

        Row {
            anchors.centerIn: parent
            spacing: 8

            Text {
                textFormat: Text.PlainText
                id: titleText
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.parent.width - (control.hasDetail ? 8 + detailText.width : 0))
                text: control.title
                font: control.labelFont
                color: control.foreground
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: font.pointSize * 0.8
            }
            StyledText {
                id: detailText
                anchors.verticalCenter: parent.verticalCenter
                visible: control.hasDetail
                width: Math.min(implicitWidth, parent.parent.width / 2)
                role: "subLine"
                text: control.hasDetail ? control.detail : ""
                color: control.foreground
                opacity: 0.8
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: font.pointSize * 0.8
            }
        }
    }
}
