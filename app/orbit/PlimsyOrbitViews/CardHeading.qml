import QtQuick
import PlimsyStyle

// A section heading of the person card: caption, semibold, dim, with 8 points above it.
OrbitText {
    style: "caption"
    weight: Font.DemiBold
    color: Color.dim
    topPadding: 8
}
