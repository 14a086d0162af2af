// The Type picker of the People and Orbit pages and the business kind it asks for afterwards:
// where each is open, what it offers, and the acts that open, answer and close them. It reads the
// placing state and hands each change to the page: a pick through the act door, an opening or a
// closing as a plain edit. A piece of the page's model (its `picker`), on the window's thread.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

#include "app/core/act_door.h"

namespace plimsy {

class MacPlacing;

class OrbitTypePicker : public QObject {
    Q_OBJECT
    // The open picker's row and mode ("place", "add"), its title and Types by raw value.
    Q_PROPERTY(QString pickerRow READ pickerRow NOTIFY changed)
    Q_PROPERTY(QString pickerMode READ pickerMode NOTIFY changed)
    Q_PROPERTY(QString pickerTitle READ pickerTitle NOTIFY changed)
    Q_PROPERTY(QStringList pickerTypes READ pickerTypes NOTIFY changed)
    // The row whose business kind is asked for while no picker is open, and the kind chosen.
    Q_PROPERTY(QString kindAskRow READ kindAskRow NOTIFY changed)
    Q_PROPERTY(QString kindAskKind READ kindAskKind NOTIFY changed)

public:
    using Edit = std::function<void(MacPlacing&)>;
    struct Needs {
        // The page's placing state; outlives the picker.
        const MacPlacing* placing = nullptr;
        // Applies an edit that writes nothing as one change of the placing state.
        std::function<void(const Edit&)> edit;
        // Enters the act door with the key and applies the edit; false when the same act is
        // still outstanding.
        std::function<bool(const ActDoor::Key&, const Edit&)> act;
    };

    explicit OrbitTypePicker(Needs needs, QObject* parent = nullptr);

    QString pickerRow() const;
    QString pickerMode() const;
    QString pickerTitle() const;
    QStringList pickerTypes() const;
    QString kindAskRow() const;
    QString kindAskKind() const;

    // Opens the picker on a person: to place an unplaced one, or to add a Type.
    Q_INVOKABLE void tapPlace(const QString& id);
    Q_INVOKABLE void tapAddType(const QString& id);
    Q_INVOKABLE void closePicker();
    Q_INVOKABLE void pickType(const QString& layer);
    Q_INVOKABLE void closeKindAsk();
    // An empty kind clears it.
    Q_INVOKABLE void setKind(const QString& id, const QString& kind);
    Q_INVOKABLE void skipKind();

Q_SIGNALS:
    // Every change of the placing state.
    void changed();

private:
    Needs needs_;
};

}  // namespace plimsy
