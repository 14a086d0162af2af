// Opens the main window over the app model and configures it: its size (a forced size, or the
// frame remembered from the last run), its minimum size, the start task that attaches the app
// model and applies the launch options, and the snapshot hooks that draw the window to a file.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <memory>
#include <optional>

#include "app/compose/compose_window.h"

class QQmlEngine;

namespace plimsy {

class AppDelegate;
class AppSettings;
class FocusInView;
class MacModel;
class ModalFocus;
class PressGate;
class PaneState;
class TextZoom;
class WindowContext;

namespace MainWindowKeys {
inline constexpr const char* windowSize = "PlimsyMacWindowSize";
inline constexpr const char* snapshot = "PlimsyMacSnapshot";
inline constexpr const char* snapshotDelay = "PlimsyMacSnapshotDelay";
inline constexpr const char* snapshotSheet = "PlimsyMacSnapshotSheet";
inline constexpr const char* menuSnapshot = "PlimsyMacMenuSnapshot";
}  // namespace MainWindowKeys

class MainWindow : public QObject {
    Q_OBJECT

public:
    struct Parts {
        MacModel* model = nullptr;
        std::shared_ptr<AppSettings> settings;
        AppDelegate* delegate = nullptr;
        TextZoom* zoom = nullptr;
        PaneState* panes = nullptr;
        QQmlEngine* engine = nullptr;
        // The Composer's hand-off and timing; empty: the desktop's (ComposeWindow::standard()).
        std::optional<ComposeWindow::Parts> composer;
    };

    explicit MainWindow(Parts parts, QObject* parent = nullptr);
    ~MainWindow() override;

    // Shows the window (once; later calls bring it to the front). False when it cannot load.
    bool open();
    QQuickWindow* window() const { return window_; }
    WindowContext* context() const { return context_; }

    // The snapshot hooks' delay in milliseconds: the setting when above one second, else one second.
    static int snapshotDelayMs(std::optional<double> setting);

private:
    void configure();
    void startTask();
    void rememberFrame();
    void takeSnapshot();

    Parts parts_;
    QPointer<QQuickWindow> window_;
    WindowContext* context_ = nullptr;
    ModalFocus* modalFocus_ = nullptr;
    PressGate* pressGate_ = nullptr;
    FocusInView* focusInView_ = nullptr;
    bool autosave_ = false;
    bool started_ = false;
};

}  // namespace plimsy
