import QtQuick
import QtQuick.Templates as T
import PlimsyReconnectViews

// The Reconnect page's picker sheet over LinkedIn rows (topics and reason together), in the
// middle of the window.
ReconnectPickerSheet {
    anchors.centerIn: T.Overlay.overlay
}
