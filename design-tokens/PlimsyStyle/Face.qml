import QtQuick
import PlimsyStyle

// A person's round picture: the photo registered under `photoId`, filling and cropped to the
// circle, or else the initials on a pink-to-gold gradient. Hidden from accessibility.
Item {
    id: root

    property string initials
    /// The id under which the person's photo was registered; empty or unknown shows the initials.
    property string photoId
    /// Diameter of the circle.
    property real size: Size.face
    readonly property bool hasPhoto: FacePhotos.revision >= 0 && photoId.length > 0 && FacePhotos.has(photoId)

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    ShapeBox {
        anchors.fill: parent
        visible: !root.hasPhoto
        radius: Radius.pill
        gradientFrom: Color.primary
        gradientTo: Color.gold
    }
    Text {
        textFormat: Text.PlainText
        objectName: "initials"
        anchors.centerIn: parent
        visible: !root.hasPhoto
        text: root.initials
        font: Type.glyphFont(root.size * 0.36, Font.ExtraBold)
        color: Color.onPrimary
    }
    Image {
        objectName: "photo"
        anchors.fill: parent
        visible: root.hasPhoto
        source: root.hasPhoto ? FacePhotos.url(root.photoId, FacePhotos.revision) : ""
        sourceSize: Qt.size(Math.ceil(root.size * 2), Math.ceil(root.size * 2))
        smooth: true
    }
}
