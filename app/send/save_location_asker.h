// Asks the user where a file should go. The window's asker is the desktop's save dialog; tests
// answer with a fake, so the sender's outcomes can be checked without a dialog.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace plimsy {

class SaveLocationAsker {
public:
    struct Choice {
        std::filesystem::path file;
        // The user agreed in the dialog to replace a file already there.
        bool replaceConfirmed = false;
    };
    // Nothing when the user closed the dialog without choosing.
    using Answered = std::function<void(std::optional<Choice> choice)>;

    virtual ~SaveLocationAsker() = default;

    // Whether a question can be put now (false while one is open).
    virtual bool canAsk() const = 0;
    // Asks on the window's thread, suggesting `name`; `answered` runs once, on that thread.
    virtual void ask(const std::filesystem::path& name, Answered answered) = 0;
};

}  // namespace plimsy
