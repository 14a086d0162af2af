/*
 * Watches a window's key presses and turns some of them into commands for the LinkedIn screens. A
 * press is passed on at once when a popup without the reader holds the focus. Otherwise it becomes
 * a plain key record, the window's ruling replaces its repeat and second flags, and the derived
 * reader's read() decides. A key that read() takes is reported to the window's ruler, when there
 * is one, and goes no further.
 */
#include "app/linkedinviews/linkedin_key_readers.h"

#include <QKeyEvent>
#include <QQuickWindow>

#include "app/core/key_ruling.h"
#include "signals/linkedin-page/linkedin_round_keys.h"

namespace plimsy {

LinkedInKeyPress LinkedInKeyPress::of(const QKeyEvent& event) {
    LinkedInKeyPress key;
    // Qt on macOS by default reports the Command key as ControlModifier and the Control key as
    // MetaModifier, hence the crossed names below.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    key.shift = modifiers.testFlag(Qt::ShiftModifier);
    key.command = modifiers.testFlag(Qt::ControlModifier);
    key.option = modifiers.testFlag(Qt::AltModifier);
    key.control = modifiers.testFlag(Qt::MetaModifier);
    key.repeat = event.isAutoRepeat();
    const int code = event.key();
    switch (code) {
        case Qt::Key_Up:
            key.characters = LinkedInRoundArrows::up;
            return key;
        case Qt::Key_Down:
            key.characters = LinkedInRoundArrows::down;
            return key;
        case Qt::Key_Left:
            key.characters = LinkedInRoundArrows::left;
            return key;
        case Qt::Key_Right:
            key.characters = LinkedInRoundArrows::right;
            return key;
        default:
            break;
    }
    // Tested before the printable range, which also covers Key_A to Key_Z and would make each
    // letter a capital. For C the offset is 2, giving 'c', or 'C' with Shift.
    if (code >= Qt::Key_A && code <= Qt::Key_Z) {
        // The letter as typed without Command or Option: Shift makes it a capital.
        const char letter = static_cast<char>((key.shift ? 'A' : 'a') + (code - Qt::Key_A));
        key.characters = std::string(1, letter);
        return key;
    }
    // Qt's key codes in this range equal the ASCII characters, so the character does not depend on
    // the event's text, which Ctrl can turn into a control character.
    if (code >= 0x20 && code < 0x7f) {
        key.characters = std::string(1, static_cast<char>(code));
        return key;
    }
    // Other keys, such as Return, have codes outside that range and are read by their text, which
    // may be empty.
    key.characters = event.text().toStdString();
    return key;
}

LinkedInKeyReader::LinkedInKeyReader(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents, false);
}

LinkedInKeyReader::~LinkedInKeyReader() {
    watch(nullptr);
}

bool LinkedInKeyReader::typingIn(QQuickWindow* window) {
    if (!window) return false;
    QQuickItem* focus = window->activeFocusItem();
    // inherits() goes by class name and takes in subclasses, so controls built on these two count
    // as typing too.
    return focus && (focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit"));
}

bool LinkedInKeyReader::behindPopup(QQuickWindow* window) const {
    QQuickItem* focus = window ? window->activeFocusItem() : nullptr;
    // The nearest popup around the focus: popups sit in the window's overlay, outside the page,
    // so a sheet opened over a sheet is not inside the one below.
    for (QQuickItem* item = focus; item; item = item->parentItem())
        if (item->inherits("QQuickPopupItem")) return !item->isAncestorOf(this);
    return false;
}

void LinkedInKeyReader::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    // Leaving a window comes here with a null window, which makes watch() only remove the old
    // filter.
    if (change == ItemSceneChange) watch(data.window);
}

void LinkedInKeyReader::watch(QQuickWindow* window) {
    // The old filter is removed before the new one is installed, so two windows are never watched
    // at once. The QPointer turns null when a window is destroyed first, so a dead window is not
    // touched.
    if (watched_) watched_->removeEventFilter(this);
    watched_ = window;
    if (watched_) watched_->installEventFilter(this);
}

bool LinkedInKeyReader::eventFilter(QObject* object, QEvent* event) {
    if (object != watched_ || event->type() != QEvent::KeyPress)
        return QQuickItem::eventFilter(object, event);
    if (behindPopup(watched_)) return false;
    const auto* press = static_cast<QKeyEvent*>(event);
    LinkedInKeyPress key = LinkedInKeyPress::of(*press);
    const KeyRuling ruling = keyRulingOf(watched_, *press);
    key.repeat = ruling.repeat;
    key.second = ruling.second;
    bool acted = false;
    if (!read(key, typingIn(watched_), acted)) return false;
    if (KeyRuler* ruler = KeyRuler::of(watched_)) ruler->took(*press, acted);
    event->accept();
    return true;
}

LinkedInSelectAllReader::LinkedInSelectAllReader(QQuickItem* parent) : LinkedInKeyReader(parent) {}

// The last parameter is left alone, so the ruler is told that the key was taken without counting
// it as acted on.
bool LinkedInSelectAllReader::read(const LinkedInKeyPress& key, bool typing, bool&) {
    // Other modifiers beside Command do not matter; Shift turns the letter into "A".
    if (!key.command || key.characters != "a" || typing) return false;
    Q_EMIT selectAll();
    return true;
}

LinkedInRoundKeyReader::LinkedInRoundKeyReader(QQuickItem* parent) : LinkedInKeyReader(parent) {}

void LinkedInRoundKeyReader::setHandle(const QJSValue& handle) {
    handle_ = handle;
    Q_EMIT handleChanged();
}

QString LinkedInRoundKeyReader::keyName(const LinkedInKeyPress& key, bool typing) {
    const auto found = LinkedInRoundKeys::updateRoundKey(key.characters, key.shift, key.command, key.control,
                                                         key.option, typing);
    if (!found) return {};
    // There is no default case, so a compiler with switch warnings on can point out a new key that
    // has no name here.
    switch (*found) {
        case LinkedInUpdateRoundKey::sameAndUpdate:
            return QStringLiteral("sameAndUpdate");
        case LinkedInUpdateRoundKey::sameSkipUpdate:
            return QStringLiteral("sameSkipUpdate");
        case LinkedInUpdateRoundKey::notThem:
            return QStringLiteral("notThem");
        case LinkedInUpdateRoundKey::skip:
            return QStringLiteral("skip");
        case LinkedInUpdateRoundKey::link:
            return QStringLiteral("link");
        case LinkedInUpdateRoundKey::reconnect:
            return QStringLiteral("reconnect");
    }
    return {};
}

bool LinkedInRoundKeyReader::read(const LinkedInKeyPress& key, bool typing, bool& acted) {
    const QString name = keyName(key, typing);
    // A key without a name, or one pressed before a handler is set, goes on to the window. This
    // comes before the repeat test, so a held key that means nothing to the round is not
    // swallowed.
    if (name.isEmpty() || !handle_.isCallable()) return false;
    const bool answer = name != QLatin1String("reconnect");
    // The card under the keys is not the one the hand answered, nor the switch it showed.
    if ((answer && key.repeat) || key.second) return true;
    // Copied first: the handler may replace itself.
    QJSValue handler = handle_;
    const bool used = handler.call({QJSValue(name)}).toBool();
    // A handler that returns false or nothing lets the key go on, and acted stays false. The
    // reconnect switch can be used without counting as acted on: used true, answer false.
    acted = used && answer;
    return used;
}

}  // namespace plimsy
