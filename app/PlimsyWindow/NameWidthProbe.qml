import QtQuick
import PlimsyStyle
import PlimsyWindow

// Hidden: measures the widest of `names` as set in the callout style at the window's text zoom
// and reports it through `measured`, or null when there are no names; it reports again whenever
// that width changes. A page places it beside the pane it fits to the names.
Item {
    id: probe
    property var names: []
    signal measured(var width)

    readonly property real widest: {
        let widest = 0
        for (let i = 0; i < texts.count; ++i) {
            const text = texts.itemAt(i)
            if (text) widest = Math.max(widest, text.implicitWidth)
        }
        return widest
    }

    visible: false
    width: 0
    height: 0
    Accessible.ignored: true

    function report() { probe.measured(texts.count === 0 ? null : probe.widest) }

    Repeater {
        id: texts
        model: probe.names
        delegate: MacText {
            required property string modelData
            textStyle: "callout"
            text: modelData
        }
        onCountChanged: probe.report()
    }
    onWidestChanged: report()
    Component.onCompleted: report()
}
