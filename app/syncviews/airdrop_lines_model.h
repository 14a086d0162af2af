// The read-and-send lines of the head start by AirDrop, read from the app model: the status line
// (the progress of a read, else the last send, else what is missing), the main button (read, or
// send once a file is prepared), "Send everything", "Show the file", the send's outcome and the
// hint of where to tap on the phone. Holds no state of its own.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <string>

namespace plimsy {

class MacModel;

class MacAirDropLinesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the Sync page and the first-open screen")
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
    Q_PROPERTY(bool statusIsProgress READ statusIsProgress NOTIFY changed)
    Q_PROPERTY(QString mainTitle READ mainTitle NOTIFY changed)
    Q_PROPERTY(bool mainEnabled READ mainEnabled NOTIFY changed)
    Q_PROPERTY(bool showsSendEverything READ showsSendEverything NOTIFY changed)
    Q_PROPERTY(bool sendEverythingEnabled READ sendEverythingEnabled NOTIFY changed)
    Q_PROPERTY(bool showFileEnabled READ showFileEnabled NOTIFY changed)
    Q_PROPERTY(bool reading READ reading NOTIFY changed)
    Q_PROPERTY(bool showsSendsByAirDrop READ showsSendsByAirDrop NOTIFY changed)
    Q_PROPERTY(bool sent READ sent NOTIFY changed)
    Q_PROPERTY(QString failure READ failure NOTIFY changed)
    Q_PROPERTY(bool showsHint READ showsHint NOTIFY changed)

public:
    explicit MacAirDropLinesModel(MacModel* model, QObject* parent = nullptr);

    // An ICU zone id; empty means the machine's.
    void setTimeZone(std::string zone);

    QString statusLine() const;
    bool statusIsProgress() const;
    QString mainTitle() const;
    bool mainEnabled() const;
    bool showsSendEverything() const;
    bool sendEverythingEnabled() const;
    bool showFileEnabled() const;
    bool reading() const;
    bool showsSendsByAirDrop() const;
    bool sent() const;
    QString failure() const;
    bool showsHint() const;

    // Reads, or sends the prepared file; a send that cannot start shows why.
    Q_INVOKABLE void main();
    Q_INVOKABLE void sendEverything();
    Q_INVOKABLE void showFile();

Q_SIGNALS:
    void changed();

private:
    MacModel* model_;
    std::string timeZone_;
    std::string locale_;
};

}  // namespace plimsy
