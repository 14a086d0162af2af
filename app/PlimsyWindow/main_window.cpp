/*
 * Loads the window from QML, sizes it, and ties its showing and hiding to the model's start-up and
 * to the remembered frame. open() builds everything once, hooking up the visibility handler before
 * the first show; later calls only raise the window. The handler and open() both reach
 * startTask(), which waits for the model where it must. A size forced by the settings turns off
 * both reading and writing of the remembered frame. When a snapshot path is set, a timer takes the
 * picture and then ends the application.
 */
#include "app/PlimsyWindow/main_window.h"

#include <QCoreApplication>
#include <QDebug>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <QTimer>

#include "app/PlimsyWindow/accessible_controls.h"
#include "app/PlimsyWindow/app_delegate.h"
#include "app/PlimsyWindow/focus_in_view.h"
#include "app/PlimsyWindow/modal_focus.h"
#include "app/PlimsyWindow/press_gate.h"
#include "app/PlimsyWindow/resting_memory.h"
#include "app/PlimsyWindow/script_garbage_at_rest.h"
#include "app/PlimsyWindow/text_zoom.h"
#include "app/PlimsyWindow/window_context.h"
#include "app/model/mac_model.h"
#include "app/settings/app_settings.h"
#include "signals/navigation/mac_sidebar.h"

namespace plimsy {

namespace {

// Built from data and length, so the name need not end in a null character. Reading and writing
// the frame both go through here and so agree on the key.
QString autosaveKey() {
    return QString::fromLatin1(MacWindowSize::autosaveName.data(), MacWindowSize::autosaveName.size());
}

// The remembered frame as "x y width height".
std::optional<QRect> frameFrom(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const auto parts = QString::fromStdString(*text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4) return std::nullopt;
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok) return std::nullopt;
    }
    // Only the size is checked: a window on a screen left of the main one has a negative x, so
    // "-1200 40 900 700" is accepted while "0 0 0 700" is not.
    if (numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

// Searched through the item tree: items a Loader or Repeater makes may have no QObject parent.
QQuickItem* itemNamed(QQuickItem* item, const QString& name) {
    // Depth first, the item itself before its children, and hidden items count as found, so a
    // caller that needs a visible one has to check.
    if (item->objectName() == name) return item;
    for (const QList<QQuickItem*> children = item->childItems(); auto* child : children)
        if (auto* found = itemNamed(child, name)) return found;
    return nullptr;
}

}  // namespace

MainWindow::MainWindow(Parts parts, QObject* parent) : QObject(parent), parts_(std::move(parts)) {}

// The frame is read while the window still exists. The helpers are children of this object and
// would otherwise be deleted only after this body, when the window they work on is gone, so they
// are deleted by hand first.
MainWindow::~MainWindow() {
    if (window_) {
        rememberFrame();
        // Hiding while it is destroyed must not reach this object's handlers.
        disconnect(window_, nullptr, this, nullptr);
        delete modalFocus_;
        delete pressGate_;
        delete focusInView_;
        // Lives to the end of the block, so it covers the window's destruction.
        const ScreenReaderQuiet quiet;
        delete window_.data();
    }
}

// 2.5 gives 2500; 0.4, an unset value and NaN (which fails the comparison) all give 1000.
int MainWindow::snapshotDelayMs(std::optional<double> setting) {
    const double seconds = setting && *setting > 1 ? *setting : 1.0;
    return static_cast<int>(seconds * 1000);
}

bool MainWindow::open() {
    if (window_) {
        window_->show();
        window_->raise();
        window_->requestActivate();
        startTask();
        return true;
    }
    installAccessibleControls();
    context_ = new WindowContext(parts_.model, parts_.zoom, parts_.panes,
                                 parts_.composer ? *parts_.composer : ComposeWindow::standard(), this);
    QQmlComponent component(parts_.engine, QUrl(QStringLiteral("qrc:/qt/qml/PlimsyWindow/MainWindow.qml")));
    // The context goes in as an initial property, so the QML has it while it is being created and
    // not only afterwards.
    QObject* made =
        component.createWithInitialProperties({{QStringLiteral("context"), QVariant::fromValue(context_)}});
    window_ = qobject_cast<QQuickWindow*>(made);
    if (!window_) {
        qWarning().noquote() << "the main window did not load:" << component.errorString();
        // Covers a root object that is not a window; deleting null does nothing. window_ stays
        // null, so a later open() tries to load again.
        delete made;
        return false;
    }
    // Before show(), so the window first appears at its final size.
    configure();
    modalFocus_ = new ModalFocus(window_, this);
    pressGate_ = new PressGate(window_, this);
    focusInView_ = new FocusInView(window_, this);
    new RestingMemory(parts_.model, this);
    new ScriptGarbageAtRest(window_, parts_.engine, this);
    if (parts_.zoom) connect(parts_.zoom, &TextZoom::scaleChanged, focusInView_, &FocusInView::showAgain);
    connect(window_, &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible)
            startTask();
        else
            rememberFrame();
    });
    window_->show();
    // show() has already reached startTask() through the handler above, so what it runs has to
    // bear being repeated.
    startTask();
    return true;
}

