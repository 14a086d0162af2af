// The tray item: an icon in the desktop's tray (or status-notifier area) whose menu shows the
// sync state and keeps the application reachable after its window closed. Where the desktop has
// no tray the item stays hidden and the window is the way in.
#pragma once

#include <QObject>

#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace plimsy {

class MacSyncMenuModel;

class MacTrayItem : public QObject {
    Q_OBJECT

public:
    explicit MacTrayItem(MacSyncMenuModel* model, QObject* parent = nullptr);
    ~MacTrayItem() override;

    // Shows the icon when the desktop has a tray; whether it does.
    bool show();
    bool visible() const;
    QMenu* menu() const { return menu_.get(); }
    // Rebuilds the menu from the model; also runs each time the menu is about to open.
    void rebuild();

Q_SIGNALS:
    // The menu is about to open: the owner re-probes access here.
    void menuShown();
    void openWindowRequested();
    void openFullDiskAccessRequested();
    void quitRequested();

private:
    MacSyncMenuModel* model_;
    std::unique_ptr<QMenu> menu_;
    QSystemTrayIcon* icon_;
};

}  // namespace plimsy
