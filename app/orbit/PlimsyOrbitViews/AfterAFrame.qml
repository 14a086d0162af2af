import QtQuick

// Whether the window has drawn a frame since this was made. What a card makes only then (its
// lists of group chats and crews, each row with its buttons) lets a card opened before it was
// made ahead draw its head at once; the lists follow on the next frame.
Item {
    id: after
    visible: false
    property bool came: false
    Connections {
        target: after.came ? null : after.Window.window
        function onFrameSwapped() { after.came = true }
    }
}
