// The QML warnings logged while one of these lives: those about a QML file (which name its
// qrc: address) and binding loops. Messages still go on to the handler that was installed before.
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

namespace plimsy::testing {

class QmlWarnings {
public:
    QmlWarnings() {
        QMutexLocker lock(&mutex());
        noted().clear();
        previous() = qInstallMessageHandler(&QmlWarnings::note);
    }
    ~QmlWarnings() { qInstallMessageHandler(previous()); }
    QmlWarnings(const QmlWarnings&) = delete;
    QmlWarnings& operator=(const QmlWarnings&) = delete;

    QStringList seen() const {
        QMutexLocker lock(&mutex());
        return noted();
    }

private:
    static QMutex& mutex() {
        static QMutex lock;
        return lock;
    }
    static QStringList& noted() {
        static QStringList lines;
        return lines;
    }
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void note(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtWarningMsg &&
            (message.contains(QStringLiteral("qrc:/")) || message.contains(QStringLiteral("Binding loop")))) {
            QMutexLocker lock(&mutex());
            noted().push_back(message);
        }
        if (previous()) previous()(type, context, message);
    }
};

}  // namespace plimsy::testing
