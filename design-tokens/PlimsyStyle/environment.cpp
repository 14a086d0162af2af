#include "design-tokens/PlimsyStyle/environment.h"

#include <QtQml/qqml.h>
#include <QQuickItem>
#include <QQuickWindow>

#include <utility>
#include <vector>

namespace plimsy::PlimsyStyle {

namespace {

// The next object up the tree: the parent item, or the window for a root item.
QObject* parentOf(QObject* object) {
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        if (item->parentItem()) return item->parentItem();
        return item->window();
    }
    return nullptr;
}

template <typename Visit>
void forEachDescendantItem(QQuickItem* item, const Visit& visit) {
    for (const QList<QQuickItem*> children = item->childItems(); auto* child : children) {
        visit(child);
        forEachDescendantItem(child, visit);
    }
}

}  // namespace

EnvironmentAttached* Environment::qmlAttachedProperties(QObject* object) {
    return new EnvironmentAttached(object);
}

EnvironmentAttached* Environment::existing(QObject* object) {
    return qobject_cast<EnvironmentAttached*>(qmlAttachedPropertiesObject<Environment>(object, false));
}

EnvironmentAttached::EnvironmentAttached(QObject* owner) : QObject(owner), owner_(owner) {
    watchAncestors();
    resolve();
}

void EnvironmentAttached::setRegisterValue(const RegisterValue& value) {
    if (explicitRegister_ == value) return;
    explicitRegister_ = value;
    resolveBelow();
}

void EnvironmentAttached::resetRegisterValue() {
    if (!explicitRegister_) return;
    explicitRegister_.reset();
    resolveBelow();
}

void EnvironmentAttached::setTextScale(qreal scale) {
    // Compare bitwise-equal values only, so a NaN set twice is still one value.
    if (explicitTextScale_ &&
        (*explicitTextScale_ == scale || (scale != scale && *explicitTextScale_ != *explicitTextScale_)))
        return;
    explicitTextScale_ = scale;
    resolveBelow();
}

void EnvironmentAttached::resetTextScale() {
    if (!explicitTextScale_) return;
    explicitTextScale_.reset();
    resolveBelow();
}

void EnvironmentAttached::resolve() {
    tell(take());
}

EnvironmentAttached::Moved EnvironmentAttached::take() {
    std::optional<RegisterValue> reg = explicitRegister_;
    std::optional<qreal> scale = explicitTextScale_;
    for (QObject* up = parentOf(owner_); up && (!reg || !scale); up = parentOf(up)) {
        if (EnvironmentAttached* above = Environment::existing(up)) {
            if (!reg) reg = above->explicitRegister_;
            if (!scale) scale = above->explicitTextScale_;
        }
    }
    const RegisterValue newRegister = reg.value_or(RegisterValue());
    const qreal newScale = scale.value_or(1.0);
    const Moved moved{!(newRegister == register_),
                      !(newScale == textScale_ || (newScale != newScale && textScale_ != textScale_))};
    register_ = newRegister;
    textScale_ = newScale;
    return moved;
}

void EnvironmentAttached::tell(Moved moved) {
    if (moved.reg) Q_EMIT registerChanged();
    if (moved.scale) Q_EMIT textScaleChanged();
}

// Any move of the owner or of an ancestor can change what the nearest setting is. Each item's
// values follow its own moves and the values of its parent item, made for that when the parent
// has none yet; the parent's follow its own moves and its parent's, and so on up. So a move
// anywhere above reaches every reader below through the values in between, and a reader deep in
// the tree holds a few watches rather than one per ancestor: a page's rows made and moved into
// place do not each watch the whole way up.
void EnvironmentAttached::watchAncestors() {
    for (const auto& watch : ancestorWatches_) disconnect(watch);
    ancestorWatches_.clear();
    auto* item = qobject_cast<QQuickItem*>(owner_);
    if (!item) return;
    const auto moved = [this] {
        watchAncestors();
        resolve();
    };
    ancestorWatches_.append(connect(item, &QQuickItem::parentChanged, this, moved));
    EnvironmentAttached* above = nullptr;
    if (QQuickItem* parent = item->parentItem()) {
        above = qobject_cast<EnvironmentAttached*>(qmlAttachedPropertiesObject<Environment>(parent, true));
    } else {
        ancestorWatches_.append(connect(item, &QQuickItem::windowChanged, this, moved));
        // The window's values, when it has any, are never made for this.
        if (QQuickWindow* window = item->window()) above = Environment::existing(window);
    }
    if (above) {
        const auto follow = [this] { resolve(); };
        ancestorWatches_.append(connect(above, &EnvironmentAttached::registerChanged, this, follow));
        ancestorWatches_.append(connect(above, &EnvironmentAttached::textScaleChanged, this, follow));
    }
}

// A setting changed here: every value at and below it is taken first, and only then is any
// reader told, in the order of the tree. A reader told early (a layout that reads the text's size
// and moves items about) so finds every value below already as it will be, and a move it makes
// changes no value under it while its own binding is still being worked out.
void EnvironmentAttached::resolveBelow() {
    std::vector<std::pair<QPointer<EnvironmentAttached>, Moved>> taken;
    taken.emplace_back(this, take());
    QQuickItem* top = qobject_cast<QQuickItem*>(owner_);
    if (auto* window = qobject_cast<QQuickWindow*>(owner_)) top = window->contentItem();
    if (top) {
        if (top != owner_)
            if (EnvironmentAttached* below = Environment::existing(top))
                taken.emplace_back(below, below->take());
        forEachDescendantItem(top, [&](QQuickItem* item) {
            if (EnvironmentAttached* below = Environment::existing(item))
                taken.emplace_back(below, below->take());
        });
    }
    for (const auto& [values, moved] : taken)
        if (values) values->tell(moved);
}

}  // namespace plimsy::PlimsyStyle
