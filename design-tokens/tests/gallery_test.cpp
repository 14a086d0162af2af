// The style gallery: every page renders offscreen and is found by its identifier; the halves,
// the accent swatch, the loud-only hero tile and the chips page's own batch value.
#include <gtest/gtest.h>
#include <QDir>

#include "design-tokens/PlimsyStyle/gallery_shot.h"
#include "design-tokens/gallery_pages.h"
#include "design-tokens/tests/qml_fixture.h"

namespace plimsy::testing {
namespace gallery_test {

// Builds the scene body that QmlScene puts inside its Window, so the gallery fills the window and
// takes its width and height from the scene. Both arguments are pasted between QML quotes with no
// escaping, so pass plain words without quotes or backslashes.
QByteArray galleryScene(const char* page, const char* which) {
    return QByteArray("StyleGallery { anchors.fill: parent; page: \"") + page + "\"; which: \"" + which +
           "\" }";
}

// Calls the picture renderer directly instead of going through QmlScene, so the test sets up its
// own engine and import path. One engine serves all the pages.
TEST(StyleGalleryTest, EveryPageRendersToAPicture) {
    QString folder = qEnvironmentVariable("PLIMSY_TEST_OUTPUT");
    if (folder.isEmpty()) folder = QDir::tempPath() + QStringLiteral("/plimsy-design-tokens");
    QDir().mkpath(folder);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    for (PlimsyStyle::GalleryPage page : PlimsyStyle::allGalleryPages()) {
        // The name is built from a pointer and a length, so the raw value need not end in a zero
        // byte.
        const QString name = QString::fromUtf8(PlimsyStyle::rawValue(page).data(),
                                               qsizetype(PlimsyStyle::rawValue(page).size()));
        SCOPED_TRACE(name.toStdString());
        const PlimsyStyle::GalleryShot shot =
            PlimsyStyle::renderGalleryPage(engine, name, QStringLiteral("both"));
        EXPECT_TRUE(shot.error.isEmpty()) << shot.error.toStdString();
        // A null picture stops the whole test here, since the size and save checks below need a
        // real one. The error text is checked first so that the reason is already in the log.
        ASSERT_FALSE(shot.image.isNull());
        EXPECT_EQ(shot.image.width(), 390);
        EXPECT_GT(shot.image.height(), 300);
        EXPECT_TRUE(shot.image.save(folder + QStringLiteral("/gallery-") + name + QStringLiteral(".png")));
    }
    // Names are matched by case: the page is "tokens" and the half is "loud", so the capitalised
    // forms must both come back as errors.
    EXPECT_EQ(PlimsyStyle::renderGalleryPage(engine, QStringLiteral("Tokens"), QStringLiteral("both")).error,
              QStringLiteral("unknown page: Tokens"));
    EXPECT_FALSE(PlimsyStyle::renderGalleryPage(engine, QStringLiteral("rows"), QStringLiteral("Loud"))
                     .error.isEmpty());
}

TEST(StyleGalleryTest, HalvesFollowWhich) {
    struct Case {
        const char* which;
        bool loud;
        bool calm;
    };
    for (const Case& c : {Case{"both", true, true}, Case{"loud", true, false}, Case{"calm", false, true}}) {
        SCOPED_TRACE(c.which);
        QmlScene scene(galleryScene("rows", c.which), 390, 800);
        // The identifier carries the page name, so this also shows that the asked page was loaded.
        ASSERT_NE(scene.find("styleKit.gallery.rows"), nullptr);
        EXPECT_EQ(scene.find("galleryLoud")->isVisible(), c.loud);
        EXPECT_EQ(scene.find("galleryLoudHeader")->isVisible(), c.loud);
        EXPECT_EQ(scene.find("galleryCalm")->isVisible(), c.calm);
        // Checked in every case, "loud" included, because a hidden header keeps its title and can
        // still be found.
        EXPECT_EQ(scene.find("galleryCalmHeader")->property("title").toString(),
                  QStringLiteral("Calm \u00B7 Me"));
        if (c.loud && c.calm) {
            EXPECT_LT(scene.find("galleryLoud")->y(), scene.find("galleryCalm")->y());
        }
    }
}

TEST(StyleGalleryTest, AccentSwatchAndHeroTileFollowTheHalf) {
    QmlScene tokens(galleryScene("tokens", "both"), 390, 800);
    // Both halves hold items with the same objectName, so each lookup starts from its own half. A
    // lookup from the scene would give the first match for both.
    QQuickItem* loudSwatch =
        tokens.find("galleryLoud")->findChild<QQuickItem*>(QStringLiteral("swatch.accent"));
    QQuickItem* calmSwatch =
        tokens.find("galleryCalm")->findChild<QQuickItem*>(QStringLiteral("swatch.accent"));
    ASSERT_NE(loudSwatch, nullptr);
    ASSERT_NE(calmSwatch, nullptr);
    EXPECT_EQ(loudSwatch->property("swatchColor").value<QColor>(), QColor(0xB8, 0x8C, 0xFF));
    EXPECT_EQ(calmSwatch->property("swatchColor").value<QColor>(), QColor(0xC3, 0xB2, 0xFF));
    EXPECT_EQ(tokens.find("galleryTitle")->property("text").toString(), QStringLiteral("Tokens"));

    QmlScene tiles(galleryScene("tiles", "both"), 390, 1400);
    EXPECT_TRUE(
        tiles.find("galleryLoud")->findChild<QQuickItem*>(QStringLiteral("galleryHero"))->isVisible());
    // The calm half has the hero item too, but hidden, so this checks visibility and not absence.
    EXPECT_FALSE(
        tiles.find("galleryCalm")->findChild<QQuickItem*>(QStringLiteral("galleryHero"))->isVisible());
}

TEST(StyleGalleryTest, BatchIsThePagesOwn) {
    QmlScene scene(galleryScene("chips", "both"), 390, 900);
    QQuickItem* loud = scene.find("galleryLoud")->findChild<QQuickItem*>(QStringLiteral("galleryBatch"));
    QQuickItem* calm = scene.find("galleryCalm")->findChild<QQuickItem*>(QStringLiteral("galleryBatch"));
    ASSERT_NE(loud, nullptr);
    EXPECT_EQ(loud->property("selection").toInt(), 25);
    // Raises activated by name with a QVariant, the type QML uses for an untyped argument. The
    // loud value goes from 25 to 100 while the calm one keeps 25, so the halves share no
    // selection.
    QMetaObject::invokeMethod(loud, "activated", Q_ARG(QVariant, 100));
    EXPECT_EQ(loud->property("selection").toInt(), 100);
    EXPECT_EQ(calm->property("selection").toInt(), 25);
}

}  // namespace gallery_test
}  // namespace plimsy::testing
