import QtQuick
import PlimsyStyle

// A control's help as the style's tooltip over the item it is declared in, made only while it
// shows (a list of rows carries no tooltips of its own), after `delay` milliseconds of `shows`.
Loader {
    id: holder
    /// Whether the help is asked for now (the pointer rests on the control).
    property bool shows: false
    property string text: ""
    property int delay: 0
    property bool waited: false

    active: shows && waited && text.length > 0
    onShowsChanged: {
        waited = shows && delay <= 0
        if (shows && delay > 0) wait.restart()
        else wait.stop()
    }
    Timer {
        id: wait
        interval: holder.delay
        onTriggered: holder.waited = holder.shows
    }
    sourceComponent: PlainToolTip {}
    // Over the control, with its words, once made.
    onLoaded: {
        item.parent = holder.parent
        item.visible = true
    }
    Binding {
        target: holder.item
        when: holder.item !== null
        property: "text"
        value: holder.text
    }
}
