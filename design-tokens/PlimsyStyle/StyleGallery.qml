import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import PlimsyStyle

// The developer's style gallery: the styled components side by side, one page at a time
// ("tokens", "buttons", "chips", "tiles", "cards", "rows", "answers", "feedback"), in the loud
// register (a round of cities), the calm one (the Me area) or both, loud first. The scrolling page
// is found as "styleKit.gallery.<page>". Every sample person, place and number is made up, and
// every action does nothing. A page name it does not know draws the title-less empty page.
Rectangle {
    id: root

    /// The page's raw text, matched exactly.
    property string page: "tokens"
    /// "both", "loud" or "calm".
    property string which: "both"

    readonly property bool showsLoud: which !== "calm"
    readonly property bool showsCalm: which !== "loud"

    color: Color.bg
    implicitWidth: 390
    implicitHeight: 844

    function pageComponent(name) {
        switch (name) {
        case "tokens": return tokensPage
        case "buttons": return buttonsPage
        case "chips": return chipsPage
        case "tiles": return tilesPage
        case "cards": return cardsPage
        case "rows": return rowsPage
        case "answers": return answersPage
        case "feedback": return feedbackPage
        }
        return null
    }

    Flickable {
        id: scroller
        objectName: "styleKit.gallery." + root.page
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + Space.xxl
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        T.ScrollBar.vertical: T.ScrollBar {
            id: bar
            implicitWidth: 6
            policy: T.ScrollBar.AsNeeded
            contentItem: Rectangle {
                radius: 3
                color: Color.dim
                opacity: bar.active ? 0.8 : 0.3
            }
        }

        ColumnLayout {
            id: column
            x: Space.l
            width: scroller.width - 2 * Space.l
            spacing: Space.m

            StyledText {
                objectName: "galleryTitle"
                role: "largeTitle"
                text: Gallery.title(root.page)
                color: Color.text
            }
            SectionHeader {
                objectName: "galleryLoudHeader"
                visible: root.showsLoud
                title: "Loud \u00B7 a round (city)"
            }
            Loader {
                objectName: "galleryLoud"
                visible: root.showsLoud
                active: root.showsLoud
                Layout.fillWidth: true
                Plimsy.register: Register.loud("city")
                sourceComponent: root.pageComponent(root.page)
            }
            SectionHeader {
                objectName: "galleryCalmHeader"
                visible: root.showsCalm
                title: "Calm \u00B7 Me"
            }
            Loader {
                objectName: "galleryCalm"
                visible: root.showsCalm
                active: root.showsCalm
                Layout.fillWidth: true
                Plimsy.register: Register.calm("me")
                sourceComponent: root.pageComponent(root.page)
            }
        }
    }

    component Swatch: ColumnLayout {
        id: swatch
        property string label
        property color swatchColor
        objectName: "swatch." + label
        Layout.fillWidth: true
        Layout.minimumWidth: 10
        Layout.preferredWidth: 10
        spacing: 2
        ShapeBox {
            Layout.fillWidth: true
            implicitHeight: 28
            radius: 6
            fillColor: swatch.swatchColor
            strokeColor: Color.line2
            strokeWidth: 1
        }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: swatch.label
            font: Type.glyphFont(9, Font.Normal)
            color: Color.muted
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    Component {
        id: tokensPage
        ColumnLayout {
            id: tokens
            spacing: 8
            readonly property var tokenNames: ["bg", "surface", "surface2", "raise", "line", "line2", "text",
                "muted", "dim", "primary", "gold", "good", "warn"]
            GridLayout {
                Layout.fillWidth: true
                columns: 7
                columnSpacing: 6
                rowSpacing: 6
                Repeater {
                    model: tokens.tokenNames
                    Swatch {
                        required property string modelData
                        label: modelData
                        swatchColor: Color[modelData]
                    }
                }
                Swatch {
                    label: "accent"
                    swatchColor: Plimsy.register.accent
                }
            }
            Repeater {
                model: Gallery.roleLines
                StyledText {
                    required property var modelData
                    role: modelData.role
                    text: modelData.line
                    color: Color.text
                    maximumLineCount: 1
                }
            }
        }
    }

    Component {
        id: buttonsPage
        ColumnLayout {
            spacing: 10
            PrimaryButton {
                Layout.fillWidth: true
                title: "Tag 12 people"
                detail: "12"
            }
            SecondaryButton {
                Layout.fillWidth: true
                title: "Review one by one"
            }
            RowLayout {
                spacing: 8
                Repeater {
                    model: ["Call", "Split", "+ Reconnect"]
                    ChipButtonStyle {
                        required property string modelData
                        tone: "tinted"
                        text: modelData
                    }
                }
            }
            RowLayout {
                spacing: 8
                TextButtonStyle { text: "Show me how" }
                TextButtonStyle { text: "Not now" }
                DestructiveButtonStyle { text: "Clear" }
            }
            RowLayout {
                spacing: 8
                CardAction { title: "+ Message" }
                CardAction { title: "+ Reconnect"; tone: "reconnect" }
                CardAction { title: "\u2713 In Reconnect"; tone: "reconnect"; filled: true }
            }
            RowLayout {
                spacing: 10
                BackCircle { label: "Back" }
                NavTextButton { title: "Cancel" }
                NavTextButton { title: "Done"; bold: true }
                HelpRing {}
                TilePill { title: "Start" }
                TilePill { title: "New"; outlined: true }
            }
            PrimaryButtonStyle {
                Layout.fillWidth: true
                text: "Disabled"
                layout: "full"
                enabled: false
            }
        }
    }

    Component {
        id: chipsPage
        ColumnLayout {
            id: chips
            spacing: 10
            property int batch: 25
            RowLayout {
                spacing: 8
                TagChip { name: "Climbing"; count: 31 }
                TagChip { name: "Book club"; count: 8; picked: true }
                NewChip { title: "+ Tag" }
            }
            RowLayout {
                spacing: 8
                PlaceChip { name: "Porto"; count: 41 }
                PlaceChip { name: "Lyon"; picked: true }
            }
            RowLayout {
                spacing: 8
                FilterChip { label: "Type" }
                FilterChip { label: "Ring"; value: "Friend" }
                PickedChip {
                    title: "Ines Duarte"
                    chipHeight: 34
                    removeLabel: "Remove Ines"
                    Face { initials: "ID"; size: 26 }
                }
            }
            Segmented {
                objectName: "galleryBatch"
                options: [{ value: 10, title: "10" }, { value: 25, title: "25" },
                    { value: 50, title: "50" }, { value: 100, title: "100" }]
                selection: chips.batch
                segmentHeight: 34
                minSegmentWidth: 44
                spacing: 0
                segmentPadding: 6
                trackPadding: 2
                fillsWidth: false
                onActivated: value => chips.batch = value
            }
        }
    }

    Component {
        id: tilesPage
        ColumnLayout {
            id: tiles
            spacing: 10
            readonly property bool loud: Plimsy.register.isLoud
            readonly property string kind: Plimsy.register.kind
            readonly property color area: Plimsy.register.accent
            HeroTile {
                objectName: "galleryHero"
                visible: tiles.loud
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignHCenter
                kind: tiles.kind
                eyebrow: "Today's round"
                title: "Where do they live?"
                count: "14 to place"
                go: "Start \u00B7 14"
                glyph: "mappin.and.ellipse"
            }
            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 10
                rowSpacing: 10
                Tile {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 10
                    look: tiles.loud ? "loud" : "calm"
                    kind: tiles.loud ? tiles.kind : "city"
                    accent: tiles.area
                    glyph: tiles.loud ? "mappin" : "person.crop.square"
                    name: tiles.loud ? "Cities" : "Your card"
                    count: tiles.loud ? "41 to place" : "Shared with 3"
                    last: tiles.loud ? "Tue" : null
                    bigNumber: tiles.loud ? null : "3"
                    pill: tiles.loud ? "Start" : "Open"
                    progress: tiles.loud ? 0.4 : null
                }
                Tile {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 10
                    look: tiles.loud ? "loud" : "calm"
                    kind: "tag"
                    accent: tiles.area
                    glyph: tiles.loud ? "tag" : "number"
                    name: tiles.loud ? "Tag people" : "Unknown numbers"
                    count: tiles.loud ? "140 people" : "6 waiting"
                    pill: tiles.loud ? "Open" : null
                }
                Tile {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 10
                    look: "dashed"
                    glyph: "arrow.uturn.backward"
                    name: "Skipped"
                    count: "4 people"
                }
                Tile {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 10
                    look: "dashed"
                    gold: true
                    glyph: "plus"
                    name: "+ Round"
                    count: "Make your own"
                    pill: "New"
                }
            }
        }
    }

    Component {
        id: cardsPage
        ColumnLayout {
            spacing: 12
            RoundCard {
                Layout.fillWidth: true
                kind: Plimsy.register.isLoud ? Plimsy.register.kind : "reconnect"
                RoundCardPerson {
                    Layout.fillWidth: true
                    name: "Marta Okafor"
                    detail: "Last messaged on +1 555 0142"
                    Face { initials: "MO"; size: 40 }
                }
                RowLayout {
                    spacing: 8
                    CardAction { title: "+ Message" }
                    CardAction { title: "+ Reconnect"; tone: "reconnect" }
                }
                RoundCardContext {
                    Layout.fillWidth: true
                    text: "Friend \u00B7 2nd ring"
                    more: "More \u25BE"
                }
                PlacementStrip {
                    Layout.fillWidth: true
                    text: "Lives in Ghent"
                    verb: "Change"
                }
            }
            InfoCard {
                Layout.fillWidth: true
                title: "Have a Mac?"
                line: "Plimsy for Mac fills in who you talk to most."
                verb: "Show me how"
                closable: true
            }
            PersonCardHeader {
                Layout.fillWidth: true
                name: "Theo Lindqvist"
                detail: "Friend \u00B7 2nd \u00B7 Tromso"
                message: "Message"
                chips: ["Call", "+ Reconnect"]
                Face { initials: "TL"; size: 84 }
            }
        }
    }

    Component {
        id: rowsPage
        ColumnLayout {
            id: rows
            spacing: 0
            property bool on: true
            SectionHeader {
                Layout.bottomMargin: 9
                title: "In your orbit"
                action: "All \u203A"
            }
            RowGroup {
                PersonRow {
                    name: "Ana Ribeiro"
                    subLine: "Friend \u00B7 2nd \u00B7 Braga"
                    face: Face { initials: "AR"; size: 40 }
                    Check { on: true }
                }
                PersonRow {
                    name: "Sam Whitford"
                    subLine: "Family \u00B7 inner \u00B7 Leeds"
                    face: Face { initials: "SW"; size: 40 }
                    Check { on: false }
                }
            }
            SectionHeader {
                Layout.bottomMargin: 9
                title: "Settings"
            }
            RowGroup {
                SettingsRow {
                    glyph: "arrow.triangle.2.circlepath"
                    title: "Reconnect"
                    stateLine: "3 a day"
                    Switch {
                        objectName: "galleryReconnectSwitch"
                        label: "Reconnect"
                        checked: rows.on
                        onToggled: rows.on = checked
                    }
                }
                SettingsRow {
                    glyph: "tag"
                    title: "Tags"
                    stateLine: "2 tags"
                    Chevron {}
                }
                RuleRow {
                    glyph: "mappin"
                    sentence: "live in <b>Lisbon</b> or <b>Faro</b>"
                    removeLabel: "Remove the rule"
                }
            }
        }
    }

    Component {
        id: answersPage
        ColumnLayout {
            spacing: 12
            AnswerGrid {
                Layout.fillWidth: true
                AnswerTile { Layout.fillWidth: true; tileHeight: 58; name: "Climbing"; count: 31; picked: true }
                AnswerTile { Layout.fillWidth: true; tileHeight: 58; name: "Book club"; count: 8 }
                AnswerTile { Layout.fillWidth: true; tileHeight: 58; name: "Choir"; count: 5 }
                AnswerTile { Layout.fillWidth: true; tileHeight: 58; name: "Other"; other: true }
            }
            EdgeButtons {
                Layout.fillWidth: true
                no: ({ title: "No" })
                likely: ({ title: "Tag: Climbing" })
                skip: ({ title: "Skip" })
                best: ({ title: "Super Tag: Climbing" })
                ShapeBox {
                    implicitWidth: 220
                    implicitHeight: 220
                    radius: 26
                    fillColor: Color.surface
                    StyledText {
                        anchors.centerIn: parent
                        text: "the card"
                        color: Color.muted
                    }
                }
            }
            BottomBar {
                Layout.fillWidth: true
                ways: [{ title: "Not in Oregon" }, { title: "Skip \u203A" }]
                primary: ({ title: "Save \u00B7 Next", detail: "2 picked" })
            }
        }
    }

    Component {
        id: feedbackPage
        ColumnLayout {
            spacing: 12
            SearchField {
                Layout.fillWidth: true
                prompt: "Search tags"
            }
            ProgressBar {
                Layout.fillWidth: true
                done: 5
                total: 79
                showsCount: true
            }
            Toast {
                Layout.alignment: Qt.AlignHCenter
                text: "Tagged Ana: Climbing"
                undo: "Undo"
            }
            // Rounded at the top only: the square ground behind fills the bottom corners.
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 300
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: Radius.sheetTop
                    color: Color.sheet
                }
                Sheet {
                    anchors.fill: parent
                    radius: Radius.sheetTop
                    title: "Snooze"
                    cancel: "Cancel"
                    done: "Done"
                    RowGroup {
                        Layout.fillWidth: true
                        SettingsRow {
                            glyph: "moon"
                            title: "A week"
                            Check { on: true }
                        }
                        SettingsRow {
                            glyph: "moon.stars"
                            title: "A month"
                            Check { on: false }
                        }
                    }
                    footer: PrimaryButton {
                        Layout.fillWidth: true
                        title: "Snooze"
                        detail: "1"
                    }
                }
            }
        }
    }
}
