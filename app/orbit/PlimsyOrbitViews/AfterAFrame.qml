import QtQuick

// Whether the window has drawn a frame since this was made. What a card makes only then (its
// lists of group chats and crews, each row with its buttons) lets a card opened before it was
// made ahead draw its head at once; the lists follow on the next frame. They are made in the
// loop's next turn, not while the window is still telling of the frame it swapped: what else
// waits on that frame hears of it first.
Item {
    id: after
    visible: false
    property bool came: false
    Connections {
        target: after.came || cameSoon.running ? null : after.Window.window
        function onFrameSwapped() { cameSoon.start() }
    }
    Timer {
        id: cameSoon
        interval: 0
        onTriggered: after.came = true
    }
}
