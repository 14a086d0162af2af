import QtQuick
import QtQuick.Controls as Controls
import PlimsyStyle
import PlimsyText
import PlimsyComposeViews

// The target pane: the search field and the list of crews, tags, group chats and people it
// keeps, in sections; "Nothing matches." when it keeps none.
Item {
    id: pane
    required property ComposePageModel page

    objectName: "mac.compose.to"

    /// The width at which the search field's hint keeps to one line.
    readonly property real hintLineWidth: Math.ceil(hint.implicitWidth) + search.leftPadding + search.rightPadding + 1

    /// Puts the keys in the search field.
    function takeKeys() { search.forceActiveFocus(Qt.TabFocusReason) }

    TextBox {
        id: search
        objectName: "mac.compose.search"
        width: pane.width
        // As tall as its hint: where the pane is narrower than the hint (the larger text sizes),
        // the hint wraps and the field keeps that height while text is typed.
        height: Math.max(implicitHeight, hint.implicitHeight + topPadding + bottomPadding)
        text: pane.page.query
        font: MacFont.font("body", Plimsy.textScale, 0, -1)
        onTextEdited: pane.page.query = text
        Accessible.name: hint.text

        // The placeholder, drawn here rather than by the field so that it wraps instead of being
        // cut short.
        ComposeText {
            id: hint
            x: search.leftPadding
            width: search.width - search.leftPadding - search.rightPadding
            anchors.verticalCenter: parent.verticalCenter
            visible: search.length === 0 && search.preeditText === ""
            wraps: true
            font: search.font
            color: Color.muted
            text: ComposeWords.word("search")
            Accessible.ignored: true
        }
    }

    ListView {
        id: list
        objectName: "mac.compose.targets"
        y: search.height + 8
        width: pane.width
        height: pane.height - y
        clip: true
        spacing: 4
        boundsBehavior: Flickable.StopAtBounds
        // No row is the list's own current one: the keys go from row to row by Tab, and a list
        // made afresh would hand them to its first row, heard before they come back to theirs.
        currentIndex: -1
        // Only the rows in view are made, until the keys come into the list: then a view's height of
        // rows below it is made too, so Tab and the arrows have a next row to scroll to.
        readonly property bool keysInside: {
            for (let at = Window.activeFocusItem; at; at = at.parent)
                if (at === list) return true
            return false
        }
        cacheBuffer: keysInside ? height : 0
        model: pane.page.targets
        Controls.ScrollBar.vertical: Controls.ScrollBar { policy: Controls.ScrollBar.AsNeeded }
        section.property: "section"
        section.delegate: ComposeText {
            required property string section
            topPadding: 8
            text: section.toUpperCase()
            style: "caption"
            weight: Font.DemiBold
            color: Color.muted
            Accessible.role: Accessible.Heading
        }
        delegate: ComposeTargetRow { page: pane.page }

        // A new index (each time the people land) makes the rows afresh. The keys on a row, or on
        // one of its buttons, stay with that target where it is still listed, at the same place in
        // the view; else they are lost, as when any stop goes, and the window takes them. Noted:
        // the named item the keys were in (a button, or the row itself), which of the row's items
        // of that name it was, and where the row was in the view.
        property string keysOn: ""
        property int keysOnOrdinal: -1
        property string keysRow: ""
        property real keysRowTop: 0
        // (A reset while the window's views are being taken down finds the list gone.)
        function noteKeys() {
            if (!list) return
            list.keysOnOrdinal = -1
            let named = Window.activeFocusItem
            while (named && named.objectName === "") named = named.parent
            let inList = named
            while (inList && inList.parent !== list.contentItem) inList = inList.parent
            const row = inList as ComposeTargetRow
            if (!row) return
            list.keysOn = named.objectName
            list.keysOnOrdinal = pane.named(row, named.objectName, []).indexOf(named)
            list.keysRow = row.targetId
            list.keysRowTop = row.y - list.contentY
        }
        function keepKeys() {
            if (!list || list.keysOnOrdinal < 0) return
            const wanted = list.keysOn
            const ordinal = list.keysOnOrdinal
            list.keysOnOrdinal = -1
            const at = pane.page.targets.rowOf(list.keysRow)
            if (at < 0) return
            list.positionViewAtIndex(at, ListView.Beginning)
            const row = list.itemAtIndex(at)
            if (!row) return
            const top = Math.min(row.y - list.keysRowTop, list.originY + list.contentHeight - list.height)
            list.contentY = Math.max(list.originY, top)
            const control = pane.named(row, wanted, [])[ordinal]
            if (control) control.forceActiveFocus(Qt.TabFocusReason)
        }
        // Made once the list has its model, so that the list has made the new rows when the keys
        // are handed back.
        Component.onCompleted: {
            pane.page.targets.modelAboutToBeReset.connect(list.noteKeys)
            pane.page.targets.modelReset.connect(list.keepKeys)
        }
    }

    // The items under this one with this name, in the order Tab meets them: a member row's
    // buttons have one name in each member of an open crew.
    function named(item, name, found) {
        if (item.objectName === name) found.push(item)
        const children = item.children
        for (let at = 0; at < children.length; ++at) pane.named(children[at], name, found)
        return found
    }

    // What the search keeps, told as the user types (the keys stay in the field): its first
    // row, or that nothing matches. Told again, once typing pauses, for each new search.
    Item {
        id: found
        objectName: "mac.compose.found"
        width: 1
        height: 1
        visible: false
        property string words
        Accessible.role: Accessible.AlertMessage
        Accessible.name: words
        Timer {
            id: tellFound
            interval: 400
            onTriggered: {
                found.visible = false
                if (search.text === "") return
                const first = pane.page.targets.firstFound()
                found.words = first !== "" ? first : ComposeWords.word("nothingFound")
                found.visible = true
            }
        }
        Connections {
            target: pane.page.targets
            function onModelReset() { if (search.activeFocus) tellFound.restart() }
        }
    }

    ComposeText {
        objectName: "mac.compose.nothing"
        y: list.y
        visible: list.count === 0
        text: ComposeWords.word("nothingFound")
        style: "callout"
        color: Color.muted
    }
}
