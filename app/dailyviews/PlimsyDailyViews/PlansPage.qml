import QtQuick
import PlimsyStyle

// The Plans page: plans are made on the phone; the page says where. `page` is MacPlansPageModel.
DailyPage {
    id: root
    objectName: "mac.plans"
    spacing: 12

    DailyText {
        style: "title2"
        weight: Font.Bold
        text: root.page.title
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    DailyCard {
        objectName: "mac.plans.onIPhone"
        DailyText {
            width: parent.width
            style: "callout"
            color: Color.muted
            wraps: true
            text: root.page.line
        }
    }
}
