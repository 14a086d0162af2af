// Words from the user's data (names, chats, tags, LinkedIn fields) drawn by every text component:
// markup in them is shown as its characters, and an image address in them is never fetched.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

#include "app/tests/app_test_support.h"

namespace plimsy::testing {
namespace plain_text_test {

// A local web server that only notes the paths asked of it.
class RequestLog : public QObject {
public:
    RequestLog() {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (auto* socket = server_.nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QList<QByteArray> words = socket->readLine().split(' ');
                    if (words.size() > 1) paths << QString::fromLatin1(words.at(1));
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString address(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    int connections = 0;
    QStringList paths;

private:
    QTcpServer server_;
};

struct Component {
    const char* module;
    const char* type;
    const char* textProperty;
};

TEST(PlainText, MarkupInOutsideWordsIsShownAsCharactersAndNothingIsFetched) {
    RequestLog log;
    const QString name = QStringLiteral("<img src=\"%1\"><b>Ava</b> &amp; Bo").arg(log.address("/name.png"));

    // Every text component of the pages and the style, the style's chips that hold a name, and the
    // tooltip of outside words.
    const Component components[] = {
        {"PlimsyOrbitViews", "OrbitText", "text"},
        {"PlimsyLinkedInViews", "LinkedInText", "text"},
        {"PlimsyComposeViews", "ComposeText", "text"},
        {"PlimsyReconnectViews", "ReconnectText", "text"},
        {"PlimsyDailyViews", "DailyText", "text"},
        {"PlimsySyncViews", "SyncText", "text"},
        {"PlimsyWindow", "MacText", "text"},
        {"PlimsyStyle", "StyledText", "text"},
        {"PlimsyStyle", "TagChip", "name"},
        {"PlimsyStyle", "PickedChip", "title"},
        {"PlimsyStyle", "FilterChipLabel", "text"},
        {"PlimsyStyle", "TilePill", "title"},
        {"PlimsyStyle", "CardActionLabel", "title"},
        {"PlimsyStyle", "PrimaryButton", "title"},
        {"PlimsyStyle", "PlainToolTip", "text"},
    };
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    std::vector<std::unique_ptr<QObject>> made;
    for (const auto& c : components) {
        SCOPED_TRACE(c.type);
        QQmlComponent component(&engine);
        component.setData(
            QStringLiteral("import QtQuick\nimport PlimsyStyle\nimport %1\n%2 { %3: \"%4\" }")
                .arg(QLatin1String(c.module), QLatin1String(c.type), QLatin1String(c.textProperty),
                     QString(name).replace('\\', "\\\\").replace('"', "\\\""))
                .toUtf8(),
            QUrl(QStringLiteral("qrc:/plain-text-test/%1.qml").arg(QLatin1String(c.type))));
        std::unique_ptr<QObject> object(component.create());
        ASSERT_TRUE(object) << component.errorString().toStdString();
        // The text item that draws the words: the component itself or the one inside it.
        QQuickItem* text = object->inherits("QQuickText") ? qobject_cast<QQuickItem*>(object.get()) : nullptr;
        for (auto* child : object->findChildren<QQuickItem*>())
            if (!text && child->inherits("QQuickText") && child->property("text").toString() == name)
                text = child;
        ASSERT_NE(text, nullptr);
        // Drawn as its characters: as wide as the same words set as plain text, tags and all (as
        // rich text the image and the bold word take other widths).
        const qreal drawn = text->property("contentWidth").toReal();
        text->setProperty("textFormat", QVariant::fromValue(int(Qt::PlainText)));
        EXPECT_DOUBLE_EQ(drawn, text->property("contentWidth").toReal());
        made.push_back(std::move(object));
    }

    // An image the test itself asks for shows the server answers; the names asked for nothing.
    QQmlComponent control(&engine);
    control.setData(
        QStringLiteral("import QtQuick\nImage { source: \"%1\" }").arg(log.address("/control.png")).toUtf8(),
        QUrl("qrc:/plain-text-test/control.qml"));
    std::unique_ptr<QObject> image(control.create());
    ASSERT_TRUE(image) << control.errorString().toStdString();
    ASSERT_TRUE(waitUntil([&] { return log.paths.contains("/control.png"); }));
    // The image loader may ask again when the server closes without an answer: what counts is
    // which paths were asked for.
    QStringList asked = log.paths;
    asked.removeDuplicates();
    EXPECT_EQ(asked, QStringList{"/control.png"});
}

}  // namespace plain_text_test
}  // namespace plimsy::testing
