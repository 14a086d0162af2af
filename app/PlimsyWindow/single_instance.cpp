#include "app/PlimsyWindow/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <memory>
#include <unistd.h>

namespace plimsy {

namespace {
// One link per line; a launch hands over a few links, never much more.
constexpr qint64 maxMessage = 64 * 1024;
}  // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent) {
    const auto digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    // In the user's runtime folder (0700) when there is one, so no other user can connect.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString base = QStringLiteral("plimsy-%1-%2").arg(::getuid()).arg(QString::fromLatin1(digest));
    name_ = folder.isEmpty() ? base : QDir(folder).filePath(base);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::handOff(const QStringList& urls, int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(urls.join(QLatin1Char('\n')).toUtf8() + "\n");
    socket.flush();
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
    return true;
}

bool SingleInstance::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // A socket file left by an instance that crashed: nobody answers on it, so take it over.
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_)) return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (auto* socket = server_->nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer] {
                buffer->append(socket->readAll());
                if (buffer->size() > maxMessage) socket->abort();
            });
            connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                socket->deleteLater();
                QStringList urls;
                for (const auto& line : buffer->left(maxMessage).split('\n'))
                    if (!line.trimmed().isEmpty()) urls.append(QString::fromUtf8(line.trimmed()));
                emit received(urls);
            });
        }
    });
    return true;
}

}  // namespace plimsy
