pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyText
import PlimsyOrbitViews

// One city for every ticked person at once: a field, the cities in use that match it (the
// first one is what Return picks), a hint for a new city, and Clear city. Every pick closes it.
Rectangle {
    id: popover
    required property MacOrbitModel page
    property string query: ""
    readonly property var rail: Recompute.on(bulk.revision, bulk.rail(query))
    signal close()

    objectName: "mac.orbit.dock.cityEditor"
    // The popup it is shown in is the dialog, named by these words; this is not a second one.
    Accessible.role: Accessible.Grouping
    Accessible.name: "City"
    Accessible.ignored: true
    implicitWidth: 260 + 32
    implicitHeight: column.implicitHeight + 32
    color: Color.sheet
    radius: 10

    BulkEdit {
        id: bulk
        page: popover.page
        onChanged: popover.settlePick()
    }

    // The write that carries the pick (0: none, nothing to wait for): the popover, and the words
    // typed in it, stay until it lands, and stay for a retry when it is refused.
    property real cityWrite: -1

    function finish(write) {
        popover.cityWrite = write
        popover.settlePick()
    }

    function settlePick() {
        if (popover.cityWrite < 0 || bulk.waits(popover.cityWrite))
            return
        const landed = popover.cityWrite === 0 || bulk.landed(popover.cityWrite)
        popover.cityWrite = -1
        if (landed) {
            popover.query = ""
            popover.close()
        }
    }

    Column {
        id: column
        x: 16
        y: 16
        width: 260
        spacing: 8

        BulkHead {
            width: parent.width
            title: bulk.cityTitle
            bulk: bulk
        }
        TextBox {
            objectName: "mac.orbit.dock.cityField"
            Accessible.name: placeholderText
            width: parent.width
            enabled: bulk.editable
            font: MacFont.font("callout", Plimsy.textScale, 0, -1)
            placeholderText: bulk.words.cityPrompt
            text: popover.query
            onTextEdited: popover.query = text
            onAccepted: popover.finish(bulk.submitCity(popover.query))
        }
        Flickable {
            objectName: "mac.orbit.dock.rail"
            width: parent.width
            height: bulk.railHeight(popover.rail.length)
            contentHeight: railColumn.implicitHeight
            clip: true
            Controls.ScrollBar.vertical: Controls.ScrollBar { policy: Controls.ScrollBar.AlwaysOn }
            Column {
                id: railColumn
                width: parent.width
                spacing: 4
                Repeater {
                    model: popover.rail
                    Rectangle {
                        id: railCity
                        required property var modelData
                        required property int index
                        objectName: "mac.orbit.dock.railCity"
                        // The rail is made again with each change of the people's cities: the
                        // keys stay with the city.
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.text
                        width: railColumn.width
                        height: cityWords.implicitHeight + 8
                        radius: 8
                        color: "transparent"
                        border.width: 1
                        border.color: index === 0 ? Color.primary : Color.line2
                        enabled: bulk.editable
                        OrbitText {
                            id: cityWords
                            x: 8
                            y: 4
                            width: parent.width - 16
                            style: "callout"
                            color: railCity.index === 0 ? Color.primary : Color.text
                            text: railCity.modelData.text
                        }
                        function pick() {
                            popover.finish(bulk.pickCity(railCity.modelData.name))
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: railCity.pick()
                        }
                        FocusStop { onActivated: railCity.pick() }
                    }
                }
                OrbitText {
                    objectName: "mac.orbit.dock.newCity"
                    visible: popover.rail.length === 0 && popover.query.length > 0
                    style: "callout"
                    color: Color.muted
                    text: bulk.words.newCity
                }
            }
        }
        QuietButton {
            objectName: "mac.orbit.dock.clearCity"
            text: bulk.words.clearCity
            enabled: bulk.editable
            onClicked: popover.finish(bulk.clearCity())
        }
    }
}
