pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// Call, Message, Email and FaceTime: each hands the person's link to the desktop's own
// application through the opener; a button without a link is disabled, its help says why.
// At large text sizes the buttons wrap onto a second row rather than run out of the card.
Flow {
    id: buttons
    required property PersonCardModel card
    signal open(string url)

    spacing: 4
    // By kind: another person's card changes the buttons in place.
    KeyedRows {
        id: buttonRows
        key: "kind"
        rows: buttons.card.handoffs
    }
    Repeater {
        model: buttonRows
        CardButton {
            required property var model
            readonly property var row: model.row
            objectName: "mac.orbit.drawer." + row.kind
            text: row.title
            help: row.help
            enabled: row.on
            onClicked: buttons.open(row.url)
        }
    }
}
