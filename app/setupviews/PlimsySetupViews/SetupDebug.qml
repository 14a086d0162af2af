pragma ComponentBehavior: Bound
import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyDailyViews
import PlimsySetupViews

// The developer page: build, bundle format, the pairing's fingerprint, the rank-check file, the
// last read, the Messages panel counters and how the people joined, as selectable monospaced
// text; and the metrics file. Nothing here is sent anywhere. `page` is MacSetupPageModel.
DailyCard {
    id: root
    required property MacSetupPageModel page
    readonly property var words: page.words
    readonly property real monoSize: MacFont.font("callout", Plimsy.textScale, 0).pointSize
    // The widest label: the values wrap in what is left of the card.
    property real labelWidth: 0
    objectName: "mac.me.debugPage"

    DailyText { width: parent.width; style: "callout"; color: Color.muted; wraps: true; text: root.words.debugLead }

    Grid {
        columns: 2
        columnSpacing: 16
        rowSpacing: 4
        Repeater {
            // Label and value cells in turn.
            model: {
                const rows = root.page.debugRows
                const cells = []
                for (let i = 0; i < rows.length; ++i) {
                    cells.push({label: rows[i].label, value: rows[i].value, isLabel: true})
                    cells.push({label: rows[i].label, value: rows[i].value, isLabel: false})
                }
                return cells
            }
            delegate: TextEdit {
                required property var modelData
                readonly property bool isLabel: modelData.isLabel
                textFormat: TextEdit.PlainText
                objectName: !isLabel && modelData.label === "Build" ? "mac.me.buildLine.debug"
                          : isLabel ? "" : "mac.setup.debug.value." + modelData.label
                width: isLabel ? implicitWidth : Math.max(80, root.width - 32 - root.labelWidth - 16)
                wrapMode: isLabel ? TextEdit.NoWrap : TextEdit.Wrap
                onImplicitWidthChanged: if (isLabel) root.labelWidth = Math.max(root.labelWidth, implicitWidth)
                readOnly: true
                selectByMouse: true
                font.family: "monospace"
                font.pointSize: root.monoSize
                color: isLabel ? Color.muted : Color.text
                selectionColor: Color.primary
                text: isLabel ? modelData.label : modelData.value
            }
        }
    }

    Row {
        topPadding: 4
        spacing: 8
        MacButton {
            objectName: "mac.setup.debug.exportMetrics"
            look: "quiet"
            text: root.words.exportMetrics
            onClicked: root.page.exportMetrics()
        }
        DailyText {
            objectName: "mac.setup.debug.metricsFile"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.page.metricsFileName !== ""
            style: "caption"
            color: Color.muted
            text: root.page.metricsFileName
        }
    }
}
