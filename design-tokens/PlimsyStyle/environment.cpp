#include "design-tokens/PlimsyStyle/environment.h"

#include <QtQml/qqml.h>
#include <QQuickItem>
#include <QQuickWindow>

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
    for (QQuickItem* child : item->childItems()) {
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
    resolve();
    pushDown();
}

void EnvironmentAttached::resetRegisterValue() {
    if (!explicitRegister_) return;
    explicitRegister_.reset();
    resolve();
    pushDown();
}

void EnvironmentAttached::setTextScale(qreal scale) {
    // Compare bitwise-equal values only, so a NaN set twice is still one value.
    if (explicitTextScale_ &&
        (*explicitTextScale_ == scale || (scale != scale && *explicitTextScale_ != *explicitTextScale_)))
        return;
    explicitTextScale_ = scale;
    resolve();
    pushDown();
}

void EnvironmentAttached::resetTextScale() {
    if (!explicitTextScale_) return;
    explicitTextScale_.reset();
    resolve();
    pushDown();
}

void EnvironmentAttached::resolve() {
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
    const bool registerMoved = !(newRegister == register_);
    const bool scaleMoved = !(newScale == textScale_ || (newScale != newScale && textScale_ != textScale_));
    register_ = newRegister;
    textScale_ = newScale;
    if (registerMoved) Q_EMIT registerChanged();
    if (scaleMoved) Q_EMIT textScaleChanged();
}

// Any move of the owner or of an ancestor can change what the nearest setting is. The items are
// watched up to the nearest ancestor that has values of its own: that one follows every move
// above it and says when its values change, so a reader deep in the tree holds a few watches
// rather than one per ancestor, and a subtree of readers moved into place does not make every
// reader watch the whole way up again.
void EnvironmentAttached::watchAncestors() {
    for (const auto& watch : ancestorWatches_) disconnect(watch);
    ancestorWatches_.clear();
    const auto moved = [this] {
        watchAncestors();
        resolve();
    };
    for (QObject* at = owner_; at;) {
        auto* item = qobject_cast<QQuickItem*>(at);
        if (!item) break;
        ancestorWatches_.append(connect(item, &QQuickItem::parentChanged, this, moved));
        if (!item->parentItem()) ancestorWatches_.append(connect(item, &QQuickItem::windowChanged, this, moved));
        at = parentOf(at);
        if (EnvironmentAttached* above = at ? Environment::existing(at) : nullptr) {
            const auto follow = [this] { resolve(); };
            ancestorWatches_.append(connect(above, &EnvironmentAttached::registerChanged, this, follow));
            ancestorWatches_.append(connect(above, &EnvironmentAttached::textScaleChanged, this, follow));
            break;
        }
    }
}

void EnvironmentAttached::pushDown() {
    QQuickItem* top = qobject_cast<QQuickItem*>(owner_);
    if (auto* window = qobject_cast<QQuickWindow*>(owner_)) top = window->contentItem();
    if (!top) return;
    if (top != owner_) {
        if (EnvironmentAttached* below = Environment::existing(top)) below->resolve();
    }
    forEachDescendantItem(top, [](QQuickItem* item) {
        if (EnvironmentAttached* below = Environment::existing(item)) below->resolve();
    });
}

}  // namespace plimsy::PlimsyStyle
