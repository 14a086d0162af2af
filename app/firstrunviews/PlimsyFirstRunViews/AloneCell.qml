import QtQuick
import PlimsyStyle
import PlimsyDailyViews

// One cell of an A-to-Z row: a line of callout text at its column's width.
DailyText {
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    style: "callout"
    color: Color.muted
    elide: Text.ElideRight
}
