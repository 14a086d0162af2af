import QtQuick
import PlimsyStyle

// Call, Message, Email and FaceTime: each hands the person's link to the desktop's own
// application through the opener; a button without a link is disabled, its help says why.
// At large text sizes the buttons wrap onto a second row rather than run out of the card.
Flow {
    id: buttons
    required property var card
    signal open(string url)

    spacing: 4
    Repeater {
        model: buttons.card.handoffs
        CardButton {
            required property var modelData
            objectName: "mac.orbit.drawer." + modelData.kind
            text: modelData.title
            help: modelData.help
            enabled: modelData.on
            onClicked: buttons.open(modelData.url)
        }
    }
}
