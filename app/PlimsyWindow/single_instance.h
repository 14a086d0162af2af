// One application per user and state folder: the first launch listens on a local socket; a
// later launch hands its links to it and quits.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

namespace plimsy {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    // `key` tells instances apart (the state folder in use); the socket is private to the user.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Hands the links to a running instance; true when one took them (this launch should quit).
    bool handOff(const QStringList& urls, int timeoutMs = 2000) const;
    // Starts listening; false when the socket could not be taken.
    bool listen();

    const QString& serverName() const { return name_; }

signals:
    // Links another launch handed over (possibly none: it only asks for the window).
    void received(const QStringList& urls);

private:
    QString name_;
    QLocalServer* server_ = nullptr;
};

}  // namespace plimsy
