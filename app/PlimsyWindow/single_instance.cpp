#include "app/PlimsyWindow/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <memory>

namespace plimsy {

namespace {
// One link per line; a launch hands over a few links, never much more. A longer message is
// dropped whole, links past the first few are dropped, and a peer gets a few seconds in all.
constexpr qint64 maxMessage = 64 * 1024;
constexpr qsizetype maxLinks = 8;
constexpr int peerTimeoutMs = 3000;
}  // namespace

SingleInstance::SingleInstance(std::filesystem::path stateFolder, QObject* parent)
    : QObject(parent), folder_(std::move(stateFolder)) {
    // One name for every spelling of the folder that exists so far.
    std::error_code error;
    auto canonical = std::filesystem::weakly_canonical(folder_, error);
    if (error) canonical = folder_;
    if (!canonical.has_filename()) canonical = canonical.parent_path();  // "state/" is "state"
    const QString key = QString::fromStdString(canonical.string());
    const auto digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    // In the user's runtime folder (0700) when there is one, so no other user can connect.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString base = QStringLiteral("plimsy-%1-%2").arg(::getuid()).arg(QString::fromLatin1(digest));
    name_ = folder.isEmpty() ? base : QDir(folder).filePath(base);
}

SingleInstance::~SingleInstance() {
    // The socket goes before the lock, so the next owner never finds it.
    stopListening();
    if (lock_ >= 0) ::close(lock_);
}

void SingleInstance::stopListening() {
    // The peers still connected are closed unheard.
    if (!server_) return;
    for (auto* peer : server_->findChildren<QLocalSocket*>()) peer->disconnect(this);
    delete server_;
    server_ = nullptr;
}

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

bool SingleInstance::lockFolder() {
    if (lock_ >= 0) return true;
    folderError_ = 0;
    std::error_code made;
    std::filesystem::create_directories(folder_, made);
    // Not inherited by the programs this one starts, so the lock ends with this process.
    const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        // A folder that could not be made is missing: why it could not be made is the cause.
        folderError_ = errno == ENOENT && made ? made.value() : errno;
        return false;
    }
    // The state folder holds the user's connections and pairing state: for this user alone,
    // whatever the umask made of it, now or at an earlier launch.
    (void)::fchmod(folder, 0700);
    if (::flock(folder, LOCK_EX | LOCK_NB) != 0) {
        // Held by another launch, or a folder that takes no lock at all.
        if (errno != EWOULDBLOCK) folderError_ = errno;
        ::close(folder);
        return false;
    }
    lock_ = folder;
    return true;
}

bool SingleInstance::listen() {
    if (server_) return true;
    if (!lockFolder()) return false;
    // Listening with access options puts the socket in place by renaming it over whatever has
    // the name, so the name is tried first: a live socket (a process that holds no lock) is never
    // taken over, and a socket file is removed only once a connect to it is refused (its owner
    // crashed).
    QLocalSocket probe;
    probe.connectToServer(name_);
    const bool answered = probe.waitForConnected(1000);
    const auto refusal = probe.error();
    probe.abort();
    bool listening = false;
    auto server = std::make_unique<QLocalServer>();
    if (!answered &&
        (refusal == QLocalSocket::ConnectionRefusedError || refusal == QLocalSocket::ServerNotFoundError)) {
        if (refusal == QLocalSocket::ConnectionRefusedError) QLocalServer::removeServer(name_);
        server->setSocketOptions(QLocalServer::UserAccessOption);
        listening = server->listen(name_);
    }
    if (!listening) {
        ::close(lock_);
        lock_ = -1;
        return false;
    }
    server_ = server.release();
    server_->setParent(this);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (auto* socket = server_->nextPendingConnection()) {
            struct Peer {
                QByteArray message;
                bool dropped = false;
            };
            auto peer = std::make_shared<Peer>();
            const auto drop = [socket, peer] {
                peer->dropped = true;
                peer->message.clear();
                socket->abort();
            };
            auto* deadline = new QTimer(socket);
            deadline->setSingleShot(true);
            connect(deadline, &QTimer::timeout, socket, drop);
            deadline->start(peerTimeoutMs);
            connect(socket, &QLocalSocket::readyRead, socket, [socket, peer, drop] {
                if (peer->dropped) return;
                peer->message.append(socket->readAll());
                if (peer->message.size() > maxMessage) drop();
            });
            connect(socket, &QLocalSocket::disconnected, this, [this, socket, peer] {
                socket->deleteLater();
                if (peer->dropped) return;
                peer->message.append(socket->readAll());
                if (peer->message.size() > maxMessage) return;
                QStringList urls;
                for (const auto& line : peer->message.split('\n')) {
                    if (urls.size() == maxLinks) break;
                    if (!line.trimmed().isEmpty()) urls.append(QString::fromUtf8(line.trimmed()));
                }
                Q_EMIT received(urls);
            });
        }
    });
    return true;
}

SingleInstance::Start SingleInstance::start(const QStringList& urls, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (handOff(urls)) return Start::handedOff;
        if (listen()) return Start::listening;
        if (folderError_ != 0) return Start::folderUnusable;  // no launch can ever hold it
        // Another launch holds the folder and is not listening yet, or has just quit.
        if (waited.elapsed() > timeoutMs) return Start::failed;
        QThread::msleep(50);
    }
}

}  // namespace plimsy
