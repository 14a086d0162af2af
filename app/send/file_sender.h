// Hands a prepared file to the user's phone road. The desktop has no AirDrop: the window offers
// the file through the desktop's save dialog, and where no window exists a fallback puts it in a
// folder without asking. Either way the answer is one of four outcomes, and a cancel is told
// apart from a failure so that a real failure never reads as ready.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace plimsy {

class FileSender {
public:
    enum class Outcome {
        sent,       // the file reached the place the user chose
        notSent,    // the sender could not be used after all (no window, no folder)
        failed,     // tried and failed; the detail says why
        cancelled,  // the user closed the offer
    };
    // May be called on any thread, at most once per offer.
    using Done = std::function<void(Outcome outcome, const std::string& detail)>;

    virtual ~FileSender() = default;

    // Whether this sender can take `file` now; false leaves nothing started.
    virtual bool canSend(const std::filesystem::path& file) const = 0;
    // Starts offering `file`; the answer comes through `done`.
    virtual void send(const std::filesystem::path& file, Done done) = 0;
};

}  // namespace plimsy
