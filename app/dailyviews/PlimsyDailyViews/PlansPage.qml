import QtQuick
import PlimsyStyle
import PlimsyDailyViews

// The Plans page: plans are made on the phone; the page says where. `page` is MacPlansPageModel.
DailyPage {
    id: root
    objectName: "mac.plans"
    spacing: 12

    readonly property MacPlansPageModel plans: page as MacPlansPageModel

    DailyText {
        style: "title2"
        weight: Font.Bold
        text: root.plans.title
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
            text: root.plans.line
        }
    }
}
