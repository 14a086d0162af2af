import QtQuick
import PlimsyStyle
import PlimsyComposeViews

// "Sent" and "Not sent": the user's answer when a hand-off gave no report.
Row {
    id: ask
    required property ComposePageModel page
    /// The identifier of what the buttons answer; theirs add ".saidSent" and ".saidNotSent".
    required property string answers

    spacing: 4
    MacButton {
        objectName: ask.answers + ".saidSent"
        look: "pink"
        small: true
        text: ComposeWords.word("answerSent")
        onClicked: ask.page.confirm(true)
    }
    MacButton {
        objectName: ask.answers + ".saidNotSent"
        look: "quiet"
        text: ComposeWords.word("answerNotSent")
        onClicked: ask.page.confirm(false)
    }
}
