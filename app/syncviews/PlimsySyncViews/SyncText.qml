import QtQuick
import PlimsyStyle

// A line of the Sync page in one of the desktop text styles ("callout", "caption", "headline").
Text {
    property string style: "callout"
    property int weight: -1

    font: Type.systemFont(style, weight)
}
