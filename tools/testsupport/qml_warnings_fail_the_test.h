// A warning QML gives about one of the application's own QML files (a TypeError in a handler, a
// property it cannot assign) or about a binding loop fails the test running when it comes: every
// such warning passes Qt's one message handler, whichever test, page or control made it.
// Messages still go on to the handler installed before.
#pragma once

#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace plimsy::testing {

class QmlWarningsFailTheTest {
public:
    QmlWarningsFailTheTest() { previous() = qInstallMessageHandler(&QmlWarningsFailTheTest::note); }
    ~QmlWarningsFailTheTest() { qInstallMessageHandler(previous()); }
    QmlWarningsFailTheTest(const QmlWarningsFailTheTest&) = delete;
    QmlWarningsFailTheTest& operator=(const QmlWarningsFailTheTest&) = delete;

    static bool failsTheTest(QtMsgType type, const QString& message) {
        return type == QtWarningMsg && (message.contains(QStringLiteral("qrc:/qt/qml/")) ||
                                        message.contains(QStringLiteral("Binding loop")));
    }

private:
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void note(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (failsTheTest(type, message) && ::testing::UnitTest::GetInstance()->current_test_info())
            ADD_FAILURE() << "QML warned: " << message.toStdString();
        if (previous()) previous()(type, context, message);
    }
};

}  // namespace plimsy::testing
