// One head-start read and its hand-over, without any view: runs the read that prepares the sealed
// file, then by intent either stops with the file prepared (the user sends it with a separate
// action) or hands the file straight to the sender. The read, the file location and the
// hand-over are passed in; what happened comes back as an outcome beside the prepared value.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

namespace plimsy {

struct MacReadThenSend {
    enum class Intent { readOnly, readThenAirDrop };
    enum class Outcome { readFailed, prepared, airDropStarted, airDropUnavailable };

    // The value is present exactly when the read succeeded, the error exactly when it failed.
    template <typename T>
    struct Result {
        std::optional<T> value;
        Outcome outcome = Outcome::readFailed;
        std::exception_ptr error;
    };

    // What a read hands back: the value, or the error it failed with.
    template <typename T>
    using ReadDone = std::function<void(std::optional<T> value, std::exception_ptr error)>;

    // A first send under a pairing stops at the prepared file; every later refresh goes on.
    static Intent intent(bool hasSentBefore) {
        return hasSentBefore ? Intent::readThenAirDrop : Intent::readOnly;
    }

    // `read` does its heavy work wherever it chooses and calls its completion back on the
    // caller's thread; `file` and `airDrop` then run there, after the read, and `done` last.
    template <typename T>
    static void run(Intent intent, const std::function<void(ReadDone<T>)>& read,
                    std::function<std::filesystem::path(const T&)> file,
                    std::function<bool(const std::filesystem::path&)> airDrop,
                    std::function<void(Result<T>)> done) {
        read([intent, file = std::move(file), airDrop = std::move(airDrop), done = std::move(done)](
                 std::optional<T> value, std::exception_ptr error) {
            Result<T> result;
            if (!value) {
                result.error = error;
                done(std::move(result));
                return;
            }
            if (intent == Intent::readOnly) {
                result.outcome = Outcome::prepared;
            } else {
                const bool opened = airDrop(file(*value));
                result.outcome = opened ? Outcome::airDropStarted : Outcome::airDropUnavailable;
            }
            result.value = std::move(value);
            done(std::move(result));
        });
    }
};

}  // namespace plimsy
