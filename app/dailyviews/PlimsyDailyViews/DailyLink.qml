import QtQuick
import PlimsyStyle

// A link inside a line of text: a plain button whose label ends in " ›", in the semibold of its
// style; the whole label takes clicks.
DailyText {
    id: link
    signal clicked()

    style: "callout"
    weight: Font.DemiBold
    color: Color.gold
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: link.clicked()

    TapHandler { onTapped: link.clicked() }
    FocusStop { onActivated: link.clicked() }
}
