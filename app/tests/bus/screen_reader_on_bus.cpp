#include "app/tests/bus/screen_reader_on_bus.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qspiaccessiblebridge_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QAccessible>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

#include "tools/testsupport/qt_wait.h"

namespace plimsy::testing {

namespace {

ScreenReaderOnBus*& currentListener() {
    static ScreenReaderOnBus* listener = nullptr;
    return listener;
}

QString listenerPath() {
    return qEnvironmentVariable("PLIMSY_SOURCE_DIR") + "/tools/testsupport/screen-reader/listen-on-bus";
}

// The platform's accessibility is Qt's AT-SPI bridge (only the X and Wayland platforms make one).
bool bridged() {
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    auto* object = dynamic_cast<QObject*>(platform);
    return object && QByteArray(object->metaObject()->className()) == "QSpiAccessibleBridge";
}

}  // namespace

QString BusHeard::said() const {
    if (key) return QStringLiteral("key %1 %2").arg(press ? "press" : "release", type);
    QString line = type +
                   (type.startsWith("object:state-changed") ? QStringLiteral("=%1").arg(detail) : QString()) +
                   " " + role + " \"" + name + "\"";
    QStringList shown;
    for (const QString& state : {"focused", "selected", "checked", "expanded", "pressed"})
        if (states.contains(state)) shown << state;
    if (!shown.isEmpty()) line += " [" + shown.join(",") + "]";
    if (!parent.isEmpty() || !parentRole.isEmpty()) line += " in " + parentRole + " \"" + parent + "\"";
    if (!error.isEmpty()) line += " (not read: " + error + ")";
    return line;
}

QString ScreenReaderOnBus::unavailable() {
    if (QGuiApplication::platformName() != "xcb")
        return "the window is not on an X display (platform " + QGuiApplication::platformName() + ")";
    if (!bridged()) return QStringLiteral("Qt's AT-SPI bridge is not the platform's accessibility");
    if (qEnvironmentVariableIsEmpty("PLIMSY_ACCESSIBILITY_BUS"))
        return QStringLiteral("the session has no accessibility bus (scripts/with-test-services starts one)");
    if (!QFileInfo(listenerPath()).isExecutable()) return "no listener at " + listenerPath();
    return {};
}

bool ScreenReaderOnBus::asked() {
    return !qEnvironmentVariableIsEmpty("PLIMSY_TEST_ON_THE_BUS");
}

ScreenReaderOnBus* ScreenReaderOnBus::current() {
    return currentListener();
}

ScreenReaderOnBus::ScreenReaderOnBus(int keyMs) : listener_(std::make_unique<QProcess>()) {
    // The bridge is on once it has reached the accessibility bus (and on again after an earlier
    // listener turned it off).
    auto* bridge =
        dynamic_cast<QSpiAccessibleBridge*>(QGuiApplicationPrivate::platformIntegration()->accessibility());
    EXPECT_TRUE(waitUntil([&] { return bridge && bridge->dBusConnection().isConnected(); }))
        << "the AT-SPI bridge did not reach the accessibility bus";
    if (bridge) bridge->setActive(true);
    EXPECT_TRUE(QAccessible::isActive()) << "the AT-SPI bridge did not turn on";
    qApp->installEventFilter(this);
    listener_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(listener_.get(), &QProcess::readyReadStandardOutput, this, [this] { read(); });
    listener_->start(listenerPath(),
                     {QString::number(QCoreApplication::applicationPid()), QString::number(keyMs)});
    EXPECT_TRUE(listener_->waitForStarted(waitDeadlineMs())) << listenerPath().toStdString();
    ready_ = waitUntil([this] { return ready_ || listener_->state() == QProcess::NotRunning; }) && ready_;
    EXPECT_TRUE(ready_) << "the listener did not register on the bus";
    // The bridge routes keys through the bus once it has heard a listener register: until a key
    // pressed at a window of its own comes back as a copy, press another.
    QWindow probe;
    const int straight = straight_;
    int pressed = 0;
    EXPECT_TRUE(waitUntil([&] {
        if (copies_ > 0) return true;
        if (pressed == straight_ - straight) {
            QTest::keyClick(&probe, Qt::Key_Shift);
            ++pressed;
        }
        return false;
    })) << "the bridge does not route the keys through the bus";
    // Any other probe still out comes back to the probe, which must outlive it.
    const int probes = pressed - (straight_ - straight);
    EXPECT_TRUE(waitUntil([&] { return copies_ >= probes; }));
    copies_ = 0;
    heard_.clear();
    unnamed_.clear();
    currentListener() = this;
}

ScreenReaderOnBus::~ScreenReaderOnBus() {
    // Every focus a reader heard named, and every container it came into that a reader names.
    EXPECT_TRUE(unnamed_.isEmpty()) << "heard without a name on the bus:\n  "
                                    << unnamed_.join("\n  ").toStdString();
    currentListener() = nullptr;
    qApp->removeEventFilter(this);
    // The test's window is taken down with the bridge off, as the other window tests take theirs.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    // The listener ends when its input closes.
    listener_->closeWriteChannel();
    if (!listener_->waitForFinished(waitDeadlineMs())) listener_->kill();
}

void ScreenReaderOnBus::read() {
    pending_ += listener_->readAllStandardOutput();
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
        const QJsonObject line = QJsonDocument::fromJson(pending_.left(end)).object();
        pending_.remove(0, end + 1);
        const QString kind = line.value("kind").toString();
        if (kind == "ready") {
            ready_ = true;
            continue;
        }
        BusHeard heard;
        heard.key = kind == "key";
        if (heard.key) {
            heard.type = line.value("text").toString();
            heard.press = line.value("press").toBool();
        } else {
            heard.type = line.value("type").toString();
            heard.detail = line.value("detail").toInt();
            heard.name = line.value("name").toString();
            heard.role = line.value("role").toString();
            for (const QJsonValue state : line.value("states").toArray()) heard.states << state.toString();
            heard.parent = line.value("parent").toString();
            heard.parentRole = line.value("parentRole").toString();
            heard.error = line.value("error").toString();
            for (const QJsonValue holder : line.value("holders").toArray())
                heard.holders << BusHeard::Holder{holder.toObject().value("role").toString(),
                                                  holder.toObject().value("name").toString()};
            lookForTheUnnamed(heard);
        }
        heard_ << heard;
    }
}

