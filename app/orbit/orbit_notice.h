// The People and Orbit pages' notice (the model's `notice`): what the toast says of the placing
// state's last outcome, with Undo and ×, and what an act outside the placing edits says there (a
// read that failed, a change not saved yet, a choice not remembered, a hand-off nothing opened),
// with what ends it. Each such notice names its end: the load that replaces the rows, the write
// that lands, the choice remembered after all. Any notice also ends with the next one said in its
// place, with ×, and with the pairing forgotten. A piece of the page's model, on the window's
// thread; it keeps no words of its own, only which saying of the placing state is its own. The
// page's model tells it when the placing state changed.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

#include "signals/placing/mac_placing.h"

namespace plimsy {

class OrbitNotice : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    // The toast's saying: it rises with each toast said, the same words said again too, so that
    // the window tells each one; 0 while none shows.
    Q_PROPERTY(int serial READ serial NOTIFY changed)

public:
    enum class End {
        // Only by the next toast, × or unpairing.
        replaced,
        // A load that replaces the rows.
        load,
        // The mirror written again: the change held in memory is on disk.
        written,
        // A view choice remembered after all.
        remembered,
    };

    using Edit = std::function<void(MacPlacing&)>;
    // The page's own, which outlive the notice.
    struct Needs {
        const MacPlacing* placing = nullptr;
        // One change of the placing state, then the page's refresh.
        std::function<void(const Edit&)> edit;
        // The toast's Undo: the page's undo act.
        std::function<void()> undo;
    };

    explicit OrbitNotice(Needs needs, QObject* parent = nullptr);

    bool shown() const { return needs_.placing->toast().has_value(); }
    QString text() const;
    QString detail() const;
    bool canUndo() const { return shown() && needs_.placing->toast()->canUndo; }
    int serial() const { return shown() ? static_cast<int>(needs_.placing->sayings()) : 0; }

    Q_INVOKABLE void undo();
    // ×: the toast goes.
    Q_INVOKABLE void dismiss();
    // Says that nothing on this computer could open a hand-off link of the card.
    Q_INVOKABLE void reportNotOpened(const QString& link);

    // Says the toast, ended by `end`; and ends the toast told for `end` when it still stands.
    void tell(MacPlacingToast toast, End end);
    void lift(End end);
    // The same within a change of the placing state the page makes itself (a load taken).
    void tellIn(MacPlacing& placing, MacPlacingToast toast, End end);
    void liftIn(MacPlacing& placing, End end);
    // The pairing is forgotten: whatever the toast says belonged to it and goes.
    void endAll();

Q_SIGNALS:
    // The placing state changed: the toast among it.
    void changed();

private:
    // Whether the toast standing is the one told for `end`, not since replaced.
    bool stands(End end) const;

    Needs needs_;
    std::uint64_t saying_ = 0;
    End end_ = End::replaced;
};

}  // namespace plimsy
