import QtQuick
import PlimsyStyle
import PlimsyText

// A push button of the LinkedIn page whose label follows the window's text zoom.
MacButton {
    labelFont: MacFont.font(filled && !small ? "body" : "callout", Plimsy.textScale, 0,
                            look === "quiet" ? Font.Medium : Font.DemiBold)
    Accessible.name: text
}
