import QtQuick
import PlimsyDailyViews

// The LinkedIn page: the import guide while nothing is imported or an import runs; once
// connections exist, the connections page, or the placeholder that has the orbit model made
// before it. `page` is MacLinkedInTabModel; the window hands in the two other faces.
Loader {
    id: root
    required property MacLinkedInTabModel page
    required property Component table
    required property Component placeholder

    sourceComponent: page.face === "guide" ? guide : page.face === "table" ? table : placeholder
    onLoaded: if (page.face === "placeholder") Qt.callLater(page.placeholderAppeared)

    Component {
        id: guide
        LinkedInImportGuide { page: root.page }
    }
}
