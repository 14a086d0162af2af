import QtQuick
import PlimsyStyle
import PlimsyDailyViews
import PlimsySetupViews

// The features that are on for this computer: Crews and LinkedIn; the rest turn on from the
// phone. `page` is MacSetupPageModel.
Column {
    id: root
    required property MacSetupPageModel page
    readonly property var words: page.words
    spacing: 12

    DailyText { style: "callout"; color: Color.muted; text: root.words.featuresLine }

    DailyCard {
        objectName: "mac.setup.features.crews"
        spacing: 4
        DailyText { style: "headline"; text: root.words.crewsTitle }
        DailyText { style: "callout"; color: Color.muted; text: root.words.crewsOn }
    }

    DailyCard {
        id: linkedInCard
        objectName: "mac.setup.features.linkedIn"
        Item {
            width: parent.width
            implicitHeight: Math.max(linkedInText.implicitHeight, openLinkedIn.implicitHeight)
            Column {
                id: linkedInText
                spacing: 4
                DailyText { id: linkedInTitle; style: "headline"; text: root.words.linkedInTitle }
                DailyText { style: "callout"; color: Color.muted; text: root.words.linkedInOn }
            }
            MacButton {
                id: openLinkedIn
                objectName: "mac.setup.features.openLinkedIn"
                anchors.right: parent.right
                // On the title's baseline.
                y: Math.max(0, linkedInTitle.baselineOffset - (baselineOffset > 0 ? baselineOffset : height * 0.65))
                look: "quiet"
                text: root.words.openLinkedIn
                onClicked: root.page.openLinkedIn()
            }
        }
    }

    DailyText {
        objectName: "mac.setup.features.iPhoneLine"
        width: parent.width
        style: "callout"
        color: Color.muted
        wraps: true
        text: root.words.macFeaturesLine
    }
}
