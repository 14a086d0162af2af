pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyDailyViews

// The book in counts under the Home header: labelled numbers with their foot line, or one line
// saying the counts need read access with a link to Setup's permissions, or nothing before the
// first counts. A read that failed before any counts keeps the card for what it could count
// (the LinkedIn lines) and for the line that says why the rest is missing.
Item {
    id: block
    required property MacHomePageModel home

    readonly property var words: home.words
    implicitHeight: home.book === "counts" ? counts.implicitHeight
                  : home.book === "needsAccess" ? needsAccess.implicitHeight : 0
    visible: home.book !== "none"

    DailyCard {
        id: needsAccess
        objectName: "mac.home.book.needsAccess"
        visible: block.home.book === "needsAccess"
        Accessible.role: Accessible.Grouping
        Accessible.name: block.words.bookTitle

        Row {
            spacing: 8
            DailyText { style: "headline"; text: block.words.bookTitle; anchors.verticalCenter: parent.verticalCenter }
            DailyText {
                style: "callout"
                color: Color.muted
                text: block.words.bookNeedsAccess
                anchors.verticalCenter: parent.verticalCenter
            }
            DailyLink {
                objectName: "mac.home.book.setup"
                text: block.words.openSetup
                anchors.verticalCenter: parent.verticalCenter
                onClicked: block.home.openPermissions()
            }
        }
    }

    DailyCard {
        id: counts
        objectName: "mac.home.book"
        visible: block.home.book === "counts"
        Accessible.role: Accessible.Grouping
        Accessible.name: block.words.bookTitle

        DailyText { style: "headline"; text: block.words.bookTitle }
        // A two-column grid: labels, then values standing right in their column, so values of
        // the same number of digits line up digit under digit.
        Column {
            id: grid
            spacing: 4
            readonly property real labelWidth: {
                let widest = 0
                for (let i = 0; i < lines.count; ++i) {
                    const line = lines.itemAt(i)
                    if (line) widest = Math.max(widest, line.labelWidth)
                }
                return widest
            }
            readonly property real valueWidth: {
                let widest = 0
                for (let i = 0; i < lines.count; ++i) {
                    const line = lines.itemAt(i)
                    if (line) widest = Math.max(widest, line.valueWidth)
                }
                return widest
            }
            Repeater {
                id: lines
                model: block.home.book === "counts" ? block.home.bookLines : []
                delegate: Item {
                    required property var modelData
                    readonly property real labelWidth: label.implicitWidth
                    readonly property real valueWidth: value.implicitWidth
                    objectName: "mac.home.book." + modelData.id
                    width: grid.labelWidth + 16 + grid.valueWidth
                    height: Math.max(label.implicitHeight, value.implicitHeight)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.label + " " + modelData.value
                    DailyText {
                        id: label
                        style: "callout"
                        color: Color.muted
                        text: parent.modelData.label
                    }
                    DailyText {
                        id: value
                        objectName: "mac.home.book.value"
                        anchors.right: parent.right
                        style: "callout"
                        weight: Font.DemiBold
                        text: parent.modelData.value
                    }
                }
            }
        }
        // None when the read counted nothing of this Mac's own.
        DailyText {
            visible: text !== ""
            width: parent.width
            style: "caption"
            color: Color.muted
            wraps: true
            text: block.home.bookFoot
        }
        // The counts of the last read stand; why they are not new is said under them.
        DailyText {
            objectName: "mac.home.book.problem"
            visible: text !== ""
            width: parent.width
            style: "callout"
            color: Color.primary
            wraps: true
            text: block.home.bookProblem
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
