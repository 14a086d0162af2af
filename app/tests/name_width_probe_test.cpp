// The hidden probe that measures names for a pane: the widest name as set in the callout style
// at the current text zoom, nil for no names, and a new report whenever the width changes.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>

#include <memory>

#include "app/tests/app_test_support.h"

using namespace plimsy::testing;

TEST(NameWidthProbe, ReportsTheWidestNameAtTheZoomAndNilForNone) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import PlimsyStyle
        import PlimsyWindow
        Item {
            id: scene
            property var names: []
            property real scale: 1
            property var reports: []
            Plimsy.textScale: scale
            NameWidthProbe {
                objectName: "probe"
                names: scene.names
                onMeasured: (width) => { scene.reports = scene.reports.concat([width]) }
            }
        })",
                      QUrl("qrc:/name-width-probe-test.qml"));
    std::unique_ptr<QObject> scene(component.create());
    ASSERT_TRUE(scene) << component.errorString().toStdString();
    const auto reports = [&] { return scene->property("reports").toList(); };
    const auto lastIsNil = [&] { return reports().last().isNull() || !reports().last().isValid(); };
    ASSERT_TRUE(waitUntil([&] { return !reports().isEmpty(); }));
    EXPECT_FALSE(reports().last().isValid() && !reports().last().isNull());  // no names: nil

    scene->setProperty("names", QStringList{"Al", "Bartholomew Quint", "Cy"});
    ASSERT_TRUE(waitUntil([&] { return !lastIsNil(); }));
    auto* probe = scene->findChild<QQuickItem*>("probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(probe->isVisible());
    const double atOne = reports().last().toDouble();
    EXPECT_GT(atOne, 40);
    // Every name's text: the widest is the report.
    const QFont font =
        probe->childItems().isEmpty() ? QFont() : probe->childItems().at(1)->property("font").value<QFont>();
    EXPECT_NEAR(atOne, QFontMetricsF(font).horizontalAdvance("Bartholomew Quint"), 2.0);

    // A larger zoom reports a larger width.
    const auto before = reports().size();
    scene->setProperty("scale", 1.5);
    EXPECT_TRUE(waitUntil([&] { return reports().last().toDouble() > atOne * 1.3; }));
    EXPECT_GT(reports().size(), before);
    EXPECT_GT(reports().last().toDouble(), atOne * 1.3);

    scene->setProperty("names", QStringList{});
    EXPECT_TRUE(waitUntil(lastIsNil));
}