void MainWindow::configure() {
    auto& settings = *parts_.settings;
    // Size: a forced size remembers nothing; otherwise the frame of the last run, if any.
    const auto forced = MacWindowSize::parse(settings.string(MainWindowKeys::windowSize).value_or(""));
    // With a forced size rememberFrame() does nothing, which leaves the frame of the last ordinary
    // run stored as it was.
    autosave_ = !forced;
    if (forced) {
        window_->resize(static_cast<int>(forced->width), static_cast<int>(forced->height));
    } else if (const auto frame = frameFrom(settings.string(autosaveKey()))) {
        window_->setGeometry(*frame);
    } else {
        window_->resize(MacWindowSize::defaultWidth, MacWindowSize::defaultHeight);
    }
    window_->setMinimumSize(QSize(MacWindowSize::minWidth, MacWindowSize::minHeight));

    const int delay = snapshotDelayMs(settings.number(MainWindowKeys::snapshotDelay));
    if (settings.path(MainWindowKeys::snapshot)) QTimer::singleShot(delay, this, &MainWindow::takeSnapshot);
}

void MainWindow::startTask() {
    if (!parts_.model) return;
    // Runs each time the content shows. Opened links and the launch options wait for the model's
    // start-up, so a link is decided with the pairing record loaded.
    const auto run = [this] {
        parts_.delegate->attach(parts_.model);
        parts_.model->applyLaunchOptions();
    };
    if (parts_.model->started()) {
        run();
    } else if (!started_) {
        // Means that the wait is connected, not that the model has started: showing the window
        // again before then must not queue a second run.
        started_ = true;
        connect(parts_.model, &MacModel::startedChanged, this, run, Qt::SingleShotConnection);
    }
}

void MainWindow::rememberFrame() {
    if (!autosave_ || !window_) return;
    // geometry() leaves out the title bar and borders, as setGeometry() does on the way back in;
    // mixing it with frameGeometry() would shift the window at each run.
    const QRect frame = window_->geometry();
    parts_.settings->set(
        autosaveKey(),
        QStringLiteral("%1 %2 %3 %4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()));
}

void MainWindow::takeSnapshot() {
    const auto path = parts_.settings->path(MainWindowKeys::snapshot);
    bool written = false;
    if (path && window_) {
        // The pair-flow sheet is drawn inside the window: asked for the sheet, the picture is cut
        // to the sheet while one shows, else it is the whole window.
        QImage picture = window_->grabWindow();
        if (parts_.settings->boolean(MainWindowKeys::snapshotSheet)) {
            auto* sheet = itemNamed(window_->contentItem(), QStringLiteral("mac.pairFlow.sheet"));
            if (sheet && sheet->isVisible()) {
                // The picture is in device pixels, the sheet's area in logical ones: at a ratio of
                // 2, a 400 by 300 sheet at (100, 50) is cut as 800 by 600 at (200, 100).
                const qreal ratio = picture.devicePixelRatio();
                const QRectF area = sheet->mapRectToScene(QRectF(0, 0, sheet->width(), sheet->height()));
                picture = picture.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
            }
        }
        written = !picture.isNull() && picture.save(QString::fromStdString(path->string()), "PNG");
        if (!written) qWarning() << "the window picture could not be written to" << path->c_str();
    }
    // Ends the application either way; the exit code tells whoever launched it whether the picture
    // was written.
    QCoreApplication::exit(written ? 0 : 1);
}

}  // namespace plimsy
