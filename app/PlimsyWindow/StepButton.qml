import QtQuick
import PlimsyStyle
import PlimsyText
import PlimsyWindow

// A push button of the walk-through, its label in the window's zoomed type one step up.
MacButton {
    look: "quiet"
    labelFont: MacFont.font(look !== "quiet" && !small ? "body" : "callout", Plimsy.textScale, 1,
                            look === "quiet" ? Font.Medium : Font.DemiBold)
    Accessible.name: text
}
