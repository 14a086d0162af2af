import QtQuick
import PlimsyStyle

// Text in one of the text roles, at the size the nearest text scale gives. It sets the font
// only; the colour is the caller's.
Text {
    /// The role's raw name, such as "body" or "sectionHeader".
    property string role: "body"
    /// A numeric weight (Font.Bold, Font.ExtraBold...) that replaces the role's; -1 keeps it.
    property int weight: -1

    font: Type.font(role, Plimsy.textScale, weight)
    // Words as they are, markup and all: only a line made wholly of the application's own words
    // may set styled text.
    textFormat: Text.PlainText
}
