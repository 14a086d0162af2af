// One application per user and state folder: the first launch locks the state folder for its
// whole life and listens on a local socket; a later launch hands its links to it and quits.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <filesystem>

class QLocalServer;

namespace plimsy {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    // `stateFolder` is the state folder in use: it names the socket (private to the user) and is
    // the folder locked while this instance runs.
    explicit SingleInstance(std::filesystem::path stateFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Hands the links to a running instance; true when one took them (this launch should quit).
    bool handOff(const QStringList& urls, int timeoutMs = 2000) const;
    // Locks the state folder (creating it) and starts listening; false when another process
    // holds the lock or answers on the socket, or when the folder cannot be made or opened
    // (folderError() then says why). A socket file is removed only when a connect to it is
    // refused, so a live instance's socket is never taken.
    bool listen();

    enum class Start { listening, handedOff, failed, folderUnusable };
    // What a launch does: listen as the one instance, else hand the links to the instance that
    // holds the folder. An instance that has locked the folder but does not listen yet is waited
    // for, up to `timeoutMs`; `failed` when neither happened by then (another launch holds the
    // folder and does not answer). `folderUnusable` at once when the folder cannot be made or
    // opened at all (a file or a pipe stands there, or its parent is not writable).
    Start start(const QStringList& urls, int timeoutMs = 10000);

    // Stops listening as the application quits, keeping the folder locked until it ends: a
    // launch meanwhile hands nothing to a process that no longer answers, and waits (as `start`
    // does) to take the folder over once this one has gone.
    void stopListening();

    // Why the state folder could not be made or opened: the errno of the failing call; 0 while
    // it could.
    int folderError() const { return folderError_; }
    const std::filesystem::path& folder() const { return folder_; }

    const QString& serverName() const { return name_; }

Q_SIGNALS:
    // Links another launch handed over (possibly none: it only asks for the window): at most the
    // first eight of a message. A message over 64 KiB, or one not ended within three seconds of
    // connecting, is dropped whole.
    void received(const QStringList& urls);

private:
    bool lockFolder();

    std::filesystem::path folder_;
    QString name_;
    int lock_ = -1;  // the state folder, opened and locked while this instance runs
    int folderError_ = 0;
    QLocalServer* server_ = nullptr;
};

}  // namespace plimsy
