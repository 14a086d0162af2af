#include "app/PlimsyWindow/modal_focus.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>
#include <utility>

#include "app/PlimsyWindow/row_subject.h"

namespace plimsy {

namespace {

bool isPopupLayer(const QQuickItem* item) {
    return item->inherits("QQuickPopupItem");
}

// A menu puts the keys on its own items as it opens (the choice in force, else its first item),
// in the order it lists them, which is not always the order its items were made in: items put in
// front of those it was made with come last in the focus chain.
bool placesItsOwnKeys(const QQuickItem* layer) {
    return isPopupLayer(layer) && layer->parent() && layer->parent()->inherits("QQuickMenu");
}

// The first item of a menu that takes the keys, in the menu's order, or null.
QQuickItem* firstMenuItem(const QQuickItem* layer) {
    QObject* menu = layer->parent();
    const int count = menu->property("count").toInt();
    for (int index = 0; index < count; ++index) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
        // A menu item, not a divider.
        if (item && item->isVisible() && item->isEnabled() && item->property("highlighted").isValid())
            return item;
    }
    return nullptr;
}

// Whether a popup names its first stop (`firstStop`), the one its opening gives the keys to.
bool namesFirstStop(const QQuickItem* layer) {
    return isPopupLayer(layer) && layer->parent() && layer->parent()->property("firstStop").isValid();
}

bool isModalSheet(const QQuickItem* item) {
    return !isPopupLayer(item) && item->property("modal").toBool();
}

bool inside(const QQuickItem* layer, const QQuickItem* item) {
    return item && (layer == item || layer->isAncestorOf(item));
}

// A layer is open while it is shown; a popover's layer leaves the window's items when it closes.
bool isOpen(const QQuickItem* layer) {
    return layer && layer->isVisible() && layer->window();
}

// The list or table the item is a row of (the innermost), and that row, or nulls.
std::pair<QQuickItem*, QQuickItem*> listRowOf(QQuickItem* item) {
    for (QQuickItem* at = item; at && at->parentItem(); at = at->parentItem()) {
        QQuickItem* content = at->parentItem();
        QQuickItem* view = content->parentItem();
        if (view && view->inherits("QQuickItemView") &&
            view->property("contentItem").value<QQuickItem*>() == content)
            return {view, at};
    }
    return {nullptr, nullptr};
}

QQuickItem* madeRow(QQuickItem* view, int index) {
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
    return row;
}

// Puts a list's rows in the order they are drawn, top to bottom (left to right along a list that
// runs across): Tab and Shift+Tab go by the order a list's rows were made in, and a list makes the
// rows above its view nearest first as it fills upwards (scrolled back, or made afresh around the
// row with the keys), so Tab down its head would go up the list. The list's header comes before
// every row and its footer after them all, wherever they are drawn: a header pinned over the rows
// is drawn at the top of the view, below the rows kept made above it.
void putRowsInDrawnOrder(QQuickItem* view) {
    auto* content = view->property("contentItem").value<QQuickItem*>();
    if (!content) return;
    const bool across = view->property("orientation").toInt() == Qt::Horizontal;
    const auto* header = view->property("headerItem").value<QQuickItem*>();
    const auto* footer = view->property("footerItem").value<QQuickItem*>();
    const auto place = [&](const QQuickItem* item) {
        const int part = item == header ? 0 : item == footer ? 2 : 1;
        return across ? std::tuple(part, item->x(), item->y()) : std::tuple(part, item->y(), item->x());
    };
    const QList<QQuickItem*> made = content->childItems();
    QList<QQuickItem*> drawn = made;
    std::stable_sort(drawn.begin(), drawn.end(),
                     [&](const QQuickItem* a, const QQuickItem* b) { return place(a) < place(b); });
    if (drawn == made) return;
    for (qsizetype at = 1; at < drawn.size(); ++at) drawn[at]->stackAfter(drawn[at - 1]);
}

// The lists the item lies in, each put in drawn order.
void putListsAroundInDrawnOrder(QQuickItem* item) {
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (at->inherits("QQuickItemView")) putRowsInDrawnOrder(at);
}

QRectF drawnRect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// How far apart two rectangles are drawn: 0 when they meet.
qreal gap(const QRectF& a, const QRectF& b) {
    const qreal across = std::max({0.0, a.left() - b.right(), b.left() - a.right()});
    const qreal down = std::max({0.0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::hypot(across, down);
}

qreal between(const QRectF& a, const QRectF& b) {
    const QPointF apart = a.center() - b.center();
    return std::hypot(apart.x(), apart.y());
}

// Whether Tab stops on the item: a control, or a text field that can be typed in (text that can
// only be selected takes the keys from a click alone).
bool takesTab(const QQuickItem* item) {
    if (item->activeFocusOnTab()) return true;
    return (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) &&
           !item->property("readOnly").toBool();
}

// Whether the item stands for a whole page: the pages' area holds it, one to a page.
bool isPageHolder(const QQuickItem* item) {
    return item->objectName() == QLatin1String("mac.detail") ||
           (item->parentItem() && item->parentItem()->objectName() == QLatin1String("mac.detail"));
}

}  // namespace

bool ModalFocus::inModelRow(const QQuickItem* item) {
    return !rowsMadeAround(item).isEmpty();
}

ModalFocus::ModalFocus(QQuickWindow* window, QObject* owner) : QObject(owner), window_(window) {
    connect(window, &QQuickWindow::activeFocusItemChanged, this, &ModalFocus::focusMoved);
    connect(window, &QQuickWindow::afterAnimating, this, &ModalFocus::lookForTheSubject);
    window->installEventFilter(this);
    // The focus events of the window's items, before they are told to a screen reader.
    QCoreApplication::instance()->installEventFilter(this);
    last_ = window->activeFocusItem();
}

QQuickItem* ModalFocus::modalSheetShown() const {
    for (qsizetype i = opened_.size() - 1; i >= 0; --i)
        if (isModalSheet(opened_[i].layer) && isOpen(opened_[i].layer)) return opened_[i].layer;
    return nullptr;
}

bool ModalFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched != window_) return fallingAside(watched);
    // Tab past a modal sheet's last stop comes round to its first, Shift+Tab before its first to
    // its last: decided before the key is delivered, so the keys never visit the page behind.
    if (watched != window_) return false;
    // The user acted where the keys are: a subject awaited is no longer looked for.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) awaited_.reset();
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    QQuickItem* at = window_->activeFocusItem();
    const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
    if (at) {
        // The lists the keys are in, and one Tab goes into, are gone along in drawn order.
        putListsAroundInDrawnOrder(at);
        putListsAroundInDrawnOrder(at->nextItemInFocusChain(forward));
        makeNextRow(at, forward);
    }
    QQuickItem* layer = modalSheetShown();
    if (!layer || !inside(layer, at)) return false;
    if (inside(layer, at->nextItemInFocusChain(forward))) return false;
    QQuickItem* target = forward ? firstStop(layer) : lastStop(layer);
    if (!target) return false;
    target->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QQuickItem* ModalFocus::firstStop(QQuickItem* layer) {
    if (placesItsOwnKeys(layer)) return firstMenuItem(layer);
    // A popup whose first stop is not the first of its items (the round's card, after the
    // buttons above it) names it; until it is made, the popup has none yet.
    if (namesFirstStop(layer)) {
        if (const QVariant named = layer->parent()->property("firstStop"); named.isValid()) {
            auto* item = named.value<QQuickItem*>();
            return item && inside(layer, item) && item->isVisible() && item->isEnabled() ? item : nullptr;
        }
    }
    QQuickItem* first = layer->nextItemInFocusChain(true);
    return inside(layer, first) && first != layer ? first : nullptr;
}

QQuickItem* ModalFocus::lastStop(QQuickItem* layer) {
    QQuickItem* first = firstStop(layer);
    QQuickItem* last = first;
    for (QQuickItem* at = first; at && inside(layer, at) && at != layer;) {
        last = at;
        QQuickItem* next = at->nextItemInFocusChain(true);
        if (!next || next == first) break;
        at = next;
    }
    return last;
}

QQuickItem* ModalFocus::layerOf(QQuickItem* item) {
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (isPopupLayer(at) || isModalSheet(at)) return at;
    return nullptr;
}

bool ModalFocus::byKeys(const QQuickItem* item) {
    // A control says whether its focus came from the keys; the style's other stops take focus
    // only from them.
    const QVariant visual = item->property("visualFocus");
    return visual.isValid() ? visual.toBool() : true;
}

bool ModalFocus::isStop(const QQuickItem* item) {
    return item && (item->activeFocusOnTab() || item->inherits("QQuickTextInput") ||
                    item->inherits("QQuickTextEdit"));
}

void ModalFocus::focusMoved() {
    if (!window_ || moving_) return;
    QQuickItem* now = window_->activeFocusItem();
    QQuickItem* before = last_;
    const bool beforeByKeys = lastByKeys_;
    // The stop that had the keys went with them (destroyed, taken out of the window or hidden),
    // and they fell to a focus scope around it or to nothing: they go on to what is left of its
    // surroundings.
    const Whereabouts had = keys_;
    if (before == had.item && had.item && fellAside(had, now)) recoverSoon(had);
    if (now && now->isVisible() && isStop(now)) keys_ = whereabouts(now);
    // The keys handed back to the control that had them from the keyboard by a focus scope around
    // it (the window's own, as a popup finishes closing) never left it for the user: it keeps
    // its ring.
    if (now && now == keyed_ && before && before->isAncestorOf(now) && !byKeys(now))
        now->setProperty("focusReason", QVariant::fromValue(Qt::TabFocusReason));
    if (now && now != window_->contentItem() && !now->isAncestorOf(keyed_))
        keyed_ = byKeys(now) ? now : nullptr;
    last_ = now;
    lastByKeys_ = now && byKeys(now);
    disconnect(hidden_);
    if (now && now != window_->contentItem())
        hidden_ = connect(now, &QQuickItem::visibleChanged, this, &ModalFocus::focusedHidden);

    // A modal sheet that shows keeps the keys.
    for (qsizetype i = opened_.size() - 1; i >= 0; --i) {
        QQuickItem* layer = opened_[i].layer;
        if (isModalSheet(layer) && isOpen(layer) && !inside(layer, now)) {
            keepInside(layer);
            return;
        }
        if (isModalSheet(layer)) break;
    }

    // The keys went into a layer not yet known: remember where they came from.
    if (QQuickItem* layer = layerOf(now)) {
        bool known = false;
        for (const Opened& open : opened_) known = known || open.layer == layer;
        if (!known) {
            const bool outside = before && !inside(layer, before);
            opened_.append(Opened{layer, outside ? before : nullptr, outside && beforeByKeys});
            connect(layer, &QQuickItem::visibleChanged, this, [this, layer = QPointer<QQuickItem>(layer)] {
                if (!isOpen(layer)) closed(layer);
            });
            connect(layer, &QObject::destroyed, this, [this] { closed(nullptr); });
        }
        // A layer given the keys as a whole (none of its items asks for them) hands them to its
        // first stop: at once as it opens; queued when one of its own items gave them up, which
        // may be an item leaving it (a row its list drops) with its neighbours: one of those
        // given the keys while the window still takes them from the first would be dropped with
        // it behind the window's back, leaving the window holding a deleted item.
        // So is one whose keys fall to a focus scope inside it with no stop of its own (a loader
        // that held them when it last closed and has made its content afresh): every opening
        // gives the keys to the first stop. An item of its content that asks for the keys itself
        // (one that takes Return for the whole popover) keeps them.
        const bool asAWhole =
            now == layer || (!known && !isStop(now) &&
                             ((now->flags() & QQuickItem::ItemIsFocusScope) || namesFirstStop(layer)));
        if (!asAWhole) tellUntold();
        if (asAWhole && !(placesItsOwnKeys(layer) && !inside(layer, before))) {
            if (inside(layer, before))
                QTimer::singleShot(
                    0, this, [this, layer = QPointer<QQuickItem>(layer), now = QPointer<QQuickItem>(now)] {
                        if (window_ && layer && isOpen(layer) && now && window_->activeFocusItem() == now)
                            toFirstStop(layer);
                    });
            else
                toFirstStop(layer);
        }
    }
}

void ModalFocus::toFirstStop(QQuickItem* layer, int turns) {
    QQuickItem* first = firstStop(layer);
    // A layer whose content is made as it opens (a loader's) has its stops a turn or two later.
    if (!first) {
        if (turns == 0) tellUntold();
        if (turns > 0)
            QTimer::singleShot(0, this, [this, layer = QPointer<QQuickItem>(layer), turns] {
                QQuickItem* now = window_ ? window_->activeFocusItem() : nullptr;
                if (layer && isOpen(layer) && inside(layer, now) && !isStop(now))
                    toFirstStop(layer, turns - 1);
            });
        return;
    }
    moving_ = true;
    first->forceActiveFocus(Qt::TabFocusReason);
    moving_ = false;
    last_ = window_->activeFocusItem();
    lastByKeys_ = last_ && byKeys(last_);
    // The first stop has the keys as any stop does: where it is is remembered for when it goes.
    disconnect(hidden_);
    if (last_ && last_->isVisible() && isStop(last_)) {
        keys_ = whereabouts(last_);
        hidden_ = connect(last_, &QQuickItem::visibleChanged, this, &ModalFocus::focusedHidden);
    }
}

void ModalFocus::focusedHidden() {
    if (keys_.item && keys_.item == last_) {
        if (lost(keys_)) recoverSoon(keys_);
        return;
    }
    // What held the keys without being a stop (a sheet that takes them itself) hands them to the
    // next stop shown: within a sheet or popover still open, one of its own. Queued: whatever hid
    // it may give the keys somewhere itself as it goes on.
    QTimer::singleShot(0, this, [this, hidden = QPointer<QQuickItem>(last_)] {
        if (!window_ || !hidden || hidden != window_->activeFocusItem() || hidden->isVisible()) return;
        QQuickItem* layer = layerOf(hidden);
        if (layer && !isOpen(layer)) return;
        QQuickItem* next = hidden->nextItemInFocusChain(true);
        if (layer && !inside(layer, next)) next = firstStop(layer);
        if (next && next != hidden && next->isVisible()) next->forceActiveFocus(Qt::TabFocusReason);
    });
}

ModalFocus::Whereabouts ModalFocus::whereabouts(QQuickItem* item) const {
    Whereabouts where;
    where.item = item;
    where.byKeys = byKeys(item);
    where.drawn = drawnRect(item);
    where.subject = subjectOf(item);
    for (QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
        where.ancestors << at;
        if (window_ && at == window_->contentItem()) break;
    }
    return where;
}

bool ModalFocus::lost(const Whereabouts& where) const {
    if (where.ancestors.isEmpty()) return false;
    return !where.item || where.item->window() != window_ || !where.item->isVisible();
}

bool ModalFocus::fellAside(const Whereabouts& where, QQuickItem* now) const {
    // No item has the keys while another window (a file dialog) has them: the window keeps its
    // own for when it has them back.
    if (!now) return false;
    if (now == window_->contentItem() || !now->isVisible()) return true;
    if (now == where.item) return true;
    if (isStop(now)) return false;
    for (const QPointer<QQuickItem>& around : where.ancestors)
        if (around == now) return true;
    return false;
}

void ModalFocus::recoverSoon(const Whereabouts& where, int turns) {
    // Queued: whatever takes the control away may give the keys somewhere itself as it goes on,
    // and a list or a repeater makes the items that stand in its place. A control whose focus
    // scope took the keys back as it goes (a repeater's item, released) is gone a turn later.
    QTimer::singleShot(0, this, [this, where, turns] {
        if (!window_) return;
        QQuickItem* now = window_->activeFocusItem();
        if (!fellAside(where, now)) return;
        if (!lost(where)) {
            if (turns > 0 && now != where.item) recoverSoon(where, turns - 1);
            return;
        }
        // The control made in its place for the same subject; else, in a popup that names its
        // first stop (a round of questions, whose next question takes the place of the one
        // asked), that stop once it is made; else the nearest left, until that control is made.
        QQuickItem* same = sameSubjectLeft(where);
        QQuickItem* next = same;
        if (QQuickItem* layer = innermostLayer(where);
            !next && layer && namesFirstStop(layer) && isOpen(layer)) {
            next = firstStop(layer);
            if (!next && turns > 0) {
                recoverSoon(where, turns - 1);
                return;
            }
        }
        if (!next) next = nearestLeft(where);
        if (!next) return;
        next->forceActiveFocus(where.byKeys ? Qt::TabFocusReason : Qt::OtherFocusReason);
        if (!same && !where.subject.isEmpty() && next->hasActiveFocus()) awaited_ = Awaited{where, next};
    });
}

QQuickItem* ModalFocus::innermostLayer(const Whereabouts& where) {
    for (const QPointer<QQuickItem>& around : where.ancestors)
        if (around && (isPopupLayer(around) || isModalSheet(around))) return around;
    return nullptr;
}

QString ModalFocus::subjectOf(const QQuickItem* item) {
    QString identifier;
    // The model's own key for the row the item lies in, for every list, grid and repeater alike;
    // a list made over a count of rows, whose model knows only positions, says its row's key
    // itself (`focusSubject`).
    QString subject = rowSubjectOf(item);
    for (const QQuickItem* at = item; at && (identifier.isEmpty() || subject.isEmpty());
         at = at->parentItem()) {
        if (identifier.isEmpty()) identifier = at->objectName();
        if (subject.isEmpty()) subject = at->property("focusSubject").toString();
        // A sheet or popover is a part of its own: what holds it says nothing of its stops.
        if (at != item && (isPopupLayer(at) || isModalSheet(at))) break;
    }
    if (subject.isEmpty()) return {};
    return identifier + QChar(0x1f) + subject;
}

QQuickItem* ModalFocus::searchAround(
    const Whereabouts& where, const std::function<void(QQuickItem* under, QQuickItem*& found)>& look) const {
    for (const QPointer<QQuickItem>& around : where.ancestors) {
        QQuickItem* at = around.data();
        if (!at) continue;
        // The page itself went (the act navigated), or the window: the sidebar's list takes them.
        if (at == window_->contentItem() || isPageHolder(at) || at->inherits("QQuickOverlay")) return nullptr;
        const bool layer = isPopupLayer(at) || isModalSheet(at);
        // A sheet or popover that closed gives the keys back to its opener.
        if (layer && !isOpen(at)) return nullptr;
        if (at->window() != window_ || !at->isVisible()) continue;
        QQuickItem* found = nullptr;
        look(at, found);
        if (found) return found;
        if (layer || at->objectName() == QLatin1String("mac.sidebar")) return nullptr;
    }
    return nullptr;
}

QQuickItem* ModalFocus::sameSubjectLeft(const Whereabouts& where) const {
    if (where.subject.isEmpty()) return nullptr;
    const std::function<void(QQuickItem*, QQuickItem*&)> look = [&](QQuickItem* under, QQuickItem*& found) {
        for (const QList<QQuickItem*> children = under->childItems(); auto* item : children) {
            if (found) return;
            if (!item->isVisible() || !item->isEnabled()) continue;
            if (item != where.item.data() && takesTab(item) && subjectOf(item) == where.subject) {
                found = item;
                return;
            }
            look(item, found);
        }
    };
    return searchAround(where, look);
}

QQuickItem* ModalFocus::nearestLeft(const Whereabouts& where) const {
    const QRectF was = where.item && where.item->window() ? drawnRect(where.item) : where.drawn;
    const std::function<void(QQuickItem*, QQuickItem*&)> look = [&](QQuickItem* under, QQuickItem*& best) {
        qreal bestGap = std::numeric_limits<qreal>::max();
        qreal bestApart = bestGap;
        const std::function<void(QQuickItem*)> lookUnder = [&](QQuickItem* in) {
            for (const QList<QQuickItem*> children = in->childItems(); auto* item : children) {
                if (!item->isVisible() || !item->isEnabled()) continue;
                if (item != where.item.data() && takesTab(item) && item->width() > 0 && item->height() > 0) {
                    const QRectF drawn = drawnRect(item);
                    const qreal apart = gap(was, drawn);
                    const qreal centres = between(was, drawn);
                    if (apart < bestGap - 0.5 || (std::abs(apart - bestGap) <= 0.5 && centres < bestApart)) {
                        best = item;
                        bestGap = apart;
                        bestApart = centres;
                    }
                }
                lookUnder(item);
            }
        };
        lookUnder(under);
    };
    return searchAround(where, look);
}

bool ModalFocus::fallingAside(QObject* watched) {
    // The stop with the keys is going (destroyed, taken out or hidden) and the window hands them
    // to a focus scope around it, or to its own item, on their way on: that is no place a reader
    // is told of (it names the nearest control around it, a tool bar outside the popover, a panel
    // not shown). The keys go on from there to their subject's control, and that one is told.
    auto* item = qobject_cast<QQuickItem*>(watched);
    if (telling_ || !item || !window_ || item->window() != window_ || isStop(item)) return false;
    // A popover opening takes the keys as a whole (its own item, or its content's) on their way to
    // its first stop, which is told: the popover's item is not (a reader names the control around
    // it, the tool bar it opened from). Where it has no stop to give them to, it is told after all.
    if (QQuickItem* layer = layerOf(item); layer && isPopupLayer(layer) && !placesItsOwnKeys(layer)) {
        bool known = false;
        for (const Opened& open : opened_) known = known || open.layer == layer;
        if (!known && !inside(layer, last_)) {
            untold_ = item;
            return true;
        }
    }
    if (!keys_.item || keys_.item == item) return false;
    // The keys fall on from a focus scope they fell to (a loader that made the stop, hidden in
    // its turn) as they did from the stop: no stop has had them since.
    const auto around = [this](const QQuickItem* at) {
        return std::ranges::any_of(keys_.ancestors,
                                   [at](const QPointer<QQuickItem>& held) { return held == at; });
    };
    if (last_ != keys_.item && !(last_ && !isStop(last_) && around(last_))) return false;
    if (item == window_->contentItem()) return true;
    return std::ranges::any_of(keys_.ancestors,
                               [item](const QPointer<QQuickItem>& around) { return around == item; });
}

void ModalFocus::tellUntold() {
    // The popover kept the keys itself, having no stop to give them to: it is told now.
    const QPointer<QQuickItem> item = std::exchange(untold_, nullptr);
    if (!item || !window_ || window_->activeFocusItem() != item) return;
    telling_ = true;
    QFocusEvent told(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(item, &told);
    telling_ = false;
}

void ModalFocus::followRebound() {
    // The control with the keys now shows another row (its list gave the delegate another person,
    // tag or crew): the keys follow their subject to its control, else stay on the row that came
    // in its place, which is told anew.
    if (!window_ || moving_ || !keys_.item || keys_.subject.isEmpty()) return;
    QQuickItem* item = keys_.item;
    if (item != window_->activeFocusItem() || item->window() != window_ || !item->isVisible()) return;
    if (subjectOf(item) == keys_.subject) return;
    const Whereabouts gone = keys_;
    keys_ = whereabouts(item);
    const Qt::FocusReason reason = gone.byKeys ? Qt::TabFocusReason : Qt::OtherFocusReason;
    if (QQuickItem* same = sameSubjectLeft(gone)) {
        same->forceActiveFocus(reason);
        return;
    }
    QFocusEvent told(QEvent::FocusIn, reason);
    QCoreApplication::sendEvent(item, &told);
    awaited_ = Awaited{gone, item};
}

void ModalFocus::lookForTheSubject() {
    followRebound();
    if (!awaited_ || !window_) return;
    if (!awaited_->standIn || window_->activeFocusItem() != awaited_->standIn) {
        awaited_.reset();
        return;
    }
    QQuickItem* same = sameSubjectLeft(awaited_->gone);
    if (!same) return;
    const bool keys = awaited_->gone.byKeys;
    awaited_.reset();
    same->forceActiveFocus(keys ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

void ModalFocus::makeNextRow(QQuickItem* at, bool forward) {
    const auto [view, row] = listRowOf(at);
    if (!view) return;
    // Tab stays in the list while its next stop is one of the list's own.
    QQuickItem* next = at->nextItemInFocusChain(forward);
    if (next && next != at && view->isAncestorOf(next)) return;
    const QPointF middle = row->mapToItem(view->property("contentItem").value<QQuickItem*>(),
                                          QPointF(row->width() / 2, row->height() / 2));
    int index = -1;
    QMetaObject::invokeMethod(view, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, middle.x()),
                              Q_ARG(qreal, middle.y()));
    const int count = view->property("count").toInt();
    if (index < 0) return;
    // The row is made over the window's idle time (a list makes the rows past its view that way),
    // which a busy machine may not have had yet. The list is moved on by a row's height at a time
    // until it has made the next row with a stop (rows without one are passed by): a row a move
    // uncovers is made at once, and the row with the keys stays in view. (Put in view by its
    // index instead, the list would make all its rows afresh around it, the one with the keys
    // among those it drops.)
    const QPointer<QQuickItem> keeps(row);
    const qreal originY = view->property("originY").toReal();
    const qreal most = originY + view->property("contentHeight").toReal() - view->height();
    int wanted = forward ? index + 1 : index - 1;
    for (int step = 0; step < 32 && keeps && wanted >= 0 && wanted < count; ++step) {
        if (QQuickItem* made = madeRow(view, wanted)) {
            QQuickItem* first = made->nextItemInFocusChain(true);
            if (isStop(made) || (first && made->isAncestorOf(first))) return;
            wanted += forward ? 1 : -1;
            continue;
        }
        const qreal y = view->property("contentY").toReal();
        const qreal to =
            forward ? std::min(most, y + keeps->height()) : std::max(originY, y - keeps->height());
        if (std::abs(to - y) < 0.5) return;
        view->setProperty("contentY", to);
        QMetaObject::invokeMethod(view, "forceLayout");
        putRowsInDrawnOrder(view);
    }
}

void ModalFocus::closed(QQuickItem* layer) {
    // Layers that have closed (or gone) give the keys back to what had them before.
    for (qsizetype i = opened_.size() - 1; i >= 0; --i) {
        if (opened_[i].layer && opened_[i].layer != layer && isOpen(opened_[i].layer)) continue;
        const Opened gone = opened_.takeAt(i);
        if (gone.layer) disconnect(gone.layer, nullptr, this, nullptr);
        if (gone.opener) giveBack(gone.opener, gone.layer, gone.byKeys);
    }
}

void ModalFocus::keepInside(QQuickItem* layer) {
    // Queued: the focus is not moved again while the window is still moving it.
    QTimer::singleShot(0, this, [this, layer = QPointer<QQuickItem>(layer)] {
        if (!window_ || !layer || !isOpen(layer) || inside(layer, window_->activeFocusItem())) return;
        if (QQuickItem* first = firstStop(layer))
            first->forceActiveFocus(Qt::OtherFocusReason);
        else
            layer->forceActiveFocus(Qt::OtherFocusReason);
    });
}

void ModalFocus::giveBack(const QPointer<QQuickItem>& opener, const QPointer<QQuickItem>& layer, bool keys) {
    // Queued: a popover moves the window's focus as it finishes closing. The keys go back unless
    // something else took them meanwhile (a click on another control, another sheet).
    QTimer::singleShot(0, this, [this, opener, layer, keys] {
        if (!window_ || !opener || !opener->window() || !opener->isVisible() || !opener->isEnabled()) return;
        QQuickItem* now = window_->activeFocusItem();
        if (now != opener) {
            const bool lost =
                !now || now == window_->contentItem() || (layer && inside(layer, now)) || !isStop(now);
            if (!lost || (now && layerOf(now) && layerOf(now) != layer.data())) return;
            opener->forceActiveFocus(keys ? Qt::TabFocusReason : Qt::PopupFocusReason);
        }
        // Opened from the keyboard, the opener shows its ring again, also when the popover gave
        // it the keys back itself (as a popup does, by no key).
        if (keys && opener->hasActiveFocus() && !byKeys(opener))
            opener->setProperty("focusReason", QVariant::fromValue(Qt::TabFocusReason));
    });
}

}  // namespace plimsy
