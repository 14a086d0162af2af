/*
 * Holds one set of pane widths in memory, loaded at construction, and answers layout and drag
 * queries from it through MacPaneRule. Changes pass through setWidths, which notifies bindings.
 * Only save writes them out, on a worker queue whose outcome returns as a queued call.
 */
#include "app/PlimsyWindow/pane_state.h"

#include <QDebug>

namespace plimsy {

namespace {
// An unknown name is logged and gives nullopt; callers then change nothing, width returning 0 and
// dragged returning start.
std::optional<MacPane> paneNamed(const QString& name) {
    const auto pane = macPaneFromRaw(name.toStdString());
    if (!pane) qWarning() << "unknown pane" << name;
    return pane;
}
}  // namespace

PaneState::PaneState(MacPaneStore store, QObject* parent)
    : QObject(parent), store_(std::move(store)), widths_(store_.load(MacPaneStore::mainWindow)) {}

void PaneState::setWidths(const MacPaneWidths& widths) {
    // Equal widths emit nothing, so a pane held at its limit, clamped to the same value each time,
    // does not re-run bindings.
    if (widths == widths_) return;
    widths_ = widths;
    Q_EMIT widthsChanged();
}

QVariantMap PaneState::kept() const {
    QVariantMap map;
    for (const auto pane : {MacPane::mapList, MacPane::card, MacPane::composerTo})
        if (const auto& width = widths_[pane]) map.insert(QString::fromLatin1(rawValue(pane).data()), *width);
    return map;
}

double PaneState::width(const QString& pane, double fitted) const {
    const auto which = paneNamed(pane);
    if (!which) return 0;
    // A fitted width of 0 counts as measured; a negative one becomes nullopt.
    return MacPaneRule::width(*which, widths_, fitted >= 0 ? std::optional<double>(fitted) : std::nullopt);
}

void PaneState::setWidth(const QString& pane, double width) {
    const auto which = paneNamed(pane);
    if (!which) return;
    auto next = widths_;
    next[*which] = MacPaneRule::clamp(*which, width);
    setWidths(next);
}

double PaneState::dragged(const QString& pane, double start, double dx) const {
    const auto which = paneNamed(pane);
    return which ? MacPaneRule::dragged(*which, start, dx) : start;
}

// The task captures copies, so widths set after this call neither race with the write nor alter
// it.
void PaneState::save() {
    // The writer is waited for as this object goes, so the answer finds it.
    writer_.post([this, store = store_, widths = widths_] {
        bool remembered = true;
        std::optional<SaveFailure> failure;
        try {
            store.save(widths, MacPaneStore::mainWindow);
        } catch (const std::exception& error) {
            qWarning() << "pane widths not saved:" << error.what();
            remembered = false;
            failure = saveFailureOf(std::current_exception());
        }
        QMetaObject::invokeMethod(
            this,
            [this, remembered, failure] {
                if (onRemembered) onRemembered(remembered, failure);
            },
            Qt::QueuedConnection);
    });
}

void PaneState::saveResetting(const QString& pane) {
    const auto which = paneNamed(pane);
    if (!which) return;
    auto next = widths_;
    next[*which].reset();
    // Must come before save, which copies widths_ as it stands when called.
    setWidths(next);
    save();
}

}  // namespace plimsy
