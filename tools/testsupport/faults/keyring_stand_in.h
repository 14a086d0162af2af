// A Secret Service of the tests' own on the session bus of scripts/with-test-services, under a
// name of its own that the application's store talks to while it lives: one whose unlock shows a
// prompt that nobody answers, one that never answers at all, or one that answers every call with
// an error. It counts what it was asked, so that a test sees whether a prompt on the screen was
// dismissed from the application (the desktop's keyring aborted on that).
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace plimsy::faults {

class SecretServiceStandIn {
public:
    enum class Behaviour {
        // A locked default collection whose unlock shows a prompt that is never answered; lookups
        // find nothing.
        promptNeverAnswered,
        // Takes every call and never answers it.
        silent,
        // Answers every call with the error below.
        refusing,
    };
    // The words of every refusal, as the service's error message.
    static constexpr const char* refusal = "The stand-in keyring refuses every call";

    // Owns its name on the session bus and points the store's library at it; throws
    // std::runtime_error when there is no session bus.
    explicit SecretServiceStandIn(Behaviour behaviour);
    // Points the store's library back at the desktop's own service.
    ~SecretServiceStandIn();
    SecretServiceStandIn(const SecretServiceStandIn&) = delete;
    SecretServiceStandIn& operator=(const SecretServiceStandIn&) = delete;

    // Why a stand-in cannot run here (no session bus); nothing when it can.
    static std::optional<std::string> missing();

    // The user dismisses the prompt on the screen.
    void dismissPrompt();

    // Prompts shown (the prompt's Prompt call) and dismissed (its Dismiss call) so far.
    int promptsShown() const;
    int promptsDismissed() const;
    // Method calls taken so far, answered or not.
    int callsTaken() const;

private:
    struct Rep;
    std::shared_ptr<Rep> rep_;
};

}  // namespace plimsy::faults
