pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyOrbitViews

// The eight business kinds in their three rows; the picked one drawn selected.
Column {
    id: grid
    required property MacOrbitModel page
    /// Prefix of each choice's objectName: a dot and the kind's raw value follow.
    required property string identifier
    /// The picked kind's raw value; empty: none.
    property string picked
    signal pick(string kind)

    // Three rows where every word of a kind fits a third of the width; at the larger text sizes,
    // where one does not ("Subordinate" was cut in two), two kinds a row, or one, in that order.
    readonly property var threeRows: [["boss", "subordinate", "peer"], ["prospect", "investor"], ["partner", "vendor", "other"]]
    readonly property real longestWord: {
        let longest = 0
        const kinds = grid.page.businessKinds
        for (let i = 0; i < kinds.length; ++i)
            for (const part of kinds[i].word.split(" "))
                longest = Math.max(longest, wordMetrics.advanceWidth(part))
        // Measured again as the text size changes the font.
        return Recompute.on(wordMetrics.font, longest)
    }
    // A choice's words have its width less 4 (see below), less a little for the shaping.
    function fitsAcross(count: int): bool {
        return grid.longestWord + 6 <= (grid.width - 4 * (count - 1)) / count
    }
    // Before it is laid out it has no width: the three rows, not made twice.
    readonly property int across: width <= 0 || fitsAcross(3) ? 3 : fitsAcross(2) ? 2 : 1
    readonly property var rows: {
        if (across === 3) return threeRows
        const kinds = [].concat(...threeRows)
        const chunked = []
        for (let at = 0; at < kinds.length; at += across) chunked.push(kinds.slice(at, at + across))
        return chunked
    }
    OrbitText {
        id: wordSample
        visible: false
        style: "callout"
        weight: Font.Medium
    }
    FontMetrics {
        id: wordMetrics
        font: wordSample.font
    }

    spacing: 8
    Repeater {
        model: grid.rows
        Row {
            id: kindRow
            required property var modelData
            // The choices of a row are as tall as its tallest (a kind's words on two lines).
            readonly property real tallest: {
                let most = 0
                for (let at = 0; at < children.length; ++at)
                    most = Math.max(most, children[at].wordsHeight || 0)
                return most
            }
            spacing: 4
            Repeater {
                model: kindRow.modelData
                Rectangle {
                    id: choice
                    required property string modelData
                    readonly property bool on: grid.picked === modelData
                    readonly property string word: {
                        const kinds = grid.page.businessKinds
                        for (let i = 0; i < kinds.length; ++i) if (kinds[i].kind === modelData) return kinds[i].word
                        return modelData
                    }
                    objectName: grid.identifier + "." + modelData
                    width: (grid.width - 4 * (kindRow.modelData.length - 1)) / kindRow.modelData.length
                    readonly property real wordsHeight: words.implicitHeight + 8
                    height: Math.max(wordsHeight, kindRow.tallest)
                    radius: 8
                    color: on ? Color.primary : Color.surface2
                    border.width: 1
                    border.color: Color.line2
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: word
                    Accessible.checked: on
                    Accessible.onPressAction: grid.pick(modelData)
                    OrbitText {
                        id: words
                        anchors.centerIn: parent
                        width: parent.width - 4
                        horizontalAlignment: Text.AlignHCenter
                        // Two lines rather than a cut word when the text is large.
                        wraps: true
                        maximumLineCount: 2
                        style: "callout"
                        weight: Font.Medium
                        color: choice.on ? Color.onPrimary : Color.text
                        text: choice.word
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: grid.pick(choice.modelData)
                    }
                    FocusStop { onActivated: grid.pick(choice.modelData) }
                }
            }
        }
    }
}
