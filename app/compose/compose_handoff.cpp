/*
 * Builds an "sms:" link for a message, has the desktop start it on a worker, and judges from this
 * application's active state how the message ended. open() begins the watch and queues the launch;
 * the worker's reply either leaves the watch running or cancels it and copies the text. Meanwhile
 * look(), driven by a timer and by activity changes, feeds the watch until finish() reports an
 * outcome. A ticket ties each launch reply to the open() that asked for it.
 */
#include "app/compose/compose_handoff.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include <optional>

#include "people/desktop/gio_desktop_apps.h"
#include "people/handoff/desktop_apps.h"
#include "people/handoff/group_message.h"
#include "people/handoff/url.h"

namespace plimsy {

namespace {

// The characters left as they are in the body. An "&" or "#" typed by the user must be encoded, or
// it would cut the body short: "a&b" goes as "a%26b".
bool isUnreserved(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Starts the desktop's text-message application with the link; false when none takes it.
bool launch(DesktopApps& desktop, const std::string& text) {
    const auto url = Url::parse(text);
    if (!url) return false;
    if (!desktop.defaultFor("sms") && desktop.allFor("sms").empty()) return false;
    return Handoff::open(*url, desktop);
}

}  // namespace

ComposeHandoffPorts ComposeHandoffPorts::standard(DesktopApps& desktop) {
    ComposeHandoffPorts ports;
    ports.desktop = &desktop;
    ports.copy = [](const QString& text) {
        if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
    };
    ports.isActive = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
    ports.now = [] { return Clock::now(); };
    return ports;
}

ComposeHandoff::ComposeHandoff(ComposeHandoffPorts ports, bool followsApplication, QObject* parent)
    : QObject(parent), ports_(std::move(ports)) {
    lookTimer_.setInterval(ports_.lookIntervalMs);
    connect(&lookTimer_, &QTimer::timeout, this, &ComposeHandoff::look);
    if (followsApplication)
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            connect(app, &QGuiApplication::applicationStateChanged, this, &ComposeHandoff::activityChanged);
}

ComposeHandoff::~ComposeHandoff() {
    // The worker's replies capture this object, so the relay is detached before the wait: a launch
    // that ends during it must not call back into an object being destroyed.
    relay_->detach();
    worker_.waitForDone();
}

ComposeHandoff& ComposeHandoff::shared() {
    static GioDesktopApps desktop;
    static QPointer<ComposeHandoff> made;
    // The application object owns the hand-off and deletes it; the QPointer then reads null, so a
    // later call makes a new one instead of returning a dangling reference.
    if (!made)
        made = new ComposeHandoff(ComposeHandoffPorts::standard(desktop), true, QCoreApplication::instance());
    return *made;
}

std::string ComposeHandoff::link(const std::vector<std::string>& recipients, const std::string& body) {
    const auto url = MacGroupMessage::url(recipients);
    if (!url) return {};
    std::string text = url->absoluteString();
    text += text.find('?') == std::string::npos ? "?body=" : "&body=";
    text += percentEncoded(body, &isUnreserved);
    return text;
}

void ComposeHandoff::open(const std::vector<std::string>& recipients, const std::string& body, Door door,
                          Finished finished) {
    // Watching starts before the message is asked to appear, so nothing it does is missed.
    startWatching(std::move(finished));
    // A failed launch that reports after a newer open() finds another ticket and leaves the newer
    // watch alone, though its text is still copied and its door still told.
    const std::uint64_t ticket = ticket_;
    // The job gets the desktop pointer and the finished link by value, so it reads no member of
    // this object from the worker thread.
    worker_.run<bool>(
        relay_,
        [desktop = ports_.desktop, text = link(recipients, body)] {
            return desktop && !text.empty() && launch(*desktop, text);
        },
        [this, ticket, door = std::move(door), body](bool opened) {
            if (!opened) {
                // Nothing opened: this hand-off ends here, without an outcome.
                if (ticket == ticket_ && watch_.waiting) {
                    watch_.answered();
                    finished_ = nullptr;
                    stopWatching();
                }
                ports_.copy(QString::fromStdString(body));
            }
            if (door) door(opened ? MacComposeDoor::opened : MacComposeDoor::copied);
        });
}

void ComposeHandoff::startWatching(Finished finished) {
    // Must come before finished_ is replaced below, or the earlier caller would never get its
    // notSent.
    if (watch_.waiting) finish(MacComposeOutcome::notSent);
    ++ticket_;
    finished_ = std::move(finished);
    panelSeen_ = false;
    openedAt_ = ports_.now();
    watch_.opened();
    lookTimer_.start();
}

void ComposeHandoff::stopWatching() {
    lookTimer_.stop();
}

void ComposeHandoff::look() {
    if (!watch_.waiting) return;
    const auto now = ports_.now();
    if (!ports_.isActive()) {
        // Another application in front: the message is showing.
        panelSeen_ = true;
        watch_.panelShowing();
    } else if (panelSeen_ || now - openedAt_ >= neverSeen) {
        watch_.panelGone(now);
    }
    if (watch_.isNoAnswer(ports_.now())) {
        ++counts_.noAnswer;
        Q_EMIT countsChanged();
        watch_.gaveUp();
        finish(MacComposeOutcome::noAnswer);
    }
}

void ComposeHandoff::finish(MacComposeOutcome outcome) {
    const bool wasWaiting = watch_.answered();
    // noAnswer passes whatever answered() returned, because look() calls gaveUp() first; another
    // outcome is dropped when no message was waiting.
    if (outcome != MacComposeOutcome::noAnswer && !wasWaiting) return;
    // The callback is moved out and the timer stopped before the call, so a callback that opens
    // another message keeps its new callback and running timer.
    Finished finished = std::move(finished_);
    finished_ = nullptr;
    stopWatching();
    if (finished) finished(outcome);
}

QString ComposeHandoff::countsLine() const {
    return QString::fromStdString(counts_.line());
}

}  // namespace plimsy