namespace {

// What a reader says of a focus or a container it comes into has no words.
bool wordless(const QString& name) {
    for (const QChar c : name)
        if (c.isLetterOrNumber()) return false;
    return true;
}

// Containers a reader passes by without a word: fillers (an item that only lays others out) and
// the window's frame, named by its title.
bool saysNothingOf(const QString& role) {
    return role == QLatin1String("filler") || role == QLatin1String("frame") ||
           role == QLatin1String("window");
}

}  // namespace

void ScreenReaderOnBus::lookForTheUnnamed(const BusHeard& heard) {
    const bool focus =
        heard.type == "focus:" || (heard.type == "object:state-changed:focused" && heard.detail == 1);
    if (!focus || heard.role.isEmpty()) return;
    // The holders from the window's side down: a container is known by the path to it.
    QStringList path;
    for (const BusHeard::Holder& holder : heard.holders)
        path.prepend(holder.role + " \"" + holder.name + "\"");
    const auto note = [&](const QString& what) {
        if (std::none_of(unnamed_.begin(), unnamed_.end(),
                         [&](const QString& known) { return known.startsWith(what + " ("); }))
            unnamed_ << what + " (heard with " + heard.said() + ")";
    };
    if (wordless(heard.name)) note("a focused " + heard.role + " with no name at " + path.join(" > "));
    for (qsizetype at = 0; at < heard.holders.size(); ++at) {
        const BusHeard::Holder& holder = heard.holders[at];
        if (!saysNothingOf(holder.role) && wordless(holder.name))
            note("an unnamed " + holder.role + " at " + path.mid(0, path.size() - at).join(" > "));
    }
}

int ScreenReaderOnBus::waitFor(const std::function<bool(const BusHeard&)>& match, int from) {
    int found = -1;
    waitUntil([&] {
        for (int at = from; at < heard_.size(); ++at)
            if (match(heard_[at])) {
                found = at;
                return true;
            }
        return false;
    });
    return found;
}

void ScreenReaderOnBus::settle() {
    if (QWindow* window = QGuiApplication::focusWindow()) pressKey(window, Qt::Key_Shift);
}

std::string ScreenReaderOnBus::summary(int from) const {
    QStringList lines;
    for (int at = from; at < heard_.size(); ++at)
        if (!heard_[at].key) lines << heard_[at].said();
    return lines.join("\n").toStdString();
}

bool ScreenReaderOnBus::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        qobject_cast<QWindow*>(watched)) {
        // The bridge keeps the window's own key events and hands it copies once the bus has
        // answered: posted, so not spontaneous, and with no time of their own.
        if (event->type() == QEvent::KeyRelease) ++(event->spontaneous() ? straight_ : copies_);
    }
    return false;
}

namespace {

int modifierCount(Qt::KeyboardModifiers modifiers) {
    int count = 0;
    for (const Qt::KeyboardModifier modifier :
         {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier})
        count += modifiers.testFlag(modifier);
    return count;
}

// Clicks as `click` does; with a listener on the bus, waits for the bridge's copies.
void clickAndWait(const std::function<void()>& click, Qt::KeyboardModifiers modifiers) {
    ScreenReaderOnBus* bus = ScreenReaderOnBus::current();
    if (!bus) {
        click();
        return;
    }
    const int copies = bus->copiesHandled();
    const int heard = static_cast<int>(bus->heard().size());
    click();
    // A press the window takes as a shortcut never reaches the bridge; every release does, and
    // the copies come back in the order the keys went, so the last release's copy is the last.
    const int releases = 1 + modifierCount(modifiers);
    EXPECT_TRUE(waitUntil([&] { return bus->copiesHandled() >= copies + releases; }))
        << "the key did not come back from the bus (" << bus->straightKeys() << " keys went straight)";
    EXPECT_GE(bus->waitFor([](const BusHeard& h) { return h.key && !h.press; }, heard), 0)
        << "the listener did not hear the key";
}

}  // namespace

void pressKey(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    clickAndWait([&] { QTest::keyClick(window, key, modifiers); }, modifiers);
}

void pressKey(QWindow* window, char key, Qt::KeyboardModifiers modifiers) {
    clickAndWait([&] { QTest::keyClick(window, key, modifiers); }, modifiers);
}

void typeKey(QWindow* window, Qt::Key key, const QString& text) {
    clickAndWait([&] { QTest::sendKeyEvent(QTest::Click, window, key, text, {}); }, {});
}

}  // namespace plimsy::testing
