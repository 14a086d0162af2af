import QtQuick
import PlimsyStyle
import PlimsyDailyViews
import PlimsyFirstRunViews

// The reading sheet: the first read of this computer filling in, count by count, and "Show me"
// once it is done. Coming on screen asks for the read.
FirstSheetFrame {
    id: sheet

    /// The window's FirstRunModel.
    required property MacFirstRunModel firstRun
    readonly property var words: firstRun.words

    objectName: "mac.first.reading"
    Accessible.role: Accessible.Dialog
    Accessible.name: words.readingTitle

    // Return presses "Show me", the sheet's default action, only once it can be pressed; the sheet
    // takes the keys as it comes, so a field of another sheet over it keeps its own Return.
    focus: true
    Component.onCompleted: {
        // Once the Loader that made the sheet is done: the model's change would otherwise
        // re-run the Loader's own binding while it runs.
        Qt.callLater(() => sheet.firstRun.startReading())
        sheet.forceActiveFocus()
    }
    Keys.onReturnPressed: sheet.firstRun.finishReading()
    Keys.onEnterPressed: sheet.firstRun.finishReading()

    FirstSheetKicker { words: sheet.words.readingKicker }
    DailyText {
        style: "title"
        weight: Font.Bold
        text: sheet.words.readingTitle
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    // The bar: a raise track and the gold share read so far.
    Rectangle {
        objectName: "mac.first.reading.bar"
        width: parent.width
        height: 6
        radius: 3
        color: Color.raise
        Accessible.ignored: true
        Rectangle {
            objectName: "mac.first.reading.barFill"
            width: parent.width * sheet.firstRun.readingFraction
            height: parent.height
            radius: 3
            color: Color.gold
        }
    }
    Column {
        width: parent.width
        spacing: 8
        FirstReadingCount {
            width: parent.width
            valueId: "mac.first.reading.contacts"
            label: sheet.words.readingContacts
            count: sheet.firstRun.contactsCount
            counting: sheet.words.readingCounting
        }
        FirstReadingCount {
            width: parent.width
            valueId: "mac.first.reading.chats"
            label: sheet.words.readingGroupChats
            count: sheet.firstRun.chatsCount
            counting: sheet.words.readingCounting
        }
        FirstReadingCount {
            width: parent.width
            valueId: "mac.first.reading.texted"
            label: sheet.words.readingTexted
            count: sheet.firstRun.textedCount
            counting: sheet.words.readingCounting
        }
    }
    DailyText {
        objectName: "mac.first.reading.problem"
        visible: text !== ""
        width: parent.width
        style: "callout"
        color: Color.warn
        wraps: true
        text: sheet.firstRun.readProblem
    }
    DailyText {
        style: "callout"
        color: Color.muted
        text: sheet.words.readingCountsOnly
    }
    Item {
        width: parent.width
        height: showMe.implicitHeight + 4
        MacButton {
            id: showMe
            objectName: "mac.first.reading.showMe"
            y: 4
            width: parent.width
            look: "pink"
            enabled: sheet.firstRun.readingDone
            text: sheet.words.showMe
            onClicked: sheet.firstRun.finishReading()
        }
    }
}
