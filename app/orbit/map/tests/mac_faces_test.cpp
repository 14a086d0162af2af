// The face cache: stamps, decoding off the window's thread, the map's face dictionary and key,
// and FaceView showing the photo or the initials.
#include <QBuffer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include "app/orbit/map/face_paint.h"
#include "app/orbit/map/mac_faces.h"
#include "app/orbit/orbit_page_model.h"
#include "app/orbit/tests/orbit_rows.h"
#include "app/tests/app_test_support.h"
#include "signals/orbit-map/mac_orbit_map_layout.h"

namespace plimsy {
namespace mac_faces_test {

using testing::orbitRow;
using testing::placed;

// Encodes a real photo in memory, so the tests need no image files. The fill is a single colour
// and PNG loses nothing, so a decoded pixel can be compared exactly with the colour passed in, as
// the yellow check further down does.
Bytes pngOf(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(bytes.begin(), bytes.end());
}

// Works on its own copy of the row, so the caller's row keeps its photo and can be given another
// later. photoFrom is set only together with a photo; with nullopt it stays as the row had it.
MacPersonRow withPhoto(MacPersonRow row, std::optional<Bytes> photo) {
    row.details.photo = std::move(photo);
    if (row.details.photo) row.details.photoFrom = MacPhotoSource::mac;
    return row;
}

MacMapDot dotOf(const std::string& row, Layer layer, bool photo = true) {
    MacMapDot dot;
    dot.row = row;
    dot.layer = layer;
    dot.photo = photo;
    return dot;
}

TEST(MacFacesTest, StampsReadTheLengthAndBothEnds) {
    Bytes first(300, 7);
    Bytes second = first;
    second[150] = 9;  // the middle is never read
    Bytes longer(301, 7);
    Bytes endChanged = first;
    endChanged.back() = 1;
    EXPECT_EQ(MacFaces::stamp(first), MacFaces::stamp(second));
    // longer differs from first in nothing but its length, and endChanged in nothing but its last
    // byte, so each must move the stamp alone.
    EXPECT_NE(MacFaces::stamp(first), MacFaces::stamp(longer));
    EXPECT_NE(MacFaces::stamp(first), MacFaces::stamp(endChanged));
    EXPECT_NE(MacFaces::stamp(Bytes{}), MacFaces::stamp(Bytes{0}));
}

TEST(MacFacesTest, DecodesSmallAndRefusesWhatIsNoImage) {
    const QImage big = MacFaces::decode(pngOf({400, 200}, Qt::red));
    ASSERT_FALSE(big.isNull());
    EXPECT_EQ(big.height(), MacFaces::maxSide);
    // The shorter side is brought down to maxSide and the shape is kept, so a 2:1 photo comes out
    // twice as wide as maxSide.
    EXPECT_EQ(big.width(), 2 * MacFaces::maxSide);
    // A photo already small enough is not enlarged.
    EXPECT_EQ(MacFaces::decode(pngOf({20, 30}, Qt::blue)).size(), QSize(20, 30));
    EXPECT_TRUE(MacFaces::decode(Bytes{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}).isNull());
    Bytes cut = pngOf({40, 40}, Qt::green);
    // A third of the bytes still starts like a PNG but lacks the rest. Such a photo has to give a
    // null image, not a partly filled one.
    cut.resize(cut.size() / 3);
    EXPECT_TRUE(MacFaces::decode(cut).isNull());
}

TEST(MacFacesTest, FacesComeInOffTheWindowThreadAndKeyTheMap) {
    MacFaces faces;
    const MacPersonRow ann = withPhoto(
        orbitRow("fa", "Ann Lee", {placed(Layer::family, Ring::inner), placed(Layer::friend_, Ring::second)}),
        pngOf({90, 90}, Qt::red));
    const MacPersonRow bo =
        withPhoto(orbitRow("fb", "Bo Chan", {placed(Layer::family, Ring::third)}), Bytes{'x', 'y', 'z'});
    const MacPersonRow cy = orbitRow("fc", "Cy Diaz", {placed(Layer::family, Ring::third)});
    const MacPersonRow di =
        withPhoto(orbitRow("fd", "Di Ng", {placed(Layer::social, Ring::outer)}), pngOf({30, 30}, Qt::blue));
    // The map holds pointers, so a later step gives Ann a new photo by pointing "fa" at another
    // row. Those rows must live as long as lookup is used.
    std::map<std::string, const MacPersonRow*> rows{{"fa", &ann}, {"fb", &bo}, {"fc", &cy}, {"fd", &di}};
    // contains is asked first because operator[] would add a null entry for an unknown id such as
    // "gone".
    const auto lookup = [&](const std::string& id) { return rows.contains(id) ? rows[id] : nullptr; };
    const std::vector<MacMapDot> dots{dotOf("fa", Layer::family),        dotOf("fa", Layer::friend_),
                                      dotOf("fb", Layer::family),        dotOf("fc", Layer::family),
                                      dotOf("fd", Layer::social, false), dotOf("gone", Layer::family)};

    // Nothing is decoded on the asking thread: the first ask finds no faces.
    const MacFaces::Faces before = faces.faces(dots, lookup);
    EXPECT_TRUE(before.images.empty());
    int arrivals = 0;
    QObject::connect(&faces, &MacFaces::arrived, [&] { ++arrivals; });
    ASSERT_TRUE(faces.settle(plimsy::testing::waitDeadlineMs()));
    // One signal, although the dots asked for both Ann's and Bo's photos.
    EXPECT_EQ(arrivals, 1);

    // A person on two Types has one face; the undecodable photo, the row without a photo, the
    // dot without its photo flag and the unknown person have none.
    const MacFaces::Faces after = faces.faces(dots, lookup);
    ASSERT_EQ(after.images.size(), 1U);
    EXPECT_TRUE(after.images.contains("fa"));
    // The key moves when the faces shown change and repeats when the same ask finds the same
    // faces, so a caller can compare keys instead of pictures.
    EXPECT_NE(after.key, before.key);
    EXPECT_EQ(faces.faces(dots, lookup).key, after.key);
    EXPECT_FALSE(faces.images().contains("fb"));

    // A failed photo is not asked for again by the map, only by the next load.
    faces.faces(dots, lookup);
    EXPECT_TRUE(faces.settle(plimsy::testing::waitDeadlineMs()));
    EXPECT_EQ(arrivals, 1);

    // A new photo: the old face stays until the new one is decoded, then the key moves.
    const MacPersonRow annAgain = withPhoto(ann, pngOf({50, 50}, Qt::yellow));
    rows["fa"] = &annAgain;
    // Asked with the new bytes, the cache hands out no face until they are decoded, so a picture
    // made from the earlier photo is not passed off as the new one.
    EXPECT_TRUE(faces.faces(dots, lookup).images.empty());
    ASSERT_TRUE(faces.settle(plimsy::testing::waitDeadlineMs()));
    const MacFaces::Faces changed = faces.faces(dots, lookup);
    ASSERT_EQ(changed.images.size(), 1U);
    EXPECT_EQ(changed.images.at("fa").pixel(10, 10), QColor(Qt::yellow).rgb());
    EXPECT_NE(changed.key, after.key);

    // Undecodable data of a person with a face keeps the cached face but shows none.
    const MacPersonRow annBroken = withPhoto(ann, Bytes{'b', 'a', 'd'});
    rows["fa"] = &annBroken;
    faces.faces(dots, lookup);
    ASSERT_TRUE(faces.settle(plimsy::testing::waitDeadlineMs()));
    // faces() answers for the photo the row has now, while images() is the cache itself, so Ann is
    // missing from the first and present in the second.
    EXPECT_TRUE(faces.faces(dots, lookup).images.empty());
    EXPECT_TRUE(faces.images().contains("fa"));
}

// One person for each outcome: a photo that decodes, bytes that are no image, and no photo at all.
MacOrbitLoad faceLoad() {
    MacOrbitLoad load;
    load.people = {withPhoto(orbitRow("va", "Vera Ames"), pngOf({120, 80}, Qt::darkGreen)),
                   withPhoto(orbitRow("vb", "Wu Bo"), Bytes{'?'}), orbitRow("vc", "Xan")};
    return load;
}

TEST(MacFacesTest, FaceViewShowsThePhotoOnceDecodedElseTheInitials) {
    MacOrbitModel model(faceLoad);
    model.reload();
    // reload() finishes later, and the views below look up their rows in the model, so the load
    // has to be in first.
    ASSERT_TRUE(testing::waitUntil([&] { return model.ready(); }));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport PlimsyOrbitViews\nFaceView { size: 40; tint: 'steelblue' }",
                      QUrl());
    // page and row are given as initial properties, so the view has both before it is completed.
    // The caller owns what the component creates, hence the unique_ptr, and the model is declared
    // earlier so that it outlives the views.
    const auto face = [&](const QString& row) {
        auto* item = qobject_cast<FacePaint*>(component.createWithInitialProperties(
            {{"page", QVariant::fromValue(static_cast<QObject*>(&model))}, {"row", row}}));
        EXPECT_NE(item, nullptr) << component.errorString().toStdString();
        return std::unique_ptr<FacePaint>(item);
    };
    auto vera = face("va");
    auto wu = face("vb");
    auto xan = face("vc");
    ASSERT_TRUE(vera && wu && xan);
    EXPECT_EQ(vera->implicitWidth(), 40);
    // FaceView gets its faces from the shared cache, so that is the one to wait for, not a
    // MacFaces made here.
    ASSERT_TRUE(MacFaces::shared().settle(plimsy::testing::waitDeadlineMs()));
    EXPECT_TRUE(vera->showsPhoto());
    EXPECT_FALSE(wu->showsPhoto());
    EXPECT_EQ(wu->initials(), "WB");
    EXPECT_FALSE(xan->showsPhoto());
    // A name of one word gives its first two letters in capitals, where "Wu Bo" gave the first
    // letter of each word.
    EXPECT_EQ(xan->initials(), "XA");
}

}  // namespace mac_faces_test
}  // namespace plimsy
