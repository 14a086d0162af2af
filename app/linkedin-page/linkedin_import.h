// The LinkedIn page's import of an export archive: the file checked, one import at a time
// through the act door, the export read, matched with the phone's people and stored off the
// window's thread with its steps shown as they come, and the problem said when it fails; and the
// page shown with its import guide. What an import stored is shown by the page's model. Used on
// the window's thread only.
#pragma once

#include <QString>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/core/act_door.h"
#include "people/base/date.h"
#include "signals/cards/mac_shared_rows.h"
#include "signals/linkedin/linkedin_mac_engine.h"

namespace plimsy {

class MainThreadRelay;

class LinkedInImport {
public:
    // What reading the export ended with: the snapshot stored and read back, else the words of
    // the problem.
    struct Read {
        std::optional<LinkedInSnapshot> snapshot;
        std::optional<std::string> problem;
        // The problem is a write the disk or the folder refused (a full disk, a read-only folder).
        bool writeRefused = false;
    };
    // Runs `read` off the window's thread, the act's ticket held until what it read is shown.
    using Run = std::function<void(ActDoor::Ticket ticket, std::function<Read()> read)>;

    struct Needs {
        std::function<bool()> isOn;
        // The phone's people the export is matched with, shared with the work.
        std::function<std::shared_ptr<const MacSharedRows>()> phonePeople;
        std::function<Date()> now;
        std::shared_ptr<LinkedInMacEngine> engine;  // shared with the work still running
        std::filesystem::path workRoot;             // the import's private working folders
        // Set as the page's model goes: an import still reading stops rather than hold the quit.
        std::shared_ptr<std::atomic<bool>> going;
        // Brings the steps to the window's thread; drops them once the page's model is gone.
        std::shared_ptr<MainThreadRelay> relay;
        Run run;
        std::function<void()> showPage;  // shows the LinkedIn page in the window
        // Told after the fields really changed.
        std::function<void()> importChanged;  // step or problem
        std::function<void()> showingInChanged;
    };

    explicit LinkedInImport(Needs needs);

    const std::optional<LinkedInImportStep>& step() const { return step_; }
    void setStep(std::optional<LinkedInImportStep> value);
    const std::optional<QString>& problem() const { return problem_; }
    void setProblem(std::optional<QString> value);
    // Whether the page shows its import guide.
    bool showingIn() const { return showingIn_; }
    void setShowingIn(bool value);

    // Imports `file`; with LinkedIn off or a file that is no archive, the problem says so. One
    // import at a time, whichever file: a second while one runs does nothing.
    void start(const std::filesystem::path& file);
    // Shows the page with its import guide.
    void showInTab();

private:
    Needs needs_;
    std::optional<LinkedInImportStep> step_;
    std::optional<QString> problem_;
    bool showingIn_ = false;
};

}  // namespace plimsy
