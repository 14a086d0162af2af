// The placing dock of the People and Orbit pages: with people ticked, it takes a Type, then a
// ring, and places every ticked person there as one act through the act door; it says where it
// stands and offers the ticked to the Composer. It reads the placing state and hands each change
// to the page. A piece of the page's model (its `dock`), on the window's thread.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

#include "app/core/act_door.h"

namespace plimsy {

class MacPlacing;

class OrbitDock : public QObject {
    Q_OBJECT
    // The Type chosen (raw value, empty in the Type step), the status line and the Compose
    // button's words for the ticked count.
    Q_PROPERTY(QString dockType READ dockTypeName NOTIFY changed)
    Q_PROPERTY(QString dockLine READ dockLineText NOTIFY changed)
    Q_PROPERTY(QString dockCompose READ dockComposeText NOTIFY changed)
    Q_PROPERTY(QString dockComposeTooltip READ dockComposeTooltipText NOTIFY changed)

public:
    using Edit = std::function<void(MacPlacing&)>;
    struct Needs {
        // The page's placing state; outlives the dock.
        const MacPlacing* placing = nullptr;
        // Applies an edit that writes nothing as one change of the placing state.
        std::function<void(const Edit&)> edit;
        // Enters the act door with the key and applies the edit; false when the same act is
        // still outstanding.
        std::function<bool(const ActDoor::Key&, const Edit&)> act;
    };

    explicit OrbitDock(Needs needs, QObject* parent = nullptr);

    QString dockTypeName() const;
    QString dockLineText() const;
    QString dockComposeText() const;
    QString dockComposeTooltipText() const;

    // Picks the Type, goes back to the Types, places the ticked at a ring (by its position, inner
    // first) and clears the ticks.
    Q_INVOKABLE void dockPick(const QString& layer);
    Q_INVOKABLE void dockRepick();
    Q_INVOKABLE void dockPlace(int ring);
    // The act of placing the ticked people into the dock's Type: the same Type and people is
    // the same act.
    ActDoor::Key dockKey() const;

Q_SIGNALS:
    // Every change of the placing state.
    void changed();

private:
    Needs needs_;
};

}  // namespace plimsy
