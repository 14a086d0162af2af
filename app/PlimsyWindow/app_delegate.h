// Application-level events the window cannot express itself: links opened with the
// application (queued until the app model is attached), whether closing the last window quits,
// and the login launch that closes the windows.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace plimsy {

class MacModel;

class AppDelegate : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Keeps the model and hands it every link that arrived before, in arrival order.
    void attach(MacModel* model);
    // Links opened with the application: handled at once once a model is attached, else queued.
    void open(const QStringList& urls);
    // Closing the last window quits unless the Wi-Fi sync is paired and the tray item shows: a
    // paired application without a tray item would be left running with no way to quit it.
    bool shouldQuitAfterLastWindowClosed(bool trayShown) const;

    const QStringList& waiting() const { return waiting_; }

Q_SIGNALS:
    // A link reached an attached model: the window comes to the front.
    void activateRequested();

private:
    // The model as attached; empty once it is gone.
    QPointer<QObject> model_;
    QStringList waiting_;
};

}  // namespace plimsy
