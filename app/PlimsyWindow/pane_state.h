// The pane widths the user kept for the main window, read once from "pane-widths.json" and
// written, on a worker of its own, at the end of each drag and on each reset.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

#include "app/core/background_queue.h"
#include "signals/navigation/mac_panes.h"
#include "signals/shell/save_failure.h"

namespace plimsy {

class PaneState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The kept widths by pane name, absent ones left out; bindings read it to follow changes.
    Q_PROPERTY(QVariantMap kept READ kept NOTIFY widthsChanged)

public:
    // Going, waits for the writes still queued.
    PaneState(MacPaneStore store, QObject* parent = nullptr);

    const MacPaneWidths& widths() const { return widths_; }
    void setWidths(const MacPaneWidths& widths);
    QVariantMap kept() const;

    // Panes are named by their case name ("mapList", "card", "composerTo").
    // The width to lay a pane out at; `fitted` below zero means none was measured.
    Q_INVOKABLE double width(const QString& pane, double fitted = -1) const;
    // Stores the width clamped to the pane's limits; writes no file.
    Q_INVOKABLE void setWidth(const QString& pane, double width);
    // The width during a drag begun at `start` that has moved `dx` to the right.
    Q_INVOKABLE double dragged(const QString& pane, double start, double dx) const;
    // Writes the widths on the worker; on a failure the widths in memory stay, and
    // `onRemembered` is told on this object's thread, as it is of a write that went through.
    Q_INVOKABLE void save();
    std::function<void(bool remembered, const std::optional<SaveFailure>& failure)> onRemembered;
    // Waits until the writes asked for so far are done (tests).
    void waitForSaves() { writer_.waitForDone(); }
    // Forgets the pane's kept width, then saves.
    Q_INVOKABLE void saveResetting(const QString& pane);

Q_SIGNALS:
    void widthsChanged();

private:
    MacPaneStore store_;
    MacPaneWidths widths_;
    BackgroundQueue writer_;
};

}  // namespace plimsy
