// The tray menu's content for the sync controller's latest status: follows the controller's
// status and access, and builds the items for the moment they are asked for, so the first line's
// "Last synced" wording is current whenever the menu opens.
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <vector>

#include "app/tray/sync_menu_items.h"

namespace plimsy {

class MacSync;

class MacSyncMenuModel : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<Date()>;

    // Without a controller the model shows what setState() gives it.
    explicit MacSyncMenuModel(MacSync* sync = nullptr, QObject* parent = nullptr);

    void setClock(Clock clock) { clock_ = std::move(clock); }
    // An ICU zone id; empty means the machine's.
    void setTimeZone(std::string zone) { timeZone_ = std::move(zone); }

    void setState(const MacSyncStatus& status, bool accessPrompt);
    std::vector<MacSyncMenuItem> items() const;

Q_SIGNALS:
    void changed();

private:
    void follow();

    MacSync* sync_;
    MacSyncStatus status_;
    bool accessPrompt_ = false;
    Clock clock_ = [] { return Date::now(); };
    std::string timeZone_;
};

}  // namespace plimsy
