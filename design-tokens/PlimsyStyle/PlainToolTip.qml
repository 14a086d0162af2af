import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle

// The tooltip of every control: the style's dark box with its line, the words in the caption
// size of the text scale, and drawn as they are, markup and all (outside words, names, tags, a
// person's context, are often in it). The controls' own tooltip is Qt's light box, and decides by
// the text itself whether it is rich text.
Controls.ToolTip {
    id: tip

    padding: 6
    font: Type.font("caption", Plimsy.textScale)
    contentItem: Text {
        text: tip.text
        textFormat: Text.PlainText
        font: tip.font
        wrapMode: Text.Wrap
        color: Color.text
    }
    background: Rectangle {
        radius: 6
        color: Color.toast
        border.width: 1
        border.color: Color.toastLine
    }
}
