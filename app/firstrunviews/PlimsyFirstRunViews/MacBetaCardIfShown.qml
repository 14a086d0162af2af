import QtQuick
import PlimsyFirstRunViews

// The beta card where a page embeds it: shown only on the alone screen while the user has not
// dismissed it; otherwise it takes no space.
Item {
    id: root

    /// The window's FirstRunModel.
    required property MacFirstRunModel firstRun

    implicitWidth: card.implicitWidth
    implicitHeight: root.firstRun.showsCard ? card.implicitHeight : 0
    visible: root.firstRun.showsCard

    MacBetaCard {
        id: card
        width: root.width
        firstRun: root.firstRun
    }
}
