import QtQuick
import QtQuick.Controls as Controls

// A tooltip for outside words (names, tags, a person's context): the text drawn as it is, markup
// and all. The controls' own tooltip decides by the text itself whether it is rich text.
Controls.ToolTip {
    id: tip

    contentItem: Text {
        text: tip.text
        textFormat: Text.PlainText
        font: tip.font
        wrapMode: Text.Wrap
        color: tip.palette.toolTipText
    }
}
